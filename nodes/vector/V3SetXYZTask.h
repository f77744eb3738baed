#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Replaces the components of `storeResult` that have a present setter key (3D).
class V3SetXYZTask final : public VectorSetComponentsTask<V3SetXYZTask, Vector3Key> {
    ENGINE_OBJECT(V3SetXYZTask, VectorSetComponentsTask)
};

}  // namespace Valmora::Ostrel::Nodes
