/*
 * Turns a card's facts into what the player sees beside the price. `Show` writes the parts and
 * leaves the decisions to `NoteFor` and `Unaffordable`, which depend on nothing but the facts. The
 * note and the colours share one affordability test, so they agree.
 */
#include "game/progression/StoreCardStatus.h"

#include <fmt/format.h>

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool StoreCardStatus::Unaffordable(const Facts& facts) {
    // A price equal to the coins is affordable: 100 against 100 is false, 100 against 99 is true.
    return !facts.locked && !facts.owned && facts.price > facts.coins;
}

std::string StoreCardStatus::NoteFor(const Facts& facts) {
    // The order matters: a locked item shows its level even when selected or owned, and a selected
    // one says "In use" rather than "Owned".
    if (facts.locked) return fmt::format("Unlocks at level {}", facts.unlockLevel);
    if (facts.selected) return "In use";
    if (facts.owned) return "Owned";
    if (Unaffordable(facts)) {
        // With a price of 100 and 70 coins this reads "Need 30 more"; the test above keeps the
        // number positive.
        return fmt::format("Need {} more", facts.price - facts.coins);
    }
    return {};
}

void StoreCardStatus::Show(const Facts& facts, Engine::Text* price) const {
    if (Engine::Text* name = NameText.Get()) name->SetText(facts.name);
    if (Engine::GameObject* mark = SelectedMark.Get()) mark->SetActive(facts.selected && !facts.locked);
    if (Engine::Text* note = NoteText.Get()) note->SetText(NoteFor(facts));
    const bool tooDear = Unaffordable(facts);
    if (price) price->SetColor(tooDear ? tooDearColor : priceColor);
    if (Engine::Image* background = PriceBackground.Get())
        background->SetColor(tooDear ? tooDearBackgroundColor : priceBackgroundColor);
}

void StoreCardStatus::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("NameText", NameText);
    visit.Field("SelectedMark", SelectedMark);
    visit.Field("NoteText", NoteText);
    visit.Field("PriceBackground", PriceBackground);
    visit.Field("priceColor", priceColor);
    visit.Field("tooDearColor", tooDearColor);
    visit.Field("priceBackgroundColor", priceBackgroundColor);
    visit.Field("tooDearBackgroundColor", tooDearBackgroundColor);
}
