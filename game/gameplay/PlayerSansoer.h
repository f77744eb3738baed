#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class EnemyAI;

/// The player's sensing range: a trigger volume on a child of the character that reports enemies
/// (colliders tagged "Enemy") entering and leaving it. The enemy handed to the events is the
/// `EnemyAI` of the collider's object, or null when it has none.
class PlayerSansoer final : public Engine::Component {
    ENGINE_OBJECT(PlayerSansoer, Engine::Component)

public:
    Engine::Event<EnemyAI*> EnterEnemy;
    Engine::Event<EnemyAI*> ExitEnemy;
    /// When false the volume reports nothing; enemies already reported stay with the listener.
    bool CanGetEnemys = true;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Report(const Engine::Event<EnemyAI*>& event, Engine::Collider& other) const;
};
