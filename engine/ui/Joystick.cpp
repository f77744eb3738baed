#include "engine/ui/Joystick.h"

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace Engine {
namespace {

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
        input.x = Mathf::Max(Held(Key::D), Held(Key::Right)) - Mathf::Max(Held(Key::A), Held(Key::Left));
        input.y = Mathf::Max(Held(Key::W), Held(Key::Up)) - Mathf::Max(Held(Key::S), Held(Key::Down));
    }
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

Vector2 Joystick::Direction() const {
    return {Horizontal(), Vertical()};
}

void Joystick::Track(Vector2 screenPosition) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->GetScreenRect();
    const float radius = Mathf::Min(area.width, area.height) * 0.5f * Mathf::Max(handleRange, 1e-3f);
    if (radius <= 0.0f) return;
    pointerInput = (screenPosition - area.Center()) / radius;
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    dragging = true;
    Track(event.position);
}

void Joystick::OnPointerDrag(const PointerEventData& event) {
    Track(event.position);
}

void Joystick::OnPointerUp(const PointerEventData& event) {
    (void)event;
    OnPointerCancel();
}

void Joystick::OnPointerCancel() {
    dragging = false;
    pointerInput = Vector2::Zero();
}

void Joystick::VisitFields(FieldVisitor& visit) {
    visit.Field("handleRange", handleRange);
    visit.Field("deadZone", deadZone);
    visit.Field("axes", axes);
    visit.Field("snapX", snapX);
    visit.Field("snapY", snapY);
    visit.Field("keyboardInput", keyboardInput);
    visit.Field("backgroundColor", backgroundColor);
    visit.Field("handleColor", handleColor);
    visit.Field("outlineColor", outlineColor);
    Super::VisitFields(visit);
}

}  // namespace Engine
