#pragma once

#include <cstdint>

#include "engine/core/Mathf.h"

namespace Engine {

/// A linear RGBA colour of 32-bit floats, each normally in [0, 1].
/// `Color{}` / `Color()` is all zeros (transparent black, like the engines' default value);
/// `Color(r, g, b)` is opaque (a = 1). `==` is approximate (squared difference of the four
/// components below 9.99999944e-11), `ExactlyEquals` is bit-for-bit.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    [[nodiscard]] static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// The engines' yellow, (1, 0.92156863, 0.015686275, 1) = RGBA8 (255, 235, 4, 255), not pure
    /// (1, 1, 0): it reads better on screen and matches what ported content expects.
    [[nodiscard]] static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Fully transparent black, (0, 0, 0, 0).
    [[nodiscard]] static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Component-wise a + (b - a) * t, t clamped to [0, 1].
    [[nodiscard]] static constexpr Color Lerp(Color from, Color to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    /// Component-wise a + (b - a) * t for any t.
    [[nodiscard]] static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    /// Packed 8-bit channels 0xRRGGBBAA; each channel is round(clamp01(c) * 255).
    [[nodiscard]] std::uint32_t ToRGBA8() const;
    /// From packed 0xRRGGBBAA; each channel is byte / 255.
    [[nodiscard]] static constexpr Color FromRGBA8(std::uint32_t rgba) {
        return {static_cast<float>((rgba >> 24) & 0xFFu) / 255.0f,
                static_cast<float>((rgba >> 16) & 0xFFu) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgba & 0xFFu) / 255.0f};
    }

    /// Bit-for-bit component equality.
    [[nodiscard]] constexpr bool ExactlyEquals(Color other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

[[nodiscard]] constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
[[nodiscard]] constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Component-wise product (tinting).
[[nodiscard]] constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
/// All four components (alpha too) scaled by d.
[[nodiscard]] constexpr Color operator*(Color x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
[[nodiscard]] constexpr Color operator*(float d, Color x) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
[[nodiscard]] constexpr Color operator/(Color x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
}

[[nodiscard]] constexpr bool operator==(Color x, Color y) {
    const float dr = x.r - y.r;
    const float dg = x.g - y.g;
    const float db = x.b - y.b;
    const float da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
[[nodiscard]] constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

}  // namespace Engine
