/*
 * Hands the damage value to a field visitor, ahead of inherited fields.
 */
#include "game/gameplay/DamageWeapon.h"

#include "engine/core/Field.h"

void DamageWeapon::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("Damage", Damage);
    Super::VisitFields(visit);
}
