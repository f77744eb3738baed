#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storedResult` := `vectorA` + `vectorB` (2D).
class V2AddTask final : public VectorAddTask<V2AddTask, Vector2Key> {
    ENGINE_OBJECT(V2AddTask, VectorAddTask)
};

}  // namespace Valmora::Ostrel::Nodes
