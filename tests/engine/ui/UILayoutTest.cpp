#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    // Expected screen rectangles (pixels, origin bottom-left).
    Rect topBar;
    Rect joystick;
    Rect coins;
    Rect inset;
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

class UILayoutAtScreenSize : public EngineTest::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// One layout (the game's HUD shape: a bar stretched along the top, the stick at the bottom centre,
// a label pinned to the top-right corner, a panel inset inside the bar) on several window sizes.
// The canvas scales by the geometric blend of the width and height ratios to 540 × 960.
TEST_P(UILayoutAtScreenSize, ElementsFollowTheirAnchors) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    GameObject& canvas = MakeCanvas();
    GameObject& bar = MakeElement(canvas, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    GameObject& stick = MakeElement(canvas, "Stick", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 200});
    GameObject& coins = MakeElement(canvas, "Coins", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {120, 40});
    GameObject& inset = MakeElement(bar, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});

    ExpectRect(bar.GetComponent<RectTransform>()->GetScreenRect(), c.topBar, "top bar");
    ExpectRect(stick.GetComponent<RectTransform>()->GetScreenRect(), c.joystick, "joystick");
    ExpectRect(coins.GetComponent<RectTransform>()->GetScreenRect(), c.coins, "coins");
    ExpectRect(inset.GetComponent<RectTransform>()->GetScreenRect(), c.inset, "inset");
}

INSTANTIATE_TEST_SUITE_P(
    UI, UILayoutAtScreenSize,
    ::testing::Values(
        // Reference size: one canvas unit per pixel.
        ScreenCase{"Portrait540x960",
                   540,
                   960,
                   {0, 860, 540, 100},
                   {170, 40, 200, 200},
                   {410, 910, 120, 40},
                   {10, 870, 520, 80}},
        // Twice the reference in both directions: everything doubles.
        ScreenCase{"Portrait1080x1920",
                   1080,
                   1920,
                   {0, 1720, 1080, 200},
                   {340, 80, 400, 400},
                   {820, 1820, 240, 80},
                   {20, 1740, 1040, 160}},
        // Landscape: the ratios 16/9 and 9/16 cancel, scale 1, and the canvas is 960 × 540.
        ScreenCase{"Landscape960x540",
                   960,
                   540,
                   {0, 440, 960, 100},
                   {380, 40, 200, 200},
                   {830, 490, 120, 40},
                   {10, 450, 940, 80}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

class UILayoutTest : public EngineTest::UiTest {};

TEST_F(UILayoutTest, ConstantPixelSizeIgnoresTheWindowAndCanvasUnitsStayPut) {
    GameObject& canvasObject = MakeCanvas();
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    GameObject& stick =
        MakeElement(canvasObject, "Stick", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 200});
    auto& rect = *stick.GetComponent<RectTransform>();

    Screen::SetSize(1080, 1920);
    ExpectRect(rect.GetScreenRect(), {440, 40, 200, 200}, "constant size at 1080 x 1920");
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // Canvas units are independent of the window: only the screen rectangle grows.
    ExpectRect(rect.GetRect(), {170, 40, 200, 200}, "canvas units");
    ExpectRect(rect.GetScreenRect(), {340, 80, 400, 400}, "scaled");
}

}  // namespace
