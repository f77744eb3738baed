#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storedResult` := `vectorA` + `vectorB` (3D).
class V3AddTask final : public VectorAddTask<V3AddTask, Vector3Key> {
    ENGINE_OBJECT(V3AddTask, VectorAddTask)
};

}  // namespace Valmora::Ostrel::Nodes
