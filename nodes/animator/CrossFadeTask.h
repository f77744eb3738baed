#pragma once

#include <string_view>

#include "nodes/animator/CrossFadeTaskBase.h"

namespace Valmora::Ostrel::Nodes {

/// Cross-fades to a state over a fraction of the current state's length, the target starting at a
/// fraction of its own.
class CrossFadeTask final : public CrossFadeTaskBase<CrossFadeTask> {
    ENGINE_OBJECT(CrossFadeTask, CrossFadeTaskBase)

public:
    static constexpr std::string_view kLabel = "Cross Fade: ";
    static constexpr std::string_view kDurationField = "normalizedTransitionDuration";
    static constexpr std::string_view kDurationLabel = "Normalized Transition Duration";
    static constexpr std::string_view kOffsetField = "normalizedTimeOffset";
    static constexpr std::string_view kOffsetLabel = "Normalized Time Offset";

    static void Start(Engine::Animator& animator, int state, float duration, int layer, float offset,
                      float transitionTime) {
        animator.CrossFade(state, duration, layer, offset, transitionTime);
    }
};

}  // namespace Valmora::Ostrel::Nodes
