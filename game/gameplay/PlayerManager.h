#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class ParticleEffect;
}

class HealthManager;

/// Ties the player's character to the level: its health running out raises the game-over panel,
/// and the coins, health pickups and exit door it touches are booked with the level's
/// `GameManager`.
class PlayerManager final : public Engine::Component {
    ENGINE_OBJECT(PlayerManager, Engine::Component)

public:
    /// Gives the character its full health again (the game-over panel's revive).
    void RestartPlayer();

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Full health, given at start, by a health pickup and on revival.
    float PlayerHealth = 100.0f;
    Engine::Handle<HealthManager> healthManager;
    /// Played when a health pickup is taken.
    Engine::Handle<Engine::ParticleEffect> gethealthFx;

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

private:
    Engine::EventToken deathToken = 0;  // run-time
};
