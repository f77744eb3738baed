#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

/// Shows one of a character's weapon objects: one per entry of the weapon catalogue, in the same
/// order. At its start it shows the stored selection (`WeaponIndex`), or the first weapon when the
/// stored index has no weapon object.
class weaponSwap final : public Engine::Component {
    ENGINE_OBJECT(weaponSwap, Engine::Component)

public:
    /// Hides every weapon, then shows `weapons[index]`. An index without a weapon object shows
    /// none and logs a warning.
    void SetWeapon(int index);
    /// Hides every weapon.
    void UnActiveWeapon();

    [[nodiscard]] int GetWeaponIndex() const { return weaponIndex; }
    [[nodiscard]] const std::vector<Engine::Handle<Engine::GameObject>>& GetWeapons() const {
        return weapons;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Start() override;

private:
    std::vector<Engine::Handle<Engine::GameObject>> weapons;
    int weaponIndex = 0;
};
