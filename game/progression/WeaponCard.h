#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/progression/StoreCardStatus.h"
#include "game/progression/WeaponsData.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
class StoreManager;

/// A card of the weapon store: the weapon's picture, its price or state ("Get", "Ready",
/// "LV n"), its damage, and one button that buys the weapon or, once owned, selects it.
class WeaponCard final : public Engine::Component {
    ENGINE_OBJECT(WeaponCard, Engine::Component)

public:
    /// Binds the card to catalogue entry `index` of `_storeManager` (keeping its own copy).
    void SetUp(StoreManager* _storeManager, int index);
    /// Shows the card's copy: locked or unlocked by the player's level, price or state, damage.
    void ConfigerWeaponCard();
    /// Writes the card's copy into the catalogue and selects the weapon (saving it).
    void SeletctWeapon();
    /// Buys the weapon when the menu's coins suffice, then selects it.
    void BuyWeapon();
    /// Shows the weapon's name, whether it is in use, affordable or locked (see
    /// `StoreCardStatus`), from the card's copy, the store's selection and the menu's coins.
    void ShowStatus();

    [[nodiscard]] const WeaponsData& GetWeaponsData() const { return weaponsData; }
    [[nodiscard]] int GetWeaponIndex() const { return weaponIndex; }
    [[nodiscard]] Engine::Button* GetGetButton() const;

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    void OnPressed();

    Engine::Handle<Engine::Image> WeaponImage;
    Engine::Handle<Engine::GameObject> Icon_Price;
    Engine::Handle<Engine::Text> PriceText;
    Engine::Handle<Engine::Text> DamageText;
    Engine::Handle<Engine::Button> GetButton;
    Engine::Handle<StoreManager> storeManager;
    WeaponsData weaponsData;
    int weaponIndex = 0;
    StoreCardStatus status;
};
