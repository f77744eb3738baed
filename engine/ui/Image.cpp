/*
 * Limits a fill amount set from code to [0, 1] and exposes the image's settings to the field
 * visitor.
 */
#include "engine/ui/Image.h"

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float value) {
    fillAmount = Mathf::Clamp01(value);
}

void Image::VisitFields(FieldVisitor& visit) {
    visit.Field("sprite", sprite);
    visit.Field("imageType", imageType);
    visit.Field("fillMethod", fillMethod);
    visit.Field("fillOrigin", fillOrigin);
    visit.Field("fillClockwise", fillClockwise);
    // Visited unclamped: a file's 1.5 stays stored, and GetFillAmount returns 1.
    visit.Field("fillAmount", fillAmount);
    visit.Field("preserveAspect", preserveAspect);
    Super::VisitFields(visit);
}

}  // namespace Engine
