/*
 * Decides whether two blackboard keys hold equal values and turns the answer into a branch
 * condition. Initialization hooks both keys to the value-change forwarder; each evaluation then
 * checks that the keys exist and share a value type before KeyValuesEqual tries one stored type
 * after another. The Equal overloads fix what equality means for each type.
 */
#include "nodes/decorators/CompareBlackboardKeysDecorator.h"

#include <cmath>
#include <cstdint>

#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

namespace {

// IEEE comparison makes NaN unequal to itself, so two NaNs need their own test; +0 and -0 already
// match through ==.
[[nodiscard]] bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// The value of `key` if it stores a `T`.
template <class T>
[[nodiscard]] const TypedKey<T>* As(const Key& key) {
    return dynamic_cast<const TypedKey<T>*>(&key);
}

// Overload resolution prefers the non-template versions below for their exact types. The float one
// must stay declared before TryCompare: float has no namespace for argument-dependent lookup, so a
// later overload would be missed and NaN would compare unequal here.
template <class T>
[[nodiscard]] bool Equal(const T& a, const T& b) {
    return a == b;
}
[[nodiscard]] bool Equal(const float& a, const float& b) {
    return SameFloat(a, b);
}
// Vectors are compared exactly here, not by the engine's approximate `==`.
[[nodiscard]] bool Equal(const Engine::Vector2& a, const Engine::Vector2& b) {
    return a.x == b.x && a.y == b.y;
}
[[nodiscard]] bool Equal(const Engine::Vector3& a, const Engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Compares components, not orientations: (0, 0, 0, 1) and (0, 0, 0, -1) describe the same rotation
// but are unequal here.
[[nodiscard]] bool Equal(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z) && SameFloat(a.w, b.w);
}
// Two handles that both resolve to null are equal.
[[nodiscard]] bool Equal(const Engine::Handle<Engine::Transform>& a,
                         const Engine::Handle<Engine::Transform>& b) {
    return a.Get() == b.Get();
}

// The return value tells whether `a` stores a `T`, not whether the values match; `equal` is
// written only in that case, and becomes false when `b` stores something else.
template <class T>
[[nodiscard]] bool TryCompare(const Key& a, const Key& b, bool& equal) {
    const TypedKey<T>* left = As<T>(a);
    if (!left) return false;
    const TypedKey<T>* right = As<T>(b);
    equal = right && Equal(left->GetValue(), right->GetValue());
    return true;
}

}  // namespace

bool KeyValuesEqual(const Key& a, const Key& b) {
    if (a.GetValueType() != b.GetValueType()) return false;
    // None is a text state of its own: it equals only none, and never the empty text.
    if (a.IsA<StringKey>() || b.IsA<StringKey>()) {
        const auto* left = dynamic_cast<const StringKey*>(&a);
        const auto* right = dynamic_cast<const StringKey*>(&b);
        if (left && right) {
            // With at least one side none, matching flags mean both are none; none against "abc"
            // gives false == true, hence false.
            if (!left->HasValue() || !right->HasValue()) return left->HasValue() == right->HasValue();
            return left->GetValue() == right->GetValue();
        }
    }
    bool equal = false;
    // The chain stops at the first type `a` stores, even if the values differ, so `equal` holds
    // that type's answer.
    if (TryCompare<bool>(a, b, equal) || TryCompare<std::int32_t>(a, b, equal) ||
        TryCompare<std::int64_t>(a, b, equal) || TryCompare<std::int16_t>(a, b, equal) ||
        TryCompare<float>(a, b, equal) || TryCompare<std::string>(a, b, equal) ||
        TryCompare<Engine::Vector2>(a, b, equal) || TryCompare<Engine::Vector3>(a, b, equal) ||
        TryCompare<Engine::Quaternion>(a, b, equal) ||
        TryCompare<Engine::Handle<Engine::Transform>>(a, b, equal)) {
        return equal;
    }
    // A stored type absent from the chain ends up here and is unequal even to itself, so
    // supporting another type means adding it above.
    return false;
}

CompareBlackboardKeysDecorator::~CompareBlackboardKeysDecorator() = default;

void CompareBlackboardKeysDecorator::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("compareOperator", compareOperator);
    visit.Field("keyA", keyA, Engine::kFieldNonLocal);
    visit.Field("keyB", keyB, Engine::kFieldNonLocal);
    Super::VisitFields(visit);
}

void CompareBlackboardKeysDecorator::OnInitialize() {
    Super::OnInitialize();
    if (!keyA || !keyB) return;
    // The setters only store a pointer, so both keys must be in place before initialization for
    // their changes to be watched.
    valueChange.Watch(keyA, keyB);
}

bool CompareBlackboardKeysDecorator::CalculateResult() {
    if (!keyA || !keyB) return false;
    // Keys of different types are unequal for either operator: there is nothing to compare.
    if (keyA->GetValueType() != keyB->GetValueType()) return false;
    // The type test above cannot be left to this call: its false for mismatched types would become
    // true under IsNotEqualTo.
    const bool equal = KeyValuesEqual(*keyA, *keyB);
    return compareOperator == Operator::IsNotEqualTo ? !equal : equal;
}

std::string CompareBlackboardKeysDecorator::GetDescription() const {
    std::string text = Super::GetDescription();
    if (!keyA || !keyB) return text;
    if (!text.empty()) text += '\n';
    text += "Compare Blackboard Keys:\n" + keyA->GetName() + " and " + keyB->GetName() + "\ncontain ";
    text += compareOperator == Operator::IsNotEqualTo ? "NOT EQUAL" : "EQUAL";
    return text + " values";
}

}  // namespace Valmora::Ostrel::Nodes
