#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/progression/CharacterData.h"
#include "game/progression/StoreCardStatus.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
class StoreManager;

/// A card of the character store: the character's picture, its price (or "Select" once owned,
/// "LV n" while locked), its health, and one button that buys or selects the character.
class CharacterCard final : public Engine::Component {
    ENGINE_OBJECT(CharacterCard, Engine::Component)

public:
    /// Binds the card to catalogue entry `index` of the store (the first argument is the store).
    void SetUp(StoreManager* characterData, int index);
    /// Shows character `index` through the store (stores and saves the selection).
    void Select(int index, StoreManager* storeManager);
    /// Buys character `index` when the menu's coins suffice (the price stays), then selects it.
    void Bey(StoreManager* storeManager, int index);

    /// Shows the character's name, whether it is in use, affordable or locked (see
    /// `StoreCardStatus`), from the kept entry, the store's selection and the menu's coins.
    void ShowStatus();

    [[nodiscard]] Engine::Button* GetSelectButton() const;
    /// The catalogue entry the card was bound to, or -1 before `SetUp`.
    [[nodiscard]] int GetCharacterIndex() const { return keptIndex; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    void OnPressed();

    Engine::Handle<Engine::Text> priceText;
    Engine::Handle<Engine::Text> healthtext;
    Engine::Handle<Engine::Image> CharacterImage;
    Engine::Handle<Engine::Button> btn_Select;
    // What the press handler works on, kept at set-up.
    CharacterData kept;
    int keptIndex = -1;
    Engine::Handle<StoreManager> keptStore;
    bool configured = false;  // set up with pictures: the card shows its entry
    StoreCardStatus status;
};
