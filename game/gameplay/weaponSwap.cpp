#include "game/gameplay/weaponSwap.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerMove.h"
#include "game/shared/SaveKeys.h"

void weaponSwap::Start() {
    // In a level the level's reader is used; the menu's previews have no level manager.
    const GameManager* level = GameManager::instance();
    weaponIndex = level ? level->ChackPlayerPrafs(SaveKeys::WeaponIndex, 0)
                        : Engine::PlayerPrefs::GetInt(SaveKeys::WeaponIndex, 0);
    // A stored index this character has no weapon for falls back to the first, as the store does.
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weapons.size())) weaponIndex = 0;
    SetWeapon(weaponIndex);
}

void weaponSwap::SetWeapon(int index) {
    UnActiveWeapon();
    weaponIndex = index;
    Engine::GameObject* weapon = index >= 0 && index < static_cast<int>(weapons.size())
                                     ? weapons[static_cast<std::size_t>(index)].Get()
                                     : nullptr;
    if (!weapon) {
        // A stored index from a larger catalogue must not take the character down with it.
        Engine::Debug::LogWarning(GetObjectName() + " has no weapon object for weapon " +
                                  std::to_string(index));
        return;
    }
    weapon->SetActive(true);
    // Movement and firing must use the weapon now shown, not the one found at the start.
    if (auto* mover = GetComponent<PlayerMove>()) mover->GetWeapon();
}

void weaponSwap::UnActiveWeapon() {
    for (const auto& weapon : weapons) {
        if (Engine::GameObject* object = weapon.Get()) object->SetActive(false);
    }
}

void weaponSwap::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("weapons", weapons);
    visit.Field("weaponIndex", weaponIndex);
    Super::VisitFields(visit);
}
