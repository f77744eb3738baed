#pragma once

#include <array>
#include <string_view>

#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Reads the scale of the transform, despite the name: the overall world scale (with `space`
/// world) or the local scale, into `vector` or into `xScale`, `yScale`, `zScale` (all three
/// needed). The transform is left as it is.
class TrfmSetScaleTask final : public TransformVectorReadTask<TrfmSetScaleTask> {
    ENGINE_OBJECT(TrfmSetScaleTask, TransformVectorReadTask)

public:
    static constexpr std::array<std::string_view, 3> kComponentFields{"xScale", "yScale", "zScale"};
    [[nodiscard]] static Engine::Vector3 Read(const Engine::Transform& transform, Space space) {
        return space == Space::Local ? transform.GetLocalScale() : transform.GetLossyScale();
    }
};

}  // namespace Valmora::Ostrel::Nodes
