#pragma once

#include <array>
#include <string_view>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Writes the world (or, with `space` local, the local) position of the transform into `vector`,
/// or component by component into `x`, `y`, `z` (all three needed).
class TrfmGetPositionTask final : public TransformVectorReadTask<TrfmGetPositionTask> {
    ENGINE_OBJECT(TrfmGetPositionTask, TransformVectorReadTask)

public:
    static constexpr std::array<std::string_view, 3> kComponentFields{"x", "y", "z"};
    [[nodiscard]] static Engine::Vector3 Read(const Engine::Transform& transform, Space space) {
        return space == Space::Local ? transform.GetLocalPosition() : transform.GetPosition();
    }
};

}  // namespace Valmora::Ostrel::Nodes
