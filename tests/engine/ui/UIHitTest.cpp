/*
 * Checks which element a tap reaches when several cover the same point. Clicks append the button's
 * name to one string, so the tests can tell a press that passed through to the button behind from
 * one that was swallowed and left the string empty. The table cases change at most one thing in
 * the common scene and then tap its centre. The other tests rearrange the scene themselves to
 * cover labels, nested groups and bare spots.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// Two full-screen buttons in one canvas, "Back" first and "Front" after it (so drawn on top), and
// a third one, "Overlay", in a canvas created first but sorted above. Each records its clicks.
class UIHitTestScene : public EngineTest::UiTest {
public:
    // Public because the arrange functions of the cases are plain lambdas outside the class and
    // reach the scene through these members.
    GameObject* overlay = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    std::string clicked;

protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& overlayCanvas = MakeCanvas("OverlayCanvas", 5);
        overlay = &MakeButton(overlayCanvas, "Overlay");
        // Left active, this canvas would take the tap in every case, as it sorts at 5 against 0.
        // Only the sorting case switches it on.
        overlayCanvas.SetActive(false);
        GameObject& canvas = MakeCanvas("Canvas", 0);
        back = &MakeButton(canvas, "Back");
        front = &MakeButton(canvas, "Front");
    }

    // Anchors from (0, 0) to (1, 1) with no size delta stretch the button over its whole parent.
    // The handler copies the name, since it runs long after this call has returned.
    GameObject& MakeButton(GameObject& parent, const std::string& name) {
        GameObject& object = MakeElement(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        object.AddComponent<Image>();
        object.AddComponent<Button>().onClick.AddListener([this, name] { clicked += name + ";"; });
        return object;
    }
};

struct HitCase {
    const char* name;
    // Runs after SetUp and before the tap.
    std::function<void(UIHitTestScene&)> arrange;
    const char* expectedClicks;
};

class UIHitTestCases : public UIHitTestScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UIHitTestCases, APressReachesTheTopmostElementThatTakesIt) {
    GetParam().arrange(*this);
    UIInput::Tap({270, 480});
    EXPECT_EQ(clicked, GetParam().expectedClicks);
}

// "Back;" means that Front was passed over, while an empty string means that Front stopped the
// press without acting on it.
INSTANTIATE_TEST_SUITE_P(
    UI, UIHitTestCases,
    ::testing::Values(
        HitCase{"LaterSiblingIsOnTop", [](UIHitTestScene&) {}, "Front;"},
        HitCase{
            "HigherSortingOrderBeatsCreationOrder",
            [](UIHitTestScene& s) { s.overlay->GetTransform().GetParent()->GetGameObject().SetActive(true); },
            "Overlay;"},
        HitCase{"FullyFadedGroupLetsPressesThrough",
                [](UIHitTestScene& s) { s.front->AddComponent<CanvasGroup>().SetAlpha(0.0f); }, "Back;"},
        HitCase{"FaintButVisibleGroupStillTakesPresses",
                [](UIHitTestScene& s) { s.front->AddComponent<CanvasGroup>().SetAlpha(0.05f); }, "Front;"},
        HitCase{"GroupNotBlockingRaycastsLetsPressesThrough",
                [](UIHitTestScene& s) { s.front->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
                "Back;"},
        HitCase{"GraphicNotARaycastTargetLetsPressesThrough",
                [](UIHitTestScene& s) { s.front->GetComponent<Image>()->SetRaycastTarget(false); }, "Back;"},
        // A panel that cannot be used still covers what lies under it.
        HitCase{"NonInteractableGroupSwallowsThePress",
                [](UIHitTestScene& s) { s.front->AddComponent<CanvasGroup>().SetInteractable(false); }, ""},
        HitCase{"NonInteractableButtonSwallowsThePress",
                [](UIHitTestScene& s) { s.front->GetComponent<Button>()->SetInteractable(false); }, ""},
        HitCase{"InactiveElementIsNotThere", [](UIHitTestScene& s) { s.front->SetActive(false); }, "Back;"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(UIHitTestScene, LabelOnAButtonPressesTheButtonAndGroupsNestByMultiplying) {
    // The label covers Front as its child and has no Button, so the press has to go up to its
    // parent.
    GameObject& label = MakeElement(*front, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.AddComponent<Text>().SetText("OK");
    UIInput::Tap({270, 480});
    EXPECT_EQ(clicked, "Front;");

    // 0.5 × 0 on the label's own group: the label is invisible, but the button under it is not.
    front->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Only the label's product falls to zero; Front's own alpha stays at 0.5, so it still takes
    // the tap.
    label.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    clicked.clear();
    UIInput::Tap({270, 480});
    EXPECT_EQ(clicked, "Front;");
    std::vector<UIElement> elements;
    UILayout::Collect(elements);
    // Overlay's image is absent because its canvas is inactive. ASSERT guards the indexing below.
    ASSERT_EQ(elements.size(), 3u);  // back image, front image, label text
    EXPECT_FLOAT_EQ(elements[1].groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(elements[2].groupAlpha, 0.0f);
}

TEST_F(UIHitTestScene, PressOutsideEveryElementReachesNothing) {
    auto* rect = front->GetComponent<RectTransform>();
    // With both anchors at the middle, the size delta is the size itself: Front shrinks to x
    // 220–320, y 430–530. Back still fills the screen and would catch the tap at (10, 10), so it
    // is switched off.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({100, 100});
    back->SetActive(false);
    EXPECT_FALSE(UIInput::IsOverUI({10, 10}));
    UIInput::Tap({10, 10});
    EXPECT_EQ(clicked, "");
    EXPECT_TRUE(UIInput::IsOverUI({270, 480}));
}

}  // namespace
