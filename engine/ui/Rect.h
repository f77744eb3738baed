#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

/// An axis-aligned rectangle: `x`, `y` is the corner with the smallest coordinates. In UI and
/// screen space (x right, y up) that is the bottom-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when `point` lies inside or on the border.
    [[nodiscard]] constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    /// The part both rectangles cover (empty, at the nearest corner, when they do not meet).
    [[nodiscard]] constexpr Rect Intersection(const Rect& other) const {
        const float left = x > other.x ? x : other.x;
        const float bottom = y > other.y ? y : other.y;
        const float right = x + width < other.x + other.width ? x + width : other.x + other.width;
        const float top = y + height < other.y + other.height ? y + height : other.y + other.height;
        return {left, bottom, right > left ? right - left : 0.0f, top > bottom ? top - bottom : 0.0f};
    }
    /// The same rectangle with every coordinate multiplied by `factor`.
    [[nodiscard]] constexpr Rect Scaled(float factor) const {
        return {x * factor, y * factor, width * factor, height * factor};
    }
};

}  // namespace Engine
