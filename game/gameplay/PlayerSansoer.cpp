/*
 * Turns trigger contacts into enemy events, passing both callbacks through one filter so that
 * entering and leaving obey the same conditions.
 */
#include "game/gameplay/PlayerSansoer.h"

#include "engine/core/Field.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/EnemyAI.h"

void PlayerSansoer::OnTriggerEnter(Engine::Collider& other) {
    Report(EnterEnemy, other);
}

void PlayerSansoer::OnTriggerExit(Engine::Collider& other) {
    Report(ExitEnemy, other);
}

void PlayerSansoer::Report(const Engine::Event<EnemyAI*>& event, Engine::Collider& other) const {
    // The listener test comes before the component lookup, so a contact nobody listens for costs
    // no search.
    if (!other.CompareTag("Enemy") || !CanGetEnemys || event.Empty()) return;
    event.Raise(other.GetGameObject().GetComponent<EnemyAI>());
}

void PlayerSansoer::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("CanGetEnemys", CanGetEnemys);
    Super::VisitFields(visit);
}
