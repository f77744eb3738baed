#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storeLength` := the vector's Euclidean length (3D).
class V3GetLengthTask final : public VectorLengthTask<V3GetLengthTask, Vector3Key> {
    ENGINE_OBJECT(V3GetLengthTask, VectorLengthTask)
};

}  // namespace Valmora::Ostrel::Nodes
