#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Copies one 3D vector key into another.
class V3SetValueTask final : public VectorCopyTask<V3SetValueTask, Vector3Key> {
    ENGINE_OBJECT(V3SetValueTask, VectorCopyTask)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "sourceVector"};
};

}  // namespace Valmora::Ostrel::Nodes
