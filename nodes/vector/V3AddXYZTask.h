#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storedResult` := the vector with the present component adders added (3D).
class V3AddXYZTask final : public VectorAddComponentsTask<V3AddXYZTask, Vector3Key> {
    ENGINE_OBJECT(V3AddXYZTask, VectorAddComponentsTask)
};

}  // namespace Valmora::Ostrel::Nodes
