#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Engine {

/// The shape of a tween's progress over its duration. Every ease maps 0 to 0 and 1 to 1; the
/// back and elastic families overshoot in between, and the bounce family touches 1 several times
/// before settling. `OutQuad` is the default of every tween.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Swings between the start and the end value `flashes` times, arriving at the end each time
    /// and finishing there: with 2 flashes it reaches the end at 1/3, is back at the start at 2/3
    /// and ends at the end. `InFlash` speeds the swings up, `OutFlash` slows them down, `InOutFlash`
    /// does both.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Parameters some eases take. `overshoot` is how far the back family overshoots, and the number
/// of flashes of the flash family (rounded, at least 1); `amplitude` and `period` shape the
/// elastic family. The defaults are the usual ones.
struct EaseParameters {
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr int kDefaultFlashes = 2;

    float overshoot = kDefaultOvershoot;
    float amplitude = 1.0f;
    float period = 0.3f;
    /// Flash family only; set from `overshoot` by `Tween::SetEase(ease, overshoot)`.
    int flashes = kDefaultFlashes;
};

/// The eased progress of `ease` at `t` in [0, 1] (values outside are clamped).
[[nodiscard]] float EvaluateEase(Ease ease, float t, const EaseParameters& parameters = {});

}  // namespace Engine

ENGINE_ENUM(Engine::Ease, {"Linear", Engine::Ease::Linear}, {"InSine", Engine::Ease::InSine},
            {"OutSine", Engine::Ease::OutSine}, {"InOutSine", Engine::Ease::InOutSine},
            {"InQuad", Engine::Ease::InQuad}, {"OutQuad", Engine::Ease::OutQuad},
            {"InOutQuad", Engine::Ease::InOutQuad}, {"InCubic", Engine::Ease::InCubic},
            {"OutCubic", Engine::Ease::OutCubic}, {"InOutCubic", Engine::Ease::InOutCubic},
            {"InQuart", Engine::Ease::InQuart}, {"OutQuart", Engine::Ease::OutQuart},
            {"InOutQuart", Engine::Ease::InOutQuart}, {"InQuint", Engine::Ease::InQuint},
            {"OutQuint", Engine::Ease::OutQuint}, {"InOutQuint", Engine::Ease::InOutQuint},
            {"InExpo", Engine::Ease::InExpo}, {"OutExpo", Engine::Ease::OutExpo},
            {"InOutExpo", Engine::Ease::InOutExpo}, {"InCirc", Engine::Ease::InCirc},
            {"OutCirc", Engine::Ease::OutCirc}, {"InOutCirc", Engine::Ease::InOutCirc},
            {"InElastic", Engine::Ease::InElastic}, {"OutElastic", Engine::Ease::OutElastic},
            {"InOutElastic", Engine::Ease::InOutElastic}, {"InBack", Engine::Ease::InBack},
            {"OutBack", Engine::Ease::OutBack}, {"InOutBack", Engine::Ease::InOutBack},
            {"InBounce", Engine::Ease::InBounce}, {"OutBounce", Engine::Ease::OutBounce},
            {"InOutBounce", Engine::Ease::InOutBounce}, {"Flash", Engine::Ease::Flash},
            {"InFlash", Engine::Ease::InFlash}, {"OutFlash", Engine::Ease::OutFlash},
            {"InOutFlash", Engine::Ease::InOutFlash})
