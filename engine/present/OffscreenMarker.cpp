/*
 * Keeps the shared list of enabled markers in step with each component's life, for whoever draws
 * the arrows to read.
 */
#include "engine/present/OffscreenMarker.h"

#include "engine/core/Field.h"
#include "engine/ui/ActiveList.h"

namespace Engine {

// Removes the marker here as well as in OnDisable, so the list cannot keep a pointer to a
// destroyed marker.
OffscreenMarker::~OffscreenMarker() {
    ActiveList<OffscreenMarker>::Remove(this);
}

void OffscreenMarker::OnEnable() {
    ActiveList<OffscreenMarker>::Add(this);
}

void OffscreenMarker::OnDisable() {
    ActiveList<OffscreenMarker>::Remove(this);
}

const std::vector<OffscreenMarker*>& OffscreenMarker::GetActiveMarkers() {
    return ActiveList<OffscreenMarker>::Get();
}

void OffscreenMarker::VisitFields(FieldVisitor& visit) {
    visit.Field("color", color);
    visit.Field("size", size);
    visit.Field("margin", margin);
    Super::VisitFields(visit);
}

}  // namespace Engine
