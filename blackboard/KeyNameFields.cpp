/*
 * Teaches the asset reader to accept a JSON string for a key field, by creating a key of the
 * field's class that carries the string as its name.
 */
#include "blackboard/KeyNameFields.h"

#include <memory>
#include <string>

#include "blackboard/Key.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

bool ReadKeyName(const Engine::FieldRef& field, std::uint32_t /*flags*/,
                 const Engine::AssetReader::json& value, const std::string& /*jsonPath*/,
                 std::shared_ptr<Engine::Object>& out) {
    // `type` is tested for null before the calls through it, and `out` stays untouched on refusal.
    if (field.kind != Engine::FieldKind::ObjectRef || !field.type || !value.is_string() ||
        !field.type->IsSubclassOf(Key::StaticType()) || !field.type->CanCreate()) {
        return false;
    }
    std::shared_ptr<Key> key = field.type->Create<Key>();
    key->SetName(value.get<std::string>());
    out = std::move(key);
    return true;
}

}  // namespace

void RegisterKeyNameFields() {
    // The static's initialiser runs once, so repeated calls add a single resolver.
    static const bool registered = [] {
        Engine::AssetReader::AddDefaultObjectResolver(&ReadKeyName);
        return true;
    }();
    (void)registered;
}

}  // namespace Valmora::Ostrel
