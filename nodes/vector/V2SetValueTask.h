#pragma once

#include <array>
#include <string_view>

#include "blackboard/Keys.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Copies one 2D vector key into another.
class V2SetValueTask final : public VectorCopyTask<V2SetValueTask, Vector2Key> {
    ENGINE_OBJECT(V2SetValueTask, VectorCopyTask)

public:
    static constexpr std::array<std::string_view, 2> kFields{"target", "source"};
};

}  // namespace Valmora::Ostrel::Nodes
