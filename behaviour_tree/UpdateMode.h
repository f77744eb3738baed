#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace Valmora::Ostrel {

/// The engine callback in which a runner ticks its tree.
enum class UpdateMode : std::int32_t {
    Update = 0,       ///< once in every frame callback
    FixedUpdate = 1,  ///< once in every physics-step callback
    LateUpdate = 2,   ///< once in every after-frame callback
    Custom = 3,       ///< in the frame callback, on frames whose number is a multiple of `tickRate`
};

/// Whether a `Custom` tree ticks on engine frame `frame` with divisor `tickRate`.
///
/// The remainder is that of truncating signed 32-bit division, so a negative rate acts like its
/// absolute value. A rate of 0 never divides: the remainder is then the frame number itself, so
/// only frame 0 ticks.
[[nodiscard]] constexpr bool IsCustomTickFrame(std::int32_t frame, std::int32_t tickRate) {
    if (tickRate == 0) return frame == 0;
    // INT32_MIN % -1 overflows; every frame is a multiple of one anyway.
    if (tickRate == 1 || tickRate == -1) return true;
    return frame % tickRate == 0;
}

}  // namespace Valmora::Ostrel

ENGINE_ENUM(Valmora::Ostrel::UpdateMode, {"Update", Valmora::Ostrel::UpdateMode::Update},
            {"FixedUpdate", Valmora::Ostrel::UpdateMode::FixedUpdate},
            {"LateUpdate", Valmora::Ostrel::UpdateMode::LateUpdate},
            {"Custom", Valmora::Ostrel::UpdateMode::Custom})
