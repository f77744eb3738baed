#pragma once

#include <string_view>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `localPosition` as a point, from the transform's local space into world space (position,
/// rotation and scale apply).
class TrfmPointTask final : public TransformMapTask<TrfmPointTask> {
    ENGINE_OBJECT(TrfmPointTask, TransformMapTask)

public:
    static constexpr std::string_view kInput = "localPosition";
    [[nodiscard]] static Engine::Vector3 Map(const Engine::Transform& transform,
                                             const Engine::Vector3& vector) {
        return transform.TransformPoint(vector);
    }
};

}  // namespace Valmora::Ostrel::Nodes
