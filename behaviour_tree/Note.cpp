/*
 * Reports the note's own four fields to a visitor first, then those of the base class.
 */
#include "behaviour_tree/Note.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel {

Note::Note() = default;
Note::~Note() = default;

void Note::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("position", position);
    visit.Field("size", size);
    visit.Field("title", title);
    visit.Field("contents", contents);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
