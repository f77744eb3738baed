#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

class UISliderTest : public EngineTest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& canvas = MakeCanvas();
        GameObject& object = MakeElement(canvas, "Bar", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 20});
        object.AddComponent<Image>();  // the background takes the presses; the fill may be empty
        GameObject& fill = MakeElement(object, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill.AddComponent<Image>();
        slider = &object.AddComponent<Slider>();
        slider->SetFillRect(fill.GetComponent<RectTransform>());
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        fillRect = fill.GetComponent<RectTransform>();
    }

    Slider* slider = nullptr;
    RectTransform* fillRect = nullptr;
    std::vector<float> changes;
};

TEST_F(UISliderTest, ValueStaysInRangeAndTheFillFollowsIt) {
    slider->SetMaxValue(200.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(49.6f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 50.0f);
    EXPECT_FLOAT_EQ(fillRect->GetScreenRect().width, 50.0f);  // a quarter of 200 pixels
    // A score counting past the threshold clips at the maximum.
    slider->SetValue(215.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 200.0f);
    slider->SetValue(215.0f);
    // Lowering the maximum clips the value too.
    slider->SetMaxValue(100.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(fillRect->GetAnchorMax().x, 1.0f);
    slider->SetValueWithoutNotify(0.0f);
    EXPECT_FLOAT_EQ(fillRect->GetAnchorMax().x, 0.0f);
    // Only real changes notify, and the silent set notified nothing.
    EXPECT_EQ(changes, (std::vector<float>{50.0f, 200.0f, 100.0f}));
}

TEST_F(UISliderTest, DraggingSetsTheValueWhenInteractable) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    // The bar spans x 20–220 at the top-left, y 920–940.
    UIInput::PointerDown({120, 930});
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.0f);
    UIInput::PointerMove({500, 100});
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    UIInput::PointerUp({500, 100});
    slider->SetInteractable(false);
    UIInput::Tap({40, 930});
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
}

}  // namespace
