#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// A store column: a view 400 × 300 in the middle of the screen (y 330 to 630) over a list of
// five rows of 100, a button on each; the list is 200 taller than the view.
class UIScrollTest : public EngineTest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas();
        GameObject& viewObject =
            MakeElement(canvas, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        view = &viewObject.AddComponent<ScrollRect>();
        GameObject& list = MakeElement(viewObject, "List", {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        view->SetContent(list.GetComponent<RectTransform>());
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Row" + std::to_string(i);
            GameObject& row =
                MakeElement(list, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * i}, {300, 100});
            row.AddComponent<Image>();
            row.AddComponent<Button>().onClick.AddListener([this, name] { clicked += name + ";"; });
        }
    }

    // A row's centre on screen, wherever the list is scrolled.
    Vector2 Centre(int row) {
        return scene->Find("Row" + std::to_string(row))
            ->GetComponent<RectTransform>()
            ->GetScreenRect()
            .Center();
    }

    ScrollRect* view = nullptr;
    std::string clicked;
};

TEST_F(UIScrollTest, RowsOutsideTheViewAreNeitherPressedNorShownUntilScrolledIn) {
    EXPECT_FLOAT_EQ(view->GetMaxScrollOffset(), 200.0f);
    // Row 4 lies below the view: a tap there reaches nothing, and its drawing is clipped away.
    UIInput::Tap(Centre(4));
    EXPECT_EQ(clicked, "");
    std::vector<UIElement> elements;
    UILayout::Collect(elements);
    ASSERT_EQ(elements.size(), 6u);  // the view's own bar, then the rows
    EXPECT_EQ(elements.back().VisibleScreenRect().height, 0.0f);

    // A drag upwards on the view scrolls the list up, never past its end.
    UIInput::PointerDown({80, 400});
    UIInput::PointerMove({80, 700});
    UIInput::PointerUp({80, 700});
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 200.0f);
    UIInput::Tap(Centre(4));
    EXPECT_EQ(clicked, "Row4;");

    // The wheel scrolls back a notch at a time, never before the top.
    UIInput::Scroll(Centre(3), -1.0f);
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 200.0f - ScrollRect::kWheelStep);
    UIInput::Scroll({270, 480}, -10.0f);
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 0.0f);

    // A list that shrinks while scrolled is pulled back within its end on the next frame.
    view->SetScrollOffset(200.0f);
    scene->Find("Row4")->SetActive(false);
    scene->Find("Row3")->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(view->GetScrollOffset(), 0.0f);
    UIInput::Tap(Centre(0));
    EXPECT_EQ(clicked, "Row4;Row0;");
}

}  // namespace
