#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

/// One pointer's press, drag or release, as the UI input hands it to the element it targets.
struct PointerEventData {
    /// Screen pixels, origin bottom-left, y up.
    Vector2 position;
    int pointerId = 0;
    /// On release: the pointer is still over the element that took the press.
    bool overTarget = false;
};

/// Base of the UI elements that react to pointer presses (buttons, sliders, the joystick).
/// Presses reach the nearest enabled selectable on the pressed graphic's object or above it. A
/// selectable that is not interactable (its own flag, or a canvas group above it) takes presses
/// without reacting, and its graphic is tinted with `disabledColor`.
class Selectable : public Component {
    ENGINE_OBJECT(Selectable, Component)

public:
    /// The designer's flag ("interactable").
    [[nodiscard]] bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    /// The own flag, active and enabled, and no canvas group above forbidding interaction.
    [[nodiscard]] bool IsInteractableInHierarchy() const;
    /// A pointer pressed this element and has not been released.
    [[nodiscard]] bool IsPressed() const { return pressed; }

    /// The tint for the graphic on this element's object: normal, pressed or disabled colour.
    [[nodiscard]] Color GetTint() const;

    void VisitFields(FieldVisitor& visit) override;

protected:
    Selectable() = default;

    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    virtual void OnPointerDrag(const PointerEventData& event) { (void)event; }
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    /// The press was taken away without a release (the element was disabled, the input reset).
    virtual void OnPointerCancel() {}

    void OnDisable() override;

private:
    friend class UIInput;

    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    bool pressed = false;  // run-time
};

}  // namespace Engine
