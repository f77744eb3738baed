/*
 * Renders the presentation test scene without a display, saves chosen frames as PNG files and
 * checks their pixels. SetUp loads the scene, OpenWindow opens the window, RequestScreenshot names
 * a file and a frame, and Frame then has to run until that frame is reached. The points to look at
 * come from the camera's view for world objects and from the UI layout for widgets, so they are
 * asked for after frames have run. Flat colours are compared within a tolerance, text and
 * particles by counting matching pixels.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/present/DebugDraw.h"
#include "engine/present/PixelImage.h"
#include "engine/present/TopDownCamera.h"
#include "engine/present/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/EngineTestSupport.h"

using namespace Engine;

namespace {

// Renders the presentation test scene through SDL's offscreen video driver and software renderer
// (no display, no X server, the same pixels on every machine) and reads the PNG back.
class PresentScreenshotTest : public EngineTest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterEngineTypes();  // the door's animator shows its state
        SceneLoader::LoadInto(*scene, "Scenes/PresentationTest.scene.json");
        folder = std::filesystem::temp_directory_path() / "shooter-present";
        // An existing folder is no error. Pictures from an earlier run may still lie in it.
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The window goes first, while the scene it showed still stands. One test has closed it
        // already, so a second Close must do no harm.
        window.Close();
        SceneTest::TearDown();
    }

    bool OpenWindow() {
        WindowOptions options;
        options.videoDriver = "offscreen";
        options.renderDriver = "software";
        options.hidden = true;
        // Neither vsync nor a frame rate limit sets the pace: the tests advance game time by the
        // step they pass to Frame.
        options.vsync = false;
        options.frameRateLimit = 0;
        return window.Open(options);
    }

    // The pixel at a screen point (origin bottom-left, y up).
    static Color Pixel(const PixelImage& image, Vector2 screen) {
        const int x = static_cast<int>(std::floor(screen.x));
        // Image rows run from the top down, so y is flipped: in a picture 960 high, screen y 0 is
        // row 959 and y 600 is row 359.
        const int y = image.height - 1 - static_cast<int>(std::floor(screen.y));
        return image.ColorAt(x, y);
    }

    // Uses the main view as the last frame left it. The name must belong to an active object of
    // the scene, since the result of Find is used unchecked.
    static Vector2 ScreenOf(const char* objectName) {
        GameObject* object = SceneManager::GetActiveScene().Find(objectName);
        return TopDownCamera::GetMainView().WorldToScreen(object->GetTransform().GetPosition());
    }

    // The object must exist and carry a RectTransform; neither is checked here.
    static Rect UiRect(const char* objectName) {
        return SceneManager::GetActiveScene()
            .Find(objectName)
            ->GetComponent<RectTransform>()
            ->GetScreenRect();
    }

    Window window;
    std::filesystem::path folder;
};

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    // About 15 steps of an 8-bit channel. Alpha is not compared.
    constexpr float kTolerance = 0.06f;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
}

// A plain mean of the channels: white gives 1, pure red a third, and the scene's floor 0.24.
float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST_F(PresentScreenshotTest, TheTestSceneShowsShapesTheButtonAndTheJoystick) {
    ASSERT_TRUE(OpenWindow());
    // A debug line across the upper level, drawn once and kept for a second.
    DebugDraw::Line({-6, 0, 9.5f}, {6, 0, 9.5f}, Color::Magenta(), 1.0f);
    const std::string path = (folder / "PresentationTest.png").string();
    // A picture left by an earlier run would otherwise pass for this one.
    std::filesystem::remove(path);
    // Frames are counted from the window's opening, so the fifth Frame below is the one that is
    // saved.
    window.RequestScreenshot(path, 5);
    for (int i = 0; i < 5; ++i) Frame(1.0f / 60.0f);
    ASSERT_TRUE(window.IsScreenshotTaken());
    ASSERT_GT(std::filesystem::file_size(path), 1000u);
    std::printf("Screenshot of the presentation test scene: %s\n", path.c_str());

    PixelImage image;
    std::string error;
    ASSERT_TRUE(LoadPng(path, image, &error)) << error;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // World: the floor (where the faded-out game-over panel lies: it must not be drawn), the hero,
    // a moving enemy where it is at frame 5, the hero's health bar, the particle burst, the line.
    const Color floor{0.22f, 0.26f, 0.24f, 1.0f};
    ExpectColor(Pixel(image, {100, 600}), floor, "floor under the invisible panel");
    ExpectColor(Pixel(image, ScreenOf("Hero")), {0.2f, 0.45f, 1.0f, 1.0f}, "hero");
    ExpectColor(Pixel(image, ScreenOf("Grunt")), {0.9f, 0.2f, 0.2f, 1.0f}, "moving enemy");
    const Vector2 hero = ScreenOf("Hero");
    // The bar is only partly full: 15 pixels left of the hero's middle lies in the fill, 15 to the
    // right in the rest. Both checks together bound where the fill ends.
    ExpectColor(Pixel(image, {hero.x - 15.0f, hero.y + 35.4f}), {0.3f, 0.85f, 0.35f, 1.0f},
                "health bar fill");
    ExpectColor(Pixel(image, {hero.x + 15.0f, hero.y + 35.4f}), {0.15f, 0.15f, 0.15f, 1.0f},
                "health bar rest");
    // Only the height is taken from the world, as the line runs straight across the view. Five
    // frames are about 0.08 seconds, well within the line's one second.
    ExpectColor(Pixel(image, {200, TopDownCamera::GetMainView().WorldToScreen({0, 0, 9.5f}).y}), {1, 0, 1, 1},
                "debug line");
    // The door writes its animator's state above itself.
    int labelPixels = 0;
    const Vector2 door = ScreenOf("Door");
    for (int dy = 12; dy <= 34; ++dy) {
        for (int dx = -30; dx <= 30; ++dx) {
            // The floor's brightness is 0.24, so a threshold of 0.8 leaves it out and counts light
            // glyph pixels.
            if (Brightness(Pixel(image, {door.x + dx, door.y + dy})) > 0.8f) ++labelPixels;
        }
    }
    EXPECT_GT(labelPixels, 15) << "door state label";
    int sparks = 0;
    const Vector2 burst = ScreenOf("Burst");
    // Where a single particle flies is not fixed, so yellow to orange pixels are counted in a box
    // of 81 by 81 around the burst.
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            const Color c = Pixel(image, {burst.x + dx, burst.y + dy});
            if (c.r > 0.9f && c.g > 0.6f && c.b < 0.45f) ++sparks;
        }
    }
    EXPECT_GT(sparks, 20) << "particle burst";

    // UI: the button's colour beside its label and the label's white glyphs, the coin picture,
    // and the joystick's knob over its lighter pad.
    const Rect button = UiRect("BurstButton");
    // Six pixels in from the left edge at half height, clear of the label's glyphs.
    ExpectColor(Pixel(image, {button.x + 6, button.y + button.height * 0.5f}), {0.95f, 0.55f, 0.15f, 1.0f},
                "button");
    int glyphPixels = 0;
    for (int y = 0; y < static_cast<int>(button.height); ++y) {
        for (int x = 0; x < static_cast<int>(button.width); ++x) {
            // The button's own colour has a brightness of 0.55, so only near-white pixels count as
            // label.
            if (Brightness(Pixel(image, {button.x + x, button.y + y})) > 0.95f) ++glyphPixels;
        }
    }
    EXPECT_GT(glyphPixels, 40) << "button label";
    const Color coin = Pixel(image, UiRect("CoinIcon").Center());
    EXPECT_GT(coin.r, 0.85f);
    EXPECT_GT(coin.g, 0.6f);
    EXPECT_LT(coin.b, 0.45f);
    const Rect stick = UiRect("Joystick");
    const Color knob = Pixel(image, stick.Center());
    // 35 % of the height above the centre is off the knob but still on the pad, whose edge is at
    // 50 %.
    const Color pad = Pixel(image, stick.Center() + Vector2{0, stick.height * 0.35f});
    EXPECT_GT(Brightness(knob), 0.75f);
    EXPECT_GT(Brightness(pad), Brightness(floor) + 0.1f);
    EXPECT_LT(Brightness(pad), Brightness(knob) - 0.2f);
}

TEST_F(PresentScreenshotTest, AResizedWindowLaysTheUIOutAgain) {
    ASSERT_TRUE(OpenWindow());
    // One frame at the first size, so that there is a laid-out rectangle to compare with.
    Frame(1.0f / 60.0f);
    const Rect before = UiRect("Joystick");
    window.Resize(1080, 1920);
    const std::string path = (folder / "PresentationTest-1080x1920.png").string();
    // The frame before the resize counts as the first, so the two below reach the third.
    window.RequestScreenshot(path, 3);
    Frame(1.0f / 60.0f);
    Frame(1.0f / 60.0f);
    ASSERT_EQ(Screen::GetWidth(), 1080);
    ASSERT_EQ(Screen::GetHeight(), 1920);
    const Rect after = UiRect("Joystick");
    // The window grows from 540 to 1080 pixels across, so the stick doubles, and its centre stays
    // at half the width.
    EXPECT_FLOAT_EQ(after.width, before.width * 2.0f);
    EXPECT_FLOAT_EQ(after.Center().x, 540.0f);
    ASSERT_TRUE(window.IsScreenshotTaken());
    PixelImage image;
    ASSERT_TRUE(LoadPng(path, image));
    EXPECT_EQ(image.width, 1080);
    EXPECT_GT(Brightness(Pixel(image, after.Center())), 0.75f) << "the knob moved with its anchors";
}

TEST_F(PresentScreenshotTest, TheDoorLabelFollowsItsStateWhenItChanges) {
    ASSERT_TRUE(OpenWindow());
    // Runs frames until the picture is taken, then counts bright pixels above the door. The frame
    // number counts from the window's opening, so a later call has to name a later frame.
    const auto labelPixels = [this](const char* file, std::int64_t frame) {
        const std::string path = (folder / file).string();
        window.RequestScreenshot(path, frame);
        while (!window.IsScreenshotTaken()) Frame(1.0f / 60.0f);
        PixelImage image;
        // An ASSERT would return without a value, which a lambda returning int cannot do.
        EXPECT_TRUE(LoadPng(path, image));
        int bright = 0;
        const Vector2 door = ScreenOf("Door");
        for (int dy = 12; dy <= 34; ++dy) {
            // Three times as wide as the box in the scene test, to hold the longer label too.
            for (int dx = -90; dx <= 90; ++dx) {
                if (Brightness(Pixel(image, {door.x + dx, door.y + dy})) > 0.8f) ++bright;
            }
        }
        return bright;
    };
    const int closed = labelPixels("door-closed.png", 3);
    SceneManager::GetActiveScene().Find("Door")->GetComponent<Animator>()->Play("DoorSpaicOpen");
    const int open = labelPixels("door-open.png", 6);
    // "DoorSpaicOpen" is more than twice as long as "Closed".
    EXPECT_GT(open, closed * 3 / 2) << "the label was drawn again for the new state";
}

TEST_F(PresentScreenshotTest, AScreenshotFrameNeverReachedIsReportedAtClose) {
    ASSERT_TRUE(OpenWindow());
    // Has to be in place before Close, which is where the warning is logged.
    ScopedLogCapture capture;
    window.RequestScreenshot((folder / "never.png").string(), 50);
    Frame(1.0f / 60.0f);
    window.Close();
    EXPECT_FALSE(window.IsScreenshotTaken());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "was not taken"));
}

}  // namespace
