/*
 * Turns one held pointer, or the keyboard while no pointer is held, into a stick deflection. The
 * pointer handlers claim a pointer id and pass its position to Track, which stores an unclamped
 * offset in pointerInput. Reads go through RawInput, which applies the interactable check, dead
 * zone and length limit; the axis getters then add axis choice and snapping. Pad geometry is in
 * screen pixels, so padSize is multiplied by the canvas scale before use.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace Engine {
namespace {

// Zero stays zero, so a stick inside its dead zone does not snap to full deflection; 0.2 becomes 1
// and -0.2 becomes -1.
float Snap(float axis, bool snap) {
    if (!snap || axis == 0.0f) return axis;
    return axis > 0.0f ? 1.0f : -1.0f;
}

float Held(Key key) {
    return UIInput::IsKeyHeld(key) ? 1.0f : 0.0f;
}

}  // namespace

Vector2 Joystick::RawInput() const {
    // A stick under a disabled panel (or switched off) must not keep walking the character.
    if (!IsInteractableInHierarchy()) return Vector2::Zero();
    Vector2 input;
    if (dragging) {
        input = pointerInput;
    } else if (keyboardInput) {
        // Max keeps D and Right held together at 1, and the subtraction makes opposite keys cancel
        // out.
        input.x = Mathf::Max(Held(Key::D), Held(Key::Right)) - Mathf::Max(Held(Key::A), Held(Key::Left));
        input.y = Mathf::Max(Held(Key::W), Held(Key::Up)) - Mathf::Max(Held(Key::S), Held(Key::Down));
    }
    // D and W together give (1, 1), length about 1.41, which is shortened to about (0.71, 0.71).
    const float length = input.Magnitude();
    if (length <= deadZone || length == 0.0f) return Vector2::Zero();
    // Diagonal keys and pointers beyond the rim both read as full deflection, never more.
    if (length > 1.0f) input = input / length;
    return input;
}

Vector2 Joystick::GetHandleOffset() const {
    return RawInput();
}

float Joystick::Horizontal() const {
    if (axes == JoystickAxes::Vertical) return 0.0f;
    return Snap(RawInput().x, snapX);
}

float Joystick::Vertical() const {
    if (axes == JoystickAxes::Horizontal) return 0.0f;
    return Snap(RawInput().y, snapY);
}

// Axes snap separately, so with both snaps on a diagonal reads (1, 1), longer than 1.
Vector2 Joystick::Direction() const {
    return {Horizontal(), Vertical()};
}

float Joystick::CanvasScale() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->GetScaleFactor() : 1.0f;
}

Vector2 Joystick::KeepPadInside(Vector2 center, float radius, const Rect& area) {
    const auto axis = [radius](float at, float low, float size) {
        // An area narrower than the pad centres it rather than push it out of both sides.
        if (size <= 2.0f * radius) return low + size * 0.5f;
        // With low 0, size 400 and radius 110, a centre at 50 moves to 110 and one at 350 moves to
        // 290.
        return Mathf::Clamp(at, low + radius, low + size - radius);
    };
    return {axis(center.x, area.x, area.width), axis(center.y, area.y, area.height)};
}

float Joystick::FloatingPadRadius(const Rect& area) const {
    // A padSize of 220 at scale 2 gives a radius of 220 pixels, but an area 300 pixels high caps
    // it at 150.
    return Mathf::Min(padSize * 0.5f * CanvasScale(), Mathf::Min(area.width, area.height) * 0.5f);
}

Rect Joystick::GetPadScreenRect() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return {};
    const Rect area = rect->GetScreenRect();
    if (!floating) return area;
    const float radius = FloatingPadRadius(area);
    const Vector2 center = dragging ? padCenter : area.Center();
    return {center.x - radius, center.y - radius, 2.0f * radius, 2.0f * radius};
}

void Joystick::Track(Vector2 screenPosition) {
    const Rect pad = GetPadScreenRect();
    const float reach = Mathf::Min(pad.width, pad.height) * 0.5f;
    // The floor keeps a zero or negative handleRange from making the divisor below zero or
    // negative.
    const float radius = reach * Mathf::Max(handleRange, 1e-3f);
    if (radius <= 0.0f) return;
    if (floating) {
        // A thumb beyond the rim drags the pad after it, so turning back needs no long way.
        const Vector2 offset = screenPosition - padCenter;
        const float distance = offset.Magnitude();
        if (distance > reach) {
            const RectTransform* rect = GetComponent<RectTransform>();
            // With reach 100 and the pointer 150 to the right, the centre moves 50 right and the
            // offset becomes 100. At the area's edge the pad may stop short; the offset then stays
            // larger and RawInput shortens it.
            padCenter = KeepPadInside(screenPosition - offset * (reach / distance), reach,
                                      rect ? rect->GetScreenRect() : pad);
        }
    }
    pointerInput = (screenPosition - (floating ? padCenter : pad.Center())) / radius;
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    // The first finger keeps the stick; a second one landing on it changes nothing.
    if (dragging && event.pointerId != holder) return;
    holder = event.pointerId;
    if (floating) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const Rect area = rect ? rect->GetScreenRect() : Rect{};
        // Must be set before Track, which measures from it. A press near the area's edge gets a
        // pad pushed inwards, so it can read as deflected at once.
        padCenter = KeepPadInside(event.position, FloatingPadRadius(area), area);
    }
    dragging = true;
    Track(event.position);
}

void Joystick::OnPointerDrag(const PointerEventData& event) {
    if (!dragging || event.pointerId != holder) return;
    Track(event.position);
}

void Joystick::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId != holder) return;
    OnPointerCancel();
}

// Also ends a normal release. padCenter can keep its old value, since GetPadScreenRect ignores it
// while nothing is dragging.
void Joystick::OnPointerCancel() {
    dragging = false;
    holder = -1;
    pointerInput = Vector2::Zero();
}

// The drag state is left out, as it belongs to the current touch and not to the stick's settings.
void Joystick::VisitFields(FieldVisitor& visit) {
    visit.Field("handleRange", handleRange);
    visit.Field("deadZone", deadZone);
    visit.Field("axes", axes);
    visit.Field("snapX", snapX);
    visit.Field("snapY", snapY);
    visit.Field("keyboardInput", keyboardInput);
    visit.Field("floating", floating);
    visit.Field("padSize", padSize);
    visit.Field("idleAlpha", idleAlpha);
    visit.Field("backgroundColor", backgroundColor);
    visit.Field("handleColor", handleColor);
    visit.Field("outlineColor", outlineColor);
    Super::VisitFields(visit);
}

}  // namespace Engine
