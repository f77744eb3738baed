/*
 * Checks whether a key suits the part that uses it and words the resulting errors.
 * `DescribeKeyMisfit` reports a problem as text without throwing, whereas
 * `ThrowKeyMismatchWithContext` turns an error already caught into one that names the owner, field
 * and key.
 */
#include "blackboard/KeyUse.h"

#include "blackboard/KeyTypeMismatchError.h"
#include "engine/core/Type.h"

namespace Valmora::Ostrel {

namespace {

// A null requirement is skipped, so a use with neither a class nor a value type accepts any key.
[[nodiscard]] bool Fits(const KeyUse& use, const Key& key) {
    if (use.keyClass && !key.GetType().IsSubclassOf(*use.keyClass)) return false;
    if (use.valueType && key.GetValueType() != *use.valueType) return false;
    return true;
}

/// The registered concrete key classes the part of `use` would take, by name.
[[nodiscard]] std::string FittingKeyClasses(const KeyUse& use) {
    std::string list;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::DerivedFrom(Key::StaticType())) {
        if (!type->CanCreate()) continue;
        // `Fits` needs a live key to ask for its value type, so a temporary instance of each
        // creatable class is tested and then dropped.
        const std::shared_ptr<Key> sample = type->Create<Key>();
        if (!sample || !Fits(use, *sample)) continue;
        if (!list.empty()) list += ", ";
        list += type->Name();
    }
    return list.empty() ? std::string("none is registered") : list;
}

}  // namespace

std::string DescribeKeyMisfit(const KeyUse& use, const Engine::Object& owner) {
    if (!use.key || !use.user || Fits(use, *use.key)) return {};
    return "the key \"" + use.key->GetName() + "\" is a " + use.key->GetType().Name() + ", which the " +
           use.user->GetType().Name() + " in \"" + std::string(use.userField) + "\" of this " +
           owner.GetType().Name() + " cannot use (key classes that fit: " + FittingKeyClasses(use) + ")";
}

// The prefix grows piece by piece, for example: PatrolNode "Guard", field "target", key "Ammo"
// (IntKey): followed by the original message. An empty owner name is left out, and the thrown type
// stays `KeyTypeMismatchError`, so handlers for it still match.
void ThrowKeyMismatchWithContext(const Engine::Object& owner, std::string_view ownerName,
                                 std::string_view keyField, const Key* key, const std::exception& error) {
    std::string context = owner.GetType().Name();
    if (!ownerName.empty()) context += " \"" + std::string(ownerName) + "\"";
    context += ", field \"" + std::string(keyField) + "\"";
    context +=
        key ? ", key \"" + key->GetName() + "\" (" + key->GetType().Name() + ")" : std::string(", no key");
    throw KeyTypeMismatchError(context + ": " + error.what());
}

}  // namespace Valmora::Ostrel
