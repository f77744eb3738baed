/*
 * Clamps the opacity set from code and exposes the group's settings to the field visitor, which
 * reaches the raw alpha that GetAlpha clamps again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

void CanvasGroup::VisitFields(FieldVisitor& visit) {
    visit.Field("alpha", alpha);
    visit.Field("interactable", interactable);
    visit.Field("blocksRaycasts", blocksRaycasts);
    visit.Field("ignoreParentGroups", ignoreParentGroups);
    Super::VisitFields(visit);
}

}  // namespace Engine
