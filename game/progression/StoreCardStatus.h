#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"

namespace Engine {
class FieldVisitor;
class GameObject;
class Image;
class Text;
}  // namespace Engine

/// What a store card tells beside its price label: the item's name, whether it is the one in use
/// (a frame and a tick), whether the player can afford it (the price turns red, with how many
/// coins are missing) and, while locked, at which level it unlocks. Shared by the weapon and the
/// character cards; every part is optional on the card template.
///
/// It never touches the price label's text, which keeps the store's own words ("Get", "Ready",
/// "Select", "LV n" or the price): only its colour, and that of the button behind it.
struct StoreCardStatus {
    /// The facts the card shows, worked out by the card from its catalogue entry.
    struct Facts {
        std::string name;
        bool locked = false;
        int unlockLevel = 1;
        bool owned = false;
        bool selected = false;
        int price = 0;
        int coins = 0;
    };

    /// The note under the button for `facts` (empty when there is nothing to say).
    [[nodiscard]] static std::string NoteFor(const Facts& facts);
    /// Whether the price shows as too dear: an unlocked item not owned yet, dearer than the coins.
    [[nodiscard]] static bool Unaffordable(const Facts& facts);

    /// Shows `facts` on the card's parts; `price` is the card's price label.
    void Show(const Facts& facts, Engine::Text* price) const;
    /// The parts' fields, written on the card component itself.
    void VisitFields(Engine::FieldVisitor& visit);

    Engine::Handle<Engine::Text> NameText;
    Engine::Handle<Engine::GameObject> SelectedMark;
    Engine::Handle<Engine::Text> NoteText;
    /// The button's picture behind the price.
    Engine::Handle<Engine::Image> PriceBackground;
    Engine::Color priceColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color tooDearColor{1.0f, 0.85f, 0.82f, 1.0f};
    Engine::Color priceBackgroundColor{0.24f, 0.64f, 0.36f, 1.0f};
    Engine::Color tooDearBackgroundColor{0.45f, 0.23f, 0.23f, 1.0f};
};
