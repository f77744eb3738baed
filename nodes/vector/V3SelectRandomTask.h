#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorSelectRandomTask.h"

namespace Valmora::Ostrel::Nodes {

/// Stores a 3D vector picked at random by weight from a list of vector keys.
class V3SelectRandomTask final : public VectorSelectRandomTask<V3SelectRandomTask, Vector3Key> {
    ENGINE_OBJECT(V3SelectRandomTask, VectorSelectRandomTask)
};

}  // namespace Valmora::Ostrel::Nodes
