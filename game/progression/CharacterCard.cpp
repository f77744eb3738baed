/*
 * Fills one store card from a character entry and handles its button. `SetUp` copies the entry,
 * writes the texts and picture and attaches the press handler; `ShowStatus` then gathers the
 * current facts for the status display. A press selects an owned character or tries to buy it, and
 * a successful purchase also selects it. Afterwards the store refreshes the status of its cards,
 * since coins and selection concern more than the one pressed.
 */
#include "game/progression/CharacterCard.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundManager.h"
#include "game/progression/MainMenuManager.h"
#include "game/progression/StoreManager.h"

void CharacterCard::SetUp(StoreManager* characterData, int index) {
    StoreManager* store = characterData;
    if (!store || index < 0 || index >= static_cast<int>(store->_CharacterData.size())) {
        Engine::Debug::LogError(fmt::format("Invalid character data or index: {}", index));
        return;
    }
    // This is a copy, so later changes to the store's entry do not reach the card by themselves.
    kept = store->_CharacterData[static_cast<std::size_t>(index)];
    keptIndex = index;
    keptStore = Engine::Handle<StoreManager>(store);
    // Leaving here skips the button handler and does not set `configured`, so a card never set up
    // before shows no status.
    if (!kept.Ch_Sprite || !kept.Ch_Look_Sprite) {
        Engine::Debug::LogWarning(fmt::format("Character {} has null sprites! Skipping setup.", index));
        return;
    }
    Engine::Text* price = priceText.Get();
    if (price) price->SetText(kept.is_Puy ? std::string("Select") : std::to_string(kept.price));
    if (Engine::Text* health = healthtext.Get()) health->SetText(std::to_string(kept.PlayerHealth));
    Engine::Button* button = btn_Select.Get();
    if (Engine::Image* image = CharacterImage.Get()) {
        MainMenuManager* menu = MainMenuManager::instance();
        const bool locked = menu && menu->getPlayerLevel() < kept.LevelToOpen;
        // The lock overrides the text written above, even for an owned character: at level 3 with
        // `LevelToOpen` 5 the card reads "LV 5" and cannot be pressed.
        if (locked) {
            image->SetSprite(kept.Ch_Look_Sprite);
            if (price) price->SetText(fmt::format("LV {}", kept.LevelToOpen));
            if (button) button->SetInteractable(false);
        } else {
            image->SetSprite(kept.Ch_Sprite);
        }
    }
    if (button) {
        // Clearing first keeps a repeated `SetUp` from making one press act twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnPressed(); });
    }
    configured = true;
    ShowStatus();
}

void CharacterCard::ShowStatus() {
    if (!configured) return;
    MainMenuManager* menu = MainMenuManager::instance();
    const StoreManager* store = keptStore.Get();
    StoreCardStatus::Facts facts;
    facts.name = store ? store->GetCharacterName(keptIndex) : std::string();
    // As the set-up decides it: a card without a picture is never shown locked.
    facts.locked = CharacterImage.Get() && menu && menu->LevelPlayer < kept.LevelToOpen;
    facts.unlockLevel = kept.LevelToOpen;
    facts.owned = kept.is_Puy;
    facts.selected = store && store->CharacterIndexSelect == keptIndex;
    facts.price = kept.price;
    facts.coins = menu ? menu->MonyPlayer : 0;
    status.Show(facts, priceText.Get());
}

void CharacterCard::OnPressed() {
    if (kept.is_Puy) {
        Select(keptIndex, keptStore.Get());
    } else {
        Bey(keptStore.Get(), keptIndex);
    }
    // A purchase changes the coins every card compares with, a selection the card in use.
    if (StoreManager* store = keptStore.Get()) store->ShowCardStatus();
    // The sound plays whatever the outcome, including a purchase refused for lack of coins.
    Ob_Lark::SoundManager::instance().PlayeWithIndex(1);
}

void CharacterCard::Bey(StoreManager* storeManager, int index) {
    if (!storeManager || index < 0 || index >= static_cast<int>(storeManager->_CharacterData.size())) {
        Engine::Debug::LogError(fmt::format("Invalid store manager or index: {}", index));
        return;
    }
    CharacterData& entry = storeManager->_CharacterData[static_cast<std::size_t>(index)];
    MainMenuManager* menu = MainMenuManager::instance();
    // Refused before anything changes. An exact amount is enough: 500 coins buy a price of 500 and
    // leave 0.
    if (!menu || menu->MonyPlayer < entry.price) return;
    menu->MonyPlayer -= entry.price;
    menu->textUpdate();
    if (Engine::Text* price = priceText.Get()) price->SetText("Select");
    entry.is_Puy = true;
    // Both copies must change: the store's entry holds the ownership for later set-ups, while
    // `kept` decides the next press, which would otherwise charge again.
    kept.is_Puy = true;
    Select(index, storeManager);
}

void CharacterCard::Select(int index, StoreManager* storeManager) {
    if (storeManager) storeManager->unActiveCharacters(index);
}

Engine::Button* CharacterCard::GetSelectButton() const {
    return btn_Select.Get();
}

void CharacterCard::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("priceText", priceText);
    visit.Field("healthtext", healthtext);
    visit.Field("CharacterImage", CharacterImage);
    visit.Field("btn_Select", btn_Select);
    status.VisitFields(visit);
    Super::VisitFields(visit);
}
