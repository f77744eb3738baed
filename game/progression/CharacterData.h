#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Field.h"
#include "engine/ui/Sprite.h"

/// One entry of the character store's catalogue, copied by value. Its fields are written to the
/// catalogue file in this order.
struct CharacterData {
    /// Coins needed to buy (kept after buying).
    std::int32_t price = 0;
    /// The health shown on the store card.
    std::int32_t PlayerHealth = 0;
    /// The card's picture while the character is unlocked.
    std::shared_ptr<Engine::Sprite> Ch_Sprite;
    /// The card's picture while the character is locked by level.
    std::shared_ptr<Engine::Sprite> Ch_Look_Sprite;
    /// Player level from which the character can be bought.
    std::int32_t LevelToOpen = 0;
    /// Bought.
    bool is_Puy = false;

    void VisitFields(Engine::FieldVisitor& visit) {
        visit.Field("price", price);
        visit.Field("PlayerHealth", PlayerHealth);
        visit.Field("Ch_Sprite", Ch_Sprite);
        visit.Field("Ch_Look_Sprite", Ch_Look_Sprite);
        visit.Field("LevelToOpen", LevelToOpen);
        visit.Field("is_Puy", is_Puy);
    }
};
