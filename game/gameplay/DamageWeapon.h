#pragma once

#include "engine/scene/Component.h"

/// The damage a projectile carries; its weapon writes it when the projectile is fired.
class DamageWeapon final : public Engine::Component {
    ENGINE_OBJECT(DamageWeapon, Engine::Component)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    int Damage = 10;
};
