#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storedResult` := the vector with the present component adders added (2D).
class V2AddXYTask final : public VectorAddComponentsTask<V2AddXYTask, Vector2Key> {
    ENGINE_OBJECT(V2AddXYTask, VectorAddComponentsTask)
};

}  // namespace Valmora::Ostrel::Nodes
