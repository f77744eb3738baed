/*
 * Evaluates and describes the concrete key queries, which test flags, numbers, distances to a
 * point, live transforms and text. Number and distance queries supply `CompareNumber`, which the
 * inherited `Result` calls with the configured comparer, while the others override `Result`
 * themselves. Each `VisitFields` visits the fields of its own class and then hands over to its
 * base, and each description is empty for a null key.
 */
#include "blackboard/KeyQueries.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/MathText.h"

namespace Valmora::Ostrel {

namespace {

// Gives the capitalised words used in descriptions; fmt would print a bool as `true` or `false`.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// ---- BoolQuery ------------------------------------------------------------------------------

std::string BoolQuery::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("{} is {}", key->GetName(), BoolText(comparer));
}

// Here `comparer` is the expected flag itself, a bool, not an enum as in the other queries that
// visit a field of this name.
void BoolQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("comparer", comparer);
    Super::VisitFields(visit);
}

// ---- IntQuery, FloatQuery -------------------------------------------------------------------

std::string IntQuery::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("{} is {} {}", key->GetName(), ComparerName(comparer), value);
}

// `comparer` is missing here because `NumberQuery::VisitFields`, reached through `Super`, visits
// it; adding it here would visit it twice.
void IntQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

std::string FloatQuery::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("{} is {} {}", key->GetName(), ComparerName(comparer), Engine::FloatToString(value));
}

void FloatQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    Super::VisitFields(visit);
}

// ---- distances ------------------------------------------------------------------------------

// The distance is summed term by term in floats and compared exactly: a designer who asks for
// "exactly 5" gets it for (3, 4) and (0, 0), and the result is the same on every build.

bool Vector2Query::CompareNumber(const Vector2Key& key, NumberComparer numberComparer) const {
    const Engine::Vector2& point = key.GetValue();
    const float dx = point.x - vector.x;
    const float dy = point.y - vector.y;
    // The root keeps the distance in the same unit as the threshold. For a key at (4, 6) and
    // `vector` (1, 2), the differences are 3 and 4, so the distance is 5 and a threshold of 5
    // satisfies `IsEqualTo`.
    const float distance = std::sqrt(dx * dx + dy * dy);
    return CompareNumbers(distance, numberComparer, distanceThreshold);
}

std::string Vector2Query::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("Distance between {} and {} {} then {}", key->GetName(), Engine::ToString(vector),
                       ComparerName(comparer), Engine::FloatToString(distanceThreshold));
}

void Vector2Query::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("vector", vector);
    visit.Field("distanceThreshold", distanceThreshold);
    Super::VisitFields(visit);
}

bool VectorQuery::CompareNumber(const Vector3Key& key, NumberComparer numberComparer) const {
    const Engine::Vector3& point = key.GetValue();
    const float dx = point.x - vector.x;
    const float dy = point.y - vector.y;
    const float dz = point.z - vector.z;
    // Differences of 2, 3 and 6 sum to 49 when squared, which gives a distance of 7.
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return CompareNumbers(distance, numberComparer, distanceThreshold);
}

std::string VectorQuery::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("Distance between {} and {} {} then {}", key->GetName(), Engine::ToString(vector),
                       ComparerName(comparer), Engine::FloatToString(distanceThreshold));
}

void VectorQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("vector", vector);
    visit.Field("distanceThreshold", distanceThreshold);
    Super::VisitFields(visit);
}

// ---- TransformQuery -------------------------------------------------------------------------

bool TransformQuery::Result(const TransformKey& key) const {
    // `Get()` is null both for an empty reference and for a destroyed object: a target that
    // died is no longer set.
    const bool set = key.GetValue().Get() != nullptr;
    switch (comparer) {
        case ObjectComparer::IsSet:
            return set;
        case ObjectComparer::IsNotSet:
            return !set;
    }
    // Reached only when `comparer` is neither case above; the query then fails for set and unset
    // keys alike.
    return false;
}

std::string TransformQuery::GetDescription(const Key* key) const {
    if (!key) return {};
    return fmt::format("{} is {}", key->GetName(), ComparerName(comparer));
}

void TransformQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("comparer", comparer);
    Super::VisitFields(visit);
}

// ---- StringQuery ----------------------------------------------------------------------------

StringQuery::StringQuery(StringComparer stringComparer, const std::optional<std::string>& text)
    : comparer(stringComparer), value(text.value_or(std::string())), hasValue(text.has_value()) {}

bool StringQuery::Result(const StringKey& key) const {
    // Whether the key has text is asked separately, because the string alone cannot tell none from
    // a present empty text.
    const bool keyHasText = key.HasValue();
    const std::string& text = key.GetValue();
    switch (comparer) {
        case StringComparer::IsEqualTo:
        case StringComparer::IsNotEqualTo: {
            // Both sides must agree on having text, and the characters are compared only when both
            // do. None against none is equal, while none against a present empty text is not,
            // although both strings are empty.
            const bool equal = keyHasText == HasValue() && (!keyHasText || text == value);
            return comparer == StringComparer::IsEqualTo ? equal : !equal;
        }
        case StringComparer::Contains:
        case StringComparer::NotContains: {
            // A none `value` is the field a designer left blank: it looks for the empty text, which
            // every present text contains. A key holding none has no text to search.
            const bool contains = keyHasText && text.find(value) != std::string::npos;
            // A key holding none therefore satisfies `NotContains` whatever `value` is.
            return comparer == StringComparer::Contains ? contains : !contains;
        }
    }
    return false;
}

std::string StringQuery::GetDescription(const Key* key) const {
    if (!key) return {};
    // A none `value` and a present empty text read the same here, as a pair of empty quotes.
    return fmt::format("{} is {} \"{}\"", key->GetName(), ComparerName(comparer), value);
}

// The stored flag is visited, not the result of `HasValue()`. A non-empty "value" counts as text
// even when the flag is false, so the flag matters only for the empty text.
void StringQuery::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("comparer", comparer);
    visit.Field("value", value);
    visit.Field("hasValue", hasValue);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
