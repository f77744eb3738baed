#pragma once

#include "engine/core/Event.h"

namespace Engine {

/// The size of the surface the UI is laid out on, in pixels. The window sets it when it opens and
/// whenever it is resized; headless runs and tests keep the game's portrait default (540 × 960) or
/// set their own.
class Screen final {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    [[nodiscard]] static int GetWidth();
    [[nodiscard]] static int GetHeight();
    /// Wider than tall: a phone turned on its side, or a desktop window.
    [[nodiscard]] static bool IsLandscape() { return GetWidth() > GetHeight(); }
    /// Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    /// Back to 540 × 960.
    static void Reset();

    /// Raised after the size changed (not when it is set to what it was), so layouts that differ
    /// by the screen's shape can follow a rotation at once.
    [[nodiscard]] static Event<>& Resized();
};

}  // namespace Engine
