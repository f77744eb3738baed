#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Writes each component of the vector into its own float key (2D).
class V2GetXYTask final : public VectorGetComponentsTask<V2GetXYTask, Vector2Key> {
    ENGINE_OBJECT(V2GetXYTask, VectorGetComponentsTask)
};

}  // namespace Valmora::Ostrel::Nodes
