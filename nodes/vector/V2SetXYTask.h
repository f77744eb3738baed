#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Replaces the components of `storeResult` that have a present setter key (2D).
class V2SetXYTask final : public VectorSetComponentsTask<V2SetXYTask, Vector2Key> {
    ENGINE_OBJECT(V2SetXYTask, VectorSetComponentsTask)
};

}  // namespace Valmora::Ostrel::Nodes
