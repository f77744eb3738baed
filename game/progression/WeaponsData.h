#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Field.h"
#include "engine/ui/Sprite.h"

/// One entry of the weapon store's catalogue, copied by value. Its fields are written to the
/// catalogue file in this order.
struct WeaponsData {
    /// Coins needed to buy; 0 once bought.
    std::int32_t price = 0;
    /// The damage shown on the store card.
    std::int32_t WeaponDamage = 0;
    /// The card's picture while the weapon is unlocked.
    std::shared_ptr<Engine::Sprite> weapon_Sprite;
    /// The card's picture while the weapon is locked by level.
    std::shared_ptr<Engine::Sprite> Unlook_Sprite;
    /// Player level from which the weapon can be bought.
    std::int32_t LevelToOpen = 0;
    /// Bought.
    bool is_Puy = false;
    /// Set with `is_Puy` on a purchase; every selection clears it on the whole catalogue.
    bool is_select = false;

    void VisitFields(Engine::FieldVisitor& visit) {
        visit.Field("price", price);
        visit.Field("WeaponDamage", WeaponDamage);
        visit.Field("weapon_Sprite", weapon_Sprite);
        visit.Field("Unlook_Sprite", Unlook_Sprite);
        visit.Field("LevelToOpen", LevelToOpen);
        visit.Field("is_Puy", is_Puy);
        visit.Field("is_select", is_select);
    }
};
