/*
 * Keeps contentVersion in step with the label: whatever could change how the text is drawn raises
 * it, so a number kept from an earlier draw tells whether to draw again.
 */
#include "engine/ui/Text.h"

#include "engine/core/Field.h"

namespace Engine {

void Text::SetText(std::string value) {
    // An equal value leaves the version alone, so setting an unchanged label every frame asks for
    // no redraw.
    if (value == text) return;
    text = std::move(value);
    ++contentVersion;
}

void Text::SetFont(std::string value) {
    if (value == font) return;
    font = std::move(value);
    ++contentVersion;
}

void Text::SetFontSize(int value) {
    if (value == fontSize) return;
    fontSize = value;
    ++contentVersion;
}

void Text::SetWrap(bool value) {
    if (value == wrap) return;
    wrap = value;
    ++contentVersion;
}

// Raises the version on each visit, even one that changes no field.
void Text::VisitFields(FieldVisitor& visit) {
    visit.Field("text", text);
    visit.Field("font", font);
    visit.Field("fontSize", fontSize);
    visit.Field("alignment", alignment);
    visit.Field("wrap", wrap);
    // Loading or copying may have changed the fields behind the setters' back.
    ++contentVersion;
    Super::VisitFields(visit);
}

}  // namespace Engine
