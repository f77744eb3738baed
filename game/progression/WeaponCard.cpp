/*
 * Paints one card of the weapon store and carries out its button press. SetUp copies a catalogue
 * entry into the card, then ConfigerWeaponCard draws that copy, hooks up the button and finishes
 * with ShowStatus. A press on an owned weapon selects it; otherwise it tries to buy, and a
 * purchase that goes through continues into SeletctWeapon. That step writes the copy back to the
 * store's catalogue, so a change made on the card stays local until then.
 */
#include "game/progression/WeaponCard.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundManager.h"
#include "game/progression/MainMenuManager.h"
#include "game/progression/StoreManager.h"

void WeaponCard::SetUp(StoreManager* _storeManager, int index) {
    storeManager = Engine::Handle<StoreManager>(_storeManager);
    const bool known =
        _storeManager && index >= 0 && index < static_cast<int>(_storeManager->weaponsData.size());
    // An entry the store does not have leaves the card without pictures: it only logs and stays
    // unconfigured, as an entry without pictures does.
    weaponsData = known ? _storeManager->weaponsData[static_cast<std::size_t>(index)] : WeaponsData{};
    // Kept even for an unknown index, so that the warning logged by ConfigerWeaponCard can name
    // it.
    weaponIndex = index;
    ConfigerWeaponCard();
}

void WeaponCard::ConfigerWeaponCard() {
    if (!weaponsData.weapon_Sprite || !weaponsData.Unlook_Sprite) {
        Engine::Debug::LogWarning(
            fmt::format("Weapon {} has null sprites! Skipping configuration.", weaponIndex));
        return;
    }
    MainMenuManager* menu = MainMenuManager::instance();
    // Reaching the level is enough: with LevelToOpen 5, level 5 unlocks and level 4 shows "LV 5".
    // Without a menu the card counts as locked.
    const bool unlocked = menu && menu->getPlayerLevel() >= weaponsData.LevelToOpen;
    Engine::Text* price = PriceText.Get();
    Engine::GameObject* coinIcon = Icon_Price.Get();
    Engine::Button* button = GetButton.Get();
    Engine::Image* image = WeaponImage.Get();
    if (unlocked) {
        if (price) price->SetText(std::to_string(weaponsData.price));
        if (image) {
            image->SetSprite(weaponsData.weapon_Sprite);
        } else {
            Engine::Debug::LogWarning(
                fmt::format("WeaponImage or weapon_Sprite is null for weapon {}", weaponIndex));
        }
        if (button) button->SetInteractable(true);
        // A price of 0 is what BuyWeapon leaves behind, so the number just written gives way to a
        // word and the coin icon goes. A price of 250 keeps "250" and the icon.
        if (weaponsData.price <= 0) {
            if (price) price->SetText(weaponsData.is_select ? "Ready" : "Get");
            if (coinIcon) coinIcon->SetActive(false);
        } else if (coinIcon) {
            coinIcon->SetActive(true);
        }
    } else {
        if (price) price->SetText(fmt::format("LV {}", weaponsData.LevelToOpen));
        if (coinIcon) coinIcon->SetActive(false);
        if (button) button->SetInteractable(false);
        if (image) {
            image->SetSprite(weaponsData.Unlook_Sprite);
        } else {
            Engine::Debug::LogWarning(
                fmt::format("WeaponImage or Unlook_Sprite is null for weapon {}", weaponIndex));
        }
    }
    if (Engine::Text* damage = DamageText.Get()) damage->SetText(std::to_string(weaponsData.WeaponDamage));
    if (button) {
        // This method runs again after each selection, so the old listener has to go first;
        // otherwise one press would call OnPressed several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnPressed(); });
    }
    // Comes last because it passes on the same price text that was written above.
    ShowStatus();
}

void WeaponCard::ShowStatus() {
    if (!weaponsData.weapon_Sprite || !weaponsData.Unlook_Sprite) return;
    MainMenuManager* menu = MainMenuManager::instance();
    const StoreManager* store = storeManager.Get();
    StoreCardStatus::Facts facts;
    facts.name = store ? store->GetWeaponName(weaponIndex) : std::string();
    // The same test as the card's lock, without reading the level again for every card.
    facts.locked = !menu || menu->LevelPlayer < weaponsData.LevelToOpen;
    facts.unlockLevel = weaponsData.LevelToOpen;
    facts.owned = weaponsData.is_Puy;
    facts.selected = store && store->WeaponIndexSelect == weaponIndex;
    facts.price = weaponsData.price;
    // Without a menu the facts read as locked with 0 coins; without a store the name is empty and
    // the weapon not selected.
    facts.coins = menu ? menu->MonyPlayer : 0;
    status.Show(facts, PriceText.Get());
}

void WeaponCard::OnPressed() {
    if (weaponsData.is_Puy) {
        SeletctWeapon();
    } else {
        BuyWeapon();
    }
    // A purchase changes the coins every card compares with, a selection the card in use.
    if (StoreManager* store = storeManager.Get()) store->ShowCardStatus();
    // Plays on every press, including one where the coins did not suffice.
    Ob_Lark::SoundManager::instance().PlayeWithIndex(1);
}

void WeaponCard::BuyWeapon() {
    MainMenuManager* menu = MainMenuManager::instance();
    // Coins equal to the price suffice. The level is not tested here; the card enforces it by
    // disabling its button.
    if (!menu || menu->MonyPlayer < weaponsData.price) return;
    menu->MonyPlayer -= weaponsData.price;
    menu->textUpdate();
    // The copy must be changed before SeletctWeapon stores it. With 300 coins and a price of 250,
    // 50 coins remain and the entry is saved as price 0 and bought.
    weaponsData.price = 0;
    weaponsData.is_Puy = true;
    weaponsData.is_select = true;
    SeletctWeapon();
}

void WeaponCard::SeletctWeapon() {
    StoreManager* store = storeManager.Get();
    if (!store) return;
    if (weaponIndex >= 0 && weaponIndex < static_cast<int>(store->weaponsData.size())) {
        // Written before SelectWeapon, which saves, so that a purchase is part of what gets saved.
        store->weaponsData[static_cast<std::size_t>(weaponIndex)] = weaponsData;
    }
    store->SelectWeapon(weaponIndex);
    ConfigerWeaponCard();
}

Engine::Button* WeaponCard::GetGetButton() const {
    return GetButton.Get();
}

// The store handle, the copied entry and the index are not visited: SetUp supplies them at run
// time.
void WeaponCard::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("WeaponImage", WeaponImage);
    visit.Field("Icon_Price", Icon_Price);
    visit.Field("PriceText", PriceText);
    visit.Field("DamageText", DamageText);
    visit.Field("GetButton", GetButton);
    status.VisitFields(visit);
    Super::VisitFields(visit);
}
