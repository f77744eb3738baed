/*
 * Checks how a button turns presses into calls, whether they come from code through Press, from
 * pointer gestures through UIInput, or through calls bound by name. The fixture puts one button in
 * the middle of the screen. Handlers append short words to a shared log, so one string comparison
 * shows both which of them ran and in what order. The gesture tests count clicks instead. The
 * scene-file test switches the fixture's button off and reads the outcome from the loaded objects.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/core/Value.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// A global because the "Record" handler is registered once on the type and captures nothing, so it
// cannot point at the running fixture. SetUp clears it, or words from one test would show up in
// the next.
std::string pressLog;

// Answers two by-name messages, as game components bound to buttons in scene files do.
class PressReceiver final : public Component {
    ENGINE_OBJECT(PressReceiver, Component)

public:
    // SetUp calls this for each test, but the messages belong to the type and outlive the fixture.
    // The static flag lets only the first call add them.
    static void Register() {
        TypeRegistry::Register<PressReceiver>();
        static bool added = false;
        if (added) return;
        added = true;
        StaticType().AddMessage("Record", [](Object&, const Value*) { pressLog += "file;"; });
        // Like a menu's store button, which is handed the title label to rewrite.
        StaticType().AddMessage("Retitle", [](Object&, const Value* argument) {
            // No argument, a value of another type, or a handle that does not lead to a Text: each
            // ends in a null pointer here and leaves the title as it was.
            const auto* handle = argument ? argument->TryGet<Handle<SceneObject>>() : nullptr;
            if (auto* title = handle ? dynamic_cast<Text*>(handle->Get()) : nullptr)
                title->SetText("Weapons");
        });
    }
};

class UIButtonTest : public EngineTest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        PressReceiver::Register();
        pressLog.clear();
        GameObject& canvas = MakeCanvas();
        // Anchors and pivot in the middle put the button's centre at (270, 480), the point the
        // tests tap.
        buttonObject =
            &MakeElement(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        buttonObject->AddComponent<Image>();
        button = &buttonObject->AddComponent<Button>();
    }

    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
};

TEST_F(UIButtonTest, PressRunsFileCallsThenListenersAndRemoveAllKeepsTheFileCalls) {
    GameObject& receiver = scene->CreateGameObject("Receiver");
    receiver.AddComponent<PressReceiver>();
    PersistentCall call;
    // The target is the GameObject, while the PressReceiver component on it answers the message.
    call.target = &receiver;
    call.method = "Record";
    button->onClick.GetPersistentCalls().push_back(call);
    button->onClick.AddListener([] { pressLog += "code;"; });

    EXPECT_TRUE(button->Press());
    EXPECT_EQ(pressLog, "file;code;");

    // Rebinding (remove all, add one) must leave exactly one code handler, however often it runs.
    for (int i = 0; i < 3; ++i) {
        // Without this removal, three rounds would leave three listeners and one press would log
        // "card;" three times. The persistent call survives it, which is why "file;" still leads
        // the second log.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] { pressLog += "card;"; });
    }
    pressLog.clear();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(pressLog, "file;card;");
    // The persistent call is not counted: two things run on a press, but only one is a listener.
    EXPECT_EQ(button->onClick.GetListenerCount(), 1u);
}

// A call the scene file misspelt makes the button look dead; the designer is told once.
TEST_F(UIButtonTest, ACallNothingAnswersIsWarnedOnceAndTheOthersStillRun) {
    GameObject& receiver = scene->CreateGameObject("Receiver");
    receiver.AddComponent<PressReceiver>();
    // The misspelt call goes in first, so a "file;" in the log shows that a dropped call does not
    // stop the one after it.
    for (const char* method : {"Recrd", "Record"}) {
        PersistentCall call;
        call.target = &receiver;
        call.method = method;
        button->onClick.GetPersistentCalls().push_back(call);
    }
    ScopedLogCapture capture;
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(pressLog, "file;file;");
    // Two presses meet the bad call twice but warn once. ASSERT ends the test on a wrong count,
    // since the next check reads the first entry.
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture.entries[0].message,
              "A button's call \"Recrd\" to \"Receiver\" is dropped, as no class answers it (said once); did "
              "you mean \"Record\"?");
}

TEST_F(UIButtonTest, AHandlerRebindingItsButtonTakesEffectFromTheNextPress) {
    // The handler removes itself while it is running and then still reads its captured pointer, so
    // the event must keep a running handler alive until it returns. If the new listener joined the
    // same press, two taps would log "old;new;new;".
    button->onClick.AddListener([this] {
        pressLog += "old;";
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] { pressLog += "new;"; });
    });
    UIInput::Tap({270, 480});
    UIInput::Tap({270, 480});
    EXPECT_EQ(pressLog, "old;new;");
}

TEST_F(UIButtonTest, NothingHappensWhileTheButtonOrAGroupAboveIsNotInteractable) {
    button->onClick.AddListener([] { pressLog += "click;"; });
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    UIInput::Tap({270, 480});
    // The button's own flag is restored first, so the next refusals can come only from the group,
    // which sits on the canvas object above the button.
    button->SetInteractable(true);
    auto& group = buttonObject->GetTransform().GetParent()->GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button->Press());
    UIInput::Tap({270, 480});
    // Covers four attempts: a Press call and a tap under each of the two blocks.
    EXPECT_EQ(pressLog, "");
    group.SetInteractable(true);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(pressLog, "click;");
}

struct Gesture {
    const char* name;
    Vector2 down;
    Vector2 dragTo;
    // The release point gets no move of its own. In DraggedOutAndBackIn the last move ends at (10,
    // 10), and only the release at (200, 450) is back inside.
    Vector2 up;
    bool clicks;
};

class UIButtonGesture : public UIButtonTest, public ::testing::WithParamInterface<Gesture> {};

// The button spans x 170–370, y 430–530 on the 540 × 960 screen.
TEST_P(UIButtonGesture, AClickNeedsPressAndReleaseOnTheButton) {
    const Gesture& g = GetParam();
    // A count rather than a flag, so a gesture that clicks twice fails too.
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    UIInput::PointerDown(g.down);
    UIInput::PointerMove(g.dragTo);
    UIInput::PointerUp(g.up);
    EXPECT_EQ(clicks, g.clicks ? 1 : 0);
    EXPECT_FALSE(button->IsPressed());
}

// The outcome depends on where the press and the release fall, not on the path between them. Case
// names become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    UI, UIButtonGesture,
    ::testing::Values(Gesture{"PressAndReleaseInside", {270, 480}, {280, 490}, {280, 490}, true},
                      Gesture{"ReleasedOutside", {270, 480}, {500, 900}, {500, 900}, false},
                      Gesture{"DraggedOutAndBackIn", {270, 480}, {10, 10}, {200, 450}, true},
                      Gesture{"PressedOutsideReleasedInside", {10, 10}, {270, 480}, {270, 480}, false}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(UIButtonTest, PressedLookLastsFromPressToRelease) {
    UIInput::PointerDown({270, 480});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(UIInput::GetPointerTarget(), button);
    // Sampled while the button is held, to compare with the tint after release: the pressed look
    // must have less red.
    const Color pressed = button->GetTint();
    UIInput::PointerUp({270, 480});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_LT(pressed.r, button->GetTint().r);
    // Disabling mid-press drops the press: no click can come from it later.
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    UIInput::PointerDown({270, 480});
    // Enabled again before the release, so the button is usable at that moment and only the
    // dropped press can explain the missing click.
    button->SetEnabled(false);
    button->SetEnabled(true);
    UIInput::PointerUp({270, 480});
    EXPECT_EQ(clicks, 0);
}

// The refs tie calls to objects by id: the store button sends "Retitle" to "menu" with the Text of
// "title" as argument, and "Play" to "fx". The button spans x 20–120 and y 20–70, and the slider's
// value of 150 lies above its maximum of 100 on purpose.
constexpr const char* kMenuScene = R"({
  "type": "Scene",
  "objects": [
    { "id": "menu", "name": "Menu", "components": [ { "type": "PressReceiver" } ] },
    { "id": "fx", "name": "Fx", "transform": { "position": [1, 0, 2] },
      "components": [ { "type": "ParticleEffect", "count": 5 } ] },
    { "name": "Canvas",
      "components": [ { "type": "RectTransform" },
                      { "type": "Canvas", "referenceResolution": [540, 960] } ],
      "children": [
        { "id": "title", "name": "Title",
          "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                            "pivot": [0.5, 1], "sizeDelta": [0, 60] },
                          { "type": "Text", "text": "Store", "alignment": "UpperCenter",
                            "raycastTarget": false } ] },
        { "name": "StoreButton",
          "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                            "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [100, 50] },
                          { "type": "Image", "color": "#3366CC" },
                          { "type": "Button", "onClick": [
                              { "target": { "ref": "menu" }, "method": "Retitle", "argument": "Object",
                                "objectArgument": { "ref": "title", "component": "Text" } },
                              { "target": { "ref": "fx" }, "method": "Play" } ] } ] },
        { "name": "Health",
          "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] },
                          { "type": "Slider", "minValue": 0, "maxValue": 100, "value": 150,
                            "wholeNumbers": true } ] },
        { "name": "Stick",
          "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                            "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [200, 200] },
                          { "type": "Joystick", "deadZone": 0.2, "axes": "Horizontal" } ] }
      ] }
  ]
})";

TEST_F(UIButtonTest, SceneFileWiresButtonsToMethodsByName) {
    buttonObject->SetActive(false);
    SceneLoader::LoadTextInto(*scene, kMenuScene, "menu.scene.json");
    Frame();

    // The centre of the store button: 20 + 100 / 2 and 20 + 50 / 2. This one tap must run both of
    // its calls.
    UIInput::Tap({70, 45});
    EXPECT_EQ(scene->Find("Title")->GetComponent<Text>()->GetText(), "Weapons");
    auto* fx = scene->Find("Fx")->GetComponent<ParticleEffect>();
    ASSERT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->GetParticles().size(), 5u);
    EXPECT_EQ(fx->GetParticles()[0].position, (Vector3{1, 0, 2}));

    // The file's out-of-range value is clipped once the slider wakes; the stick reads one axis.
    EXPECT_FLOAT_EQ(scene->Find("Health")->GetComponent<Slider>()->GetValue(), 100.0f);
    auto* stick = scene->Find("Stick")->GetComponent<Joystick>();
    // 60 pixels right and up from the stick's centre, over a radius of 100, is 0.6 on both axes
    // and beyond the dead zone of 0.2. The vertical part then reads 0 because of the file's
    // "Horizontal" axes.
    UIInput::PointerDown({270 + 60, 140 + 60});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.6f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    UIInput::PointerUp({270 + 60, 140 + 60});
}

}  // namespace
