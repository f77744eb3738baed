/*
 * Decides whether an element may react to presses and which tint it shows. Both are worked out on
 * demand from its own flag, its active state and the canvas groups above it. Clearing the flag or
 * disabling the element also releases it from the pointer input.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIInput.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (!interactable) UIInput::Release(*this);
}

bool Selectable::IsInteractableInHierarchy() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        if (const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
            group && group->IsEnabled()) {
            if (!group->IsInteractable()) return false;
            // The group's own flag is tested before this stop, so a group that ignores its parents
            // can still block.
            if (group->GetIgnoreParentGroups()) break;
        }
    }
    return true;
}

Color Selectable::GetTint() const {
    if (!IsInteractableInHierarchy()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Selectable::OnDisable() {
    UIInput::Release(*this);
}

void Selectable::VisitFields(FieldVisitor& visit) {
    visit.Field("interactable", interactable);
    visit.Field("normalColor", normalColor);
    visit.Field("pressedColor", pressedColor);
    visit.Field("disabledColor", disabledColor);
    Super::VisitFields(visit);
}

}  // namespace Engine
