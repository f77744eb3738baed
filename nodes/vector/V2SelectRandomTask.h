#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorSelectRandomTask.h"

namespace Valmora::Ostrel::Nodes {

/// Stores a 2D vector picked at random by weight from a list of vector keys.
class V2SelectRandomTask final : public VectorSelectRandomTask<V2SelectRandomTask, Vector2Key> {
    ENGINE_OBJECT(V2SelectRandomTask, VectorSelectRandomTask)
};

}  // namespace Valmora::Ostrel::Nodes
