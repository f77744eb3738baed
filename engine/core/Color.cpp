#include "engine/core/Color.h"

#include <cmath>

namespace Engine {
namespace {

std::uint32_t ToByte(float channel) {
    // Halves round to even, like the engines' Color32 conversion (0.5 gives 128).
    return static_cast<std::uint32_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

std::uint32_t Color::ToRGBA8() const {
    return (ToByte(r) << 24) | (ToByte(g) << 16) | (ToByte(b) << 8) | ToByte(a);
}

}  // namespace Engine
