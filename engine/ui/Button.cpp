#include "engine/ui/Button.h"

#include "engine/core/Field.h"

namespace Engine {

bool Button::Press() {
    if (!IsInteractableInHierarchy()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerUp(const PointerEventData& event) {
    // A press dragged off the button and released elsewhere is the usual way to change one's mind.
    if (event.overTarget) Press();
}

void Button::VisitFields(FieldVisitor& visit) {
    visit.Field("onClick", onClick.GetPersistentCalls());
    Super::VisitFields(visit);
}

}  // namespace Engine
