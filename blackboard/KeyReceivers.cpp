/*
 * Implements the text and the persisted fields of the concrete receivers, plus the string
 * receiver's handling of "none". A description combines the configured value with the name of the
 * key passed in, and never changes either. Each `VisitFields` hands over the receiver's own state
 * first and then lets the base class add its fields.
 */
#include "blackboard/KeyReceivers.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/MathText.h"

namespace Valmora::Ostrel {

std::string BoolReceiver::GetDescription(const Key* key) const {
    if (!key) return {};
    // The words are chosen by hand because fmt would print a bool as lowercase "true" or "false".
    return fmt::format("Set {} to {}", value ? "True" : "False", key->GetName());
}

void BoolReceiver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

std::string IntReceiver::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("Set {} to {}", value, key->GetName());
}

void IntReceiver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

std::string FloatReceiver::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("Set {} to {}", Engine::FloatToString(value), key->GetName());
}

void FloatReceiver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

std::string VectorReceiver::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("Set {} to {}", Engine::ToString(value), key->GetName());
}

void VectorReceiver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

std::string TransformReceiver::GetDescription(const Key* key) const {
    if (!key) return {};
    // The handle gives null for an unset or destroyed object, so it is resolved once and tested
    // before the name is read.
    const Engine::Transform* transform = value.Get();
    return fmt::format("Set {} to {}", transform ? transform->GetObjectName() : std::string("Null"),
                       key->GetName());
}

void TransformReceiver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

// None becomes an empty text with the flag off, while a given empty text keeps the flag on; the
// flag alone separates them.
StringReceiver::StringReceiver(const std::optional<std::string>& initial)
    : value(initial.value_or(std::string())), hasValue(initial.has_value()) {}

// Text "Go" is written even if `hasValue` is false, since non-empty text counts as a value. Empty
// text is written as text only with the flag set; otherwise the key is set to none.
void StringReceiver::Apply(StringKey& key) const {
    if (HasValue()) {
        key.SetValue(value);
    } else {
        key.SetValue(std::nullopt);
    }
}

std::string StringReceiver::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("Set \"{}\" to {}", value, key->GetName());
}

void StringReceiver::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    visit.Field("hasValue", hasValue);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
