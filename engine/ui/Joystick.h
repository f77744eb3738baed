#pragma once

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// Which axes a joystick reports.
enum class JoystickAxes { Both = 0, Horizontal = 1, Vertical = 2 };

/// The on-screen stick: a round pad whose knob follows a pointer dragged from inside it, or the
/// keyboard (WASD and the arrow keys) when no pointer holds it.
///
/// Fixed, the pad fills the stick's rectangle. `floating`, the rectangle is the stick's touch
/// area (the lower part of a phone's screen, where the thumb rests) and the pad, `padSize` canvas
/// units across, appears where the pointer lands in it; a thumb pushed past the rim drags the pad
/// along, inside the area. At rest a floating pad shows faintly in the middle of its area.
///
/// The stick follows the first pointer that lands on it and no other until that one lifts: a
/// second finger in the area does not take it over, and other fingers press buttons meanwhile.
///
/// `Horizontal()` and `Vertical()` are in [−1, 1]: the pointer's offset from the pad's centre
/// divided by the pad's radius × `handleRange`, shortened to length 1 at most. An input whose
/// length is at or below `deadZone` reads as zero; above it the value passes unscaled, so a
/// small dead zone does not dull the whole range. Snapping turns a non-zero axis into ±1.
class Joystick final : public Selectable {
    ENGINE_OBJECT(Joystick, Selectable)

public:
    [[nodiscard]] float Horizontal() const;
    [[nodiscard]] float Vertical() const;
    /// (Horizontal(), Vertical()).
    [[nodiscard]] Vector2 Direction() const;
    /// The knob's offset from the centre as a fraction of the pad radius (length ≤ 1), before
    /// snapping and axis options: what the presentation draws.
    [[nodiscard]] Vector2 GetHandleOffset() const;
    /// A pointer is dragging the stick.
    [[nodiscard]] bool IsDragging() const { return dragging; }
    /// The pointer holding the stick, or -1.
    [[nodiscard]] int GetHoldingPointer() const { return dragging ? holder : -1; }
    /// The pad on screen (pixels, y up): the rectangle when fixed; when floating, where the
    /// holding pointer put it, or its resting place in the middle of the area.
    [[nodiscard]] Rect GetPadScreenRect() const;

    [[nodiscard]] bool IsFloating() const { return floating; }
    void SetFloating(bool value) { floating = value; }
    /// Canvas units across the pad of a floating stick.
    [[nodiscard]] float GetPadSize() const { return padSize; }
    void SetPadSize(float value) { padSize = value; }

    [[nodiscard]] float GetDeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = value; }
    [[nodiscard]] float GetHandleRange() const { return handleRange; }
    void SetHandleRange(float value) { handleRange = value; }
    [[nodiscard]] JoystickAxes GetAxes() const { return axes; }
    void SetAxes(JoystickAxes value) { axes = value; }
    void SetSnap(bool snapHorizontal, bool snapVertical) {
        snapX = snapHorizontal;
        snapY = snapVertical;
    }
    [[nodiscard]] bool GetKeyboardInput() const { return keyboardInput; }
    void SetKeyboardInput(bool value) { keyboardInput = value; }

    [[nodiscard]] const Color& GetBackgroundColor() const { return backgroundColor; }
    [[nodiscard]] const Color& GetHandleColor() const { return handleColor; }
    [[nodiscard]] const Color& GetOutlineColor() const { return outlineColor; }
    /// Opacity of a floating pad while nobody holds it.
    [[nodiscard]] float GetIdleAlpha() const { return idleAlpha; }

    void VisitFields(FieldVisitor& visit) override;

protected:
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerCancel() override;

private:
    /// Raw input before snapping and axis options: pointer or keyboard, dead zone applied.
    [[nodiscard]] Vector2 RawInput() const;
    void Track(Vector2 screenPosition);
    /// Screen pixels per canvas unit of the stick's canvas.
    [[nodiscard]] float CanvasScale() const;
    /// A floating pad's radius on screen in the touch area `area`.
    [[nodiscard]] float FloatingPadRadius(const Rect& area) const;
    /// `center` moved as little as needed for a pad of `radius` to lie inside `area`.
    [[nodiscard]] static Vector2 KeepPadInside(Vector2 center, float radius, const Rect& area);

    float handleRange = 1.0f;
    float deadZone = 0.1f;
    JoystickAxes axes = JoystickAxes::Both;
    bool snapX = false;
    bool snapY = false;
    bool keyboardInput = true;
    bool floating = false;
    float padSize = 220.0f;
    float idleAlpha = 0.45f;
    Color backgroundColor{1.0f, 1.0f, 1.0f, 0.25f};
    Color handleColor{1.0f, 1.0f, 1.0f, 0.8f};
    Color outlineColor{0.1f, 0.1f, 0.12f, 0.9f};

    bool dragging = false;  // run-time
    int holder = -1;        // run-time: the pointer that holds the stick
    Vector2 padCenter;      // run-time: a floating pad's centre on screen while held
    Vector2 pointerInput;   // run-time: last pointer offset / radius, unclamped
};

}  // namespace Engine

ENGINE_ENUM(Engine::JoystickAxes, {"Both", Engine::JoystickAxes::Both},
            {"Horizontal", Engine::JoystickAxes::Horizontal}, {"Vertical", Engine::JoystickAxes::Vertical})
