#pragma once

#include <string_view>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `worldPosition` as a point, from world space into the transform's local space.
class TrfmInversePointTask final : public TransformMapTask<TrfmInversePointTask> {
    ENGINE_OBJECT(TrfmInversePointTask, TransformMapTask)

public:
    static constexpr std::string_view kInput = "worldPosition";
    [[nodiscard]] static Engine::Vector3 Map(const Engine::Transform& transform,
                                             const Engine::Vector3& vector) {
        return transform.InverseTransformPoint(vector);
    }
};

}  // namespace Valmora::Ostrel::Nodes
