#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// The stick of the game's HUD: 200 × 200 at the bottom centre, so its centre is (270, 140) on the
// default screen and its radius 100 pixels; dead zone 0.1.
class JoystickTest : public EngineTest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas();
        GameObject& object =
            MakeElement(canvas, "Stick", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 200});
        stick = &object.AddComponent<Joystick>();
        stick->SetDeadZone(0.1f);
    }

    static constexpr Vector2 kCenter{270, 140};
    Joystick* stick = nullptr;
};

struct DragCase {
    const char* name;
    Vector2 offset;  // pixels from the centre
    float horizontal;
    float vertical;
};

class JoystickDrag : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, ValueIsTheOffsetOverTheRadiusWithDeadZoneAndRim) {
    const DragCase& c = GetParam();
    UIInput::PointerDown(kCenter + Vector2{1, 1});
    UIInput::PointerMove(kCenter + c.offset);
    EXPECT_NEAR(stick->Horizontal(), c.horizontal, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.vertical, 1e-4f);
    UIInput::PointerUp(kCenter + c.offset);
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
}

INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickDrag,
    ::testing::Values(DragCase{"HalfRight", {50, 0}, 0.5f, 0.0f},
                      DragCase{"ALittleDown", {0, -30}, 0.0f, -0.3f},
                      // Inside the dead zone nothing moves; at its edge neither ("at or below").
                      DragCase{"InsideDeadZone", {8, 5}, 0.0f, 0.0f},
                      DragCase{"AtDeadZone", {10, 0}, 0.0f, 0.0f},
                      // Just past it the value is not rescaled.
                      DragCase{"JustPastDeadZone", {0, 11}, 0.0f, 0.11f},
                      DragCase{"InsideDiagonalIsUnscaled", {60, 60}, 0.6f, 0.6f},
                      DragCase{"BeyondTheRimIsFullDeflection", {300, 0}, 1.0f, 0.0f},
                      DragCase{"BeyondTheRimDiagonally", {100, -100}, 0.70710678f, -0.70710678f},
                      // The pointer may leave the pad (and the canvas) once it holds the stick.
                      DragCase{"FarOutside", {-2000, 0}, -1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    float horizontal;
    float vertical;
};

class JoystickKeys : public JoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JoystickKeys, KeysGiveFullDeflectionNeverMore) {
    const KeyCase& c = GetParam();
    for (Key key : c.keys) UIInput::KeyDown(key);
    EXPECT_NEAR(stick->Horizontal(), c.horizontal, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.vertical, 1e-4f);
    for (Key key : c.keys) UIInput::KeyUp(key);
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
}

INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickKeys,
    ::testing::Values(KeyCase{"W", {Key::W}, 0.0f, 1.0f}, KeyCase{"UpArrow", {Key::Up}, 0.0f, 1.0f},
                      KeyCase{"A", {Key::A}, -1.0f, 0.0f}, KeyCase{"DownArrow", {Key::Down}, 0.0f, -1.0f},
                      KeyCase{"DiagonalIsUnitLength", {Key::D, Key::S}, 0.70710678f, -0.70710678f},
                      KeyCase{"OppositeKeysCancel", {Key::A, Key::D}, 0.0f, 0.0f},
                      KeyCase{"LetterAndArrowOfOneSideDoNotAdd", {Key::D, Key::Right}, 1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, APointerHoldingTheStickOverridesTheKeys) {
    UIInput::KeyDown(Key::W);
    UIInput::PointerDown(kCenter + Vector2{50, 0});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    UIInput::PointerUp(kCenter + Vector2{50, 0});
    EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
}

TEST_F(JoystickTest, APressOutsideThePadLeavesTheStickAlone) {
    UIInput::PointerDown({10, 900});
    UIInput::PointerMove(kCenter + Vector2{50, 0});
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
}

TEST_F(JoystickTest, SnappingAndAxisOptionsApplyToBothInputs) {
    stick->SetSnap(true, false);
    UIInput::PointerDown(kCenter + Vector2{-30, 40});
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.4f);
    stick->SetAxes(JoystickAxes::Vertical);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    UIInput::PointerUp(kCenter);
    stick->SetAxes(JoystickAxes::Horizontal);
    UIInput::KeyDown(Key::W);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, ADisabledPanelOrASceneChangeReleasesTheStick) {
    UIInput::PointerDown(kCenter + Vector2{50, 0});
    auto& group = stick->GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    UIInput::KeyDown(Key::W);
    // Not interactable: neither the held pointer nor the keys move the character.
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    group.SetInteractable(true);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    stick->SetInteractable(false);
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    EXPECT_FALSE(stick->IsDragging());

    // Held input never leaks into the next scene (or the next test).
    Engine::SceneManager::SetActiveScene(std::make_unique<Engine::Scene>("Next"));
    EXPECT_FALSE(UIInput::IsKeyHeld(Key::W));
    EXPECT_FALSE(UIInput::IsPointerDown());
}

// A phone's stick: the whole lower part of the screen (540 × 300 here) is where the thumb may
// land, and the pad (200 across) comes up under it, kept inside the area.
TEST_F(JoystickTest, AFloatingPadAppearsUnderTheFirstFingerAndNoOtherTakesIt) {
    RectTransform& rect = *stick->GetComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 300});
    stick->SetFloating(true);
    stick->SetPadSize(200);
    // At rest the pad waits in the middle of the area.
    EXPECT_EQ(stick->GetPadScreenRect().Center(), (Vector2{270, 150}));

    // The thumb lands near the left edge: the pad comes up there, pushed in just enough to fit.
    UIInput::PointerDown({60, 120}, 1);
    EXPECT_EQ(stick->GetPadScreenRect().Center(), (Vector2{100, 120}));
    UIInput::PointerMove({150, 120}, 1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);

    // A second finger landing in the area neither moves the pad nor steers; its lift keeps the
    // first finger's hold.
    UIInput::PointerDown({400, 200}, 2);
    UIInput::PointerMove({400, 290}, 2);
    EXPECT_EQ(stick->GetHoldingPointer(), 1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    UIInput::PointerUp({400, 290}, 2);
    EXPECT_TRUE(stick->IsDragging());

    // A thumb pushed past the rim drags the pad after it and reads full deflection.
    UIInput::PointerMove({400, 120}, 1);
    EXPECT_EQ(stick->GetPadScreenRect().Center(), (Vector2{300, 120}));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    UIInput::PointerUp({400, 120}, 1);
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->GetPadScreenRect().Center(), (Vector2{270, 150}));
}

}  // namespace
