#pragma once

#include <string_view>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `localDirection` turned from the transform's local space into world space (rotation only:
/// position and scale do not apply).
class TrfmDirectionTask final : public TransformMapTask<TrfmDirectionTask> {
    ENGINE_OBJECT(TrfmDirectionTask, TransformMapTask)

public:
    static constexpr std::string_view kInput = "localDirection";
    [[nodiscard]] static Engine::Vector3 Map(const Engine::Transform& transform,
                                             const Engine::Vector3& vector) {
        return transform.TransformDirection(vector);
    }
};

}  // namespace Valmora::Ostrel::Nodes
