#pragma once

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
    /// Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    /// Back to 540 × 960.
    static void Reset();
};

}  // namespace Engine
