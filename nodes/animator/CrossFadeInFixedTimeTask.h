#pragma once

#include <string_view>

#include "nodes/animator/CrossFadeTaskBase.h"

namespace Valmora::Ostrel::Nodes {

/// Cross-fades to a state over a duration in seconds, the target starting a number of seconds in.
class CrossFadeInFixedTimeTask final : public CrossFadeTaskBase<CrossFadeInFixedTimeTask> {
    ENGINE_OBJECT(CrossFadeInFixedTimeTask, CrossFadeTaskBase)

public:
    static constexpr std::string_view kLabel = "Cross Fade In Fixed Time: ";
    static constexpr std::string_view kDurationField = "fixedTransitionDuration";
    static constexpr std::string_view kDurationLabel = "Fixed Transition Duration";
    static constexpr std::string_view kOffsetField = "fixedTimeOffset";
    static constexpr std::string_view kOffsetLabel = "Fixed Time Offset";

    static void Start(Engine::Animator& animator, int state, float duration, int layer, float offset,
                      float transitionTime) {
        animator.CrossFadeInFixedTime(state, duration, layer, offset, transitionTime);
    }
};

}  // namespace Valmora::Ostrel::Nodes
