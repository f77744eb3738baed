#pragma once

#include <string_view>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `worldDirection` turned from world space into the transform's local space (rotation
/// only).
class TrfmInverseDirectionTask final : public TransformMapTask<TrfmInverseDirectionTask> {
    ENGINE_OBJECT(TrfmInverseDirectionTask, TransformMapTask)

public:
    static constexpr std::string_view kInput = "worldDirection";
    [[nodiscard]] static Engine::Vector3 Map(const Engine::Transform& transform,
                                             const Engine::Vector3& vector) {
        return transform.InverseTransformDirection(vector);
    }
};

}  // namespace Valmora::Ostrel::Nodes
