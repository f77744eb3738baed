#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Negates the vector key in place (2D).
class V2InvertTask final : public VectorInvertTask<V2InvertTask, Vector2Key> {
    ENGINE_OBJECT(V2InvertTask, VectorInvertTask)
};

}  // namespace Valmora::Ostrel::Nodes
