#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

/// A scroll view: a rectangle (this object's) that shows a taller `content` through itself,
/// scrolled up and down by dragging a pointer over it or by the mouse wheel. Everything below
/// the view is drawn and pressed only inside its rectangle, so a long list never spills over
/// the panel around it.
///
/// The scroll offset (canvas units, 0 at the top) moves the content's anchored position; it is
/// kept within what the content's active children need, and clipped again every frame, so a list
/// that shrinks or a view that grows (a rotated phone) never leaves the list scrolled past its
/// end. Presses on buttons inside the view go to the buttons; drags that start on anything else
/// in it (pictures, labels, the background) scroll.
class ScrollRect final : public Selectable {
    ENGINE_OBJECT(ScrollRect, Selectable)

public:
    [[nodiscard]] const Handle<RectTransform>& GetContent() const { return content; }
    void SetContent(Handle<RectTransform> value) { content = std::move(value); }

    /// How far the content is scrolled, in canvas units from the top.
    [[nodiscard]] float GetScrollOffset() const { return offset; }
    /// The largest offset the content allows now (0 when it fits).
    [[nodiscard]] float GetMaxScrollOffset() const;
    /// Scrolls to `value`, kept within [0, GetMaxScrollOffset()].
    void SetScrollOffset(float value);
    /// Scrolls by `amount` canvas units (positive: further down the list).
    void ScrollBy(float amount) { SetScrollOffset(offset + amount); }

    /// Canvas units one notch of the mouse wheel scrolls.
    static constexpr float kWheelStep = 60.0f;

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerDrag(const PointerEventData& event) override;
    void LateUpdate() override;

private:
    /// Canvas units per screen pixel of the view's canvas.
    [[nodiscard]] float UnitsPerPixel() const;

    Handle<RectTransform> content;

    float offset = 0.0f;      // run-time
    float dragStartY = 0.0f;  // run-time: the pointer's screen y when the drag began
    float dragStartOffset = 0.0f;
};

}  // namespace Engine
