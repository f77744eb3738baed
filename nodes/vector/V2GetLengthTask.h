#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storeLength` := the vector's Euclidean length (2D).
class V2GetLengthTask final : public VectorLengthTask<V2GetLengthTask, Vector2Key> {
    ENGINE_OBJECT(V2GetLengthTask, VectorLengthTask)
};

}  // namespace Valmora::Ostrel::Nodes
