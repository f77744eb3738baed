#pragma once

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Negates the vector key in place (3D).
class V3InvertTask final : public VectorInvertTask<V3InvertTask, Vector3Key> {
    ENGINE_OBJECT(V3InvertTask, VectorInvertTask)
};

}  // namespace Valmora::Ostrel::Nodes
