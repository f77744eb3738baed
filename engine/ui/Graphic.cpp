/*
 * Exposes the tint and raycast flag to the field visitor, not the render cache.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Field.h"

namespace Engine {

void Graphic::VisitFields(FieldVisitor& visit) {
    visit.Field("color", color);
    visit.Field("raycastTarget", raycastTarget);
    Super::VisitFields(visit);
}

}  // namespace Engine
