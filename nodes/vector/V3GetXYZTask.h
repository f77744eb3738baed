#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Writes each component of the vector into its own float key (3D).
class V3GetXYZTask final : public VectorGetComponentsTask<V3GetXYZTask, Vector3Key> {
    ENGINE_OBJECT(V3GetXYZTask, VectorGetComponentsTask)
};

}  // namespace Valmora::Ostrel::Nodes
