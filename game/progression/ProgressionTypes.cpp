/*
 * Makes the menu, store and card classes known to the engine's type registry and ties message
 * names to their methods. A message arrives as a name, a target object and an optional value; a
 * small lambda casts the target to its class and makes the call. The two store-opening messages
 * also pass on a text label taken from the value.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/Type.h"
#include "engine/core/Value.h"
#include "engine/ui/Text.h"
#include "game/progression/CharacterCard.h"
#include "game/progression/MainMenuManager.h"
#include "game/progression/MusicSwitch.h"
#include "game/progression/SaveNotice.h"
#include "game/progression/StoreManager.h"
#include "game/progression/WeaponCard.h"

namespace {

// A missing argument and one that holds something other than a text both give null, so the
// store-opening methods must cope with null.
Engine::Text* TextArgument(const Engine::Value* argument) {
    Engine::Text* text = nullptr;
    if (argument && argument->TryCastTo(text)) return text;
    return nullptr;
}

// The method is a template argument, so the lambda captures nothing. Its cast is unchecked and
// relies on the message being added to the type of `MainMenuManager` itself.
template <void (MainMenuManager::*Method)()>
void AddMenuMessage(const char* name) {
    MainMenuManager::StaticType().AddMessage(name, [](Engine::Object& target, const Engine::Value*) {
        (static_cast<MainMenuManager&>(target).*Method)();
    });
}

}  // namespace

void RegisterProgressionTypes() {
    Engine::TypeRegistry::Register<MainMenuManager>();
    Engine::TypeRegistry::Register<StoreManager>();
    Engine::TypeRegistry::Register<WeaponCard>();
    Engine::TypeRegistry::Register<CharacterCard>();
    Engine::TypeRegistry::Register<MusicSwitch>();
    Engine::TypeRegistry::Register<SaveNotice>();

    // Guards only the messages: the type registrations above run again on every call.
    static bool messagesAdded = false;
    if (messagesAdded) return;
    messagesAdded = true;
    // The menu's buttons reach these by name from the scene file; no code calls them.
    MainMenuManager::StaticType().AddMessage(
        "openWeaponStore", [](Engine::Object& target, const Engine::Value* argument) {
            static_cast<MainMenuManager&>(target).openWeaponStore(TextArgument(argument));
        });
    MainMenuManager::StaticType().AddMessage(
        "openCharacterStore", [](Engine::Object& target, const Engine::Value* argument) {
            static_cast<MainMenuManager&>(target).openCharacterStore(TextArgument(argument));
        });
    AddMenuMessage<&MainMenuManager::StartGame>("StartGame");
    AddMenuMessage<&MainMenuManager::OpenSettings>("OpenSettings");
    AddMenuMessage<&MainMenuManager::MusicControlle>("MusicControlle");
    AddMenuMessage<&MainMenuManager::QuitGame>("QuitGame");
    StoreManager::StaticType().AddMessage("ResetCorruptedData",
                                          [](Engine::Object& target, const Engine::Value*) {
                                              static_cast<StoreManager&>(target).ResetCorruptedData();
                                          });
}
