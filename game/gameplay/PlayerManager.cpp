/*
 * Handles what the player's character touches and what follows from its death. `Start` finds the
 * health component on the same object, fills it and subscribes to its `Death` event;
 * `OnTriggerEnter` then sorts contacts by tag into coins, door and health pickups. Level effects
 * go through the `GameManager` and are skipped when there is none, while sounds play regardless.
 */
#include "game/gameplay/PlayerManager.h"

#include "engine/core/Field.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/SoundManager.h"

namespace {

constexpr int kCoinSound = 0;
constexpr int kEventSound = 1;
// Every coin is worth two: booked into the stored total the moment it is picked up.
constexpr int kCoinValue = 2;

}  // namespace

void PlayerManager::Start() {
    HealthManager* health = GetComponent<HealthManager>();
    // Without a health component the character neither dies nor heals through this one.
    if (!health) return;
    healthManager = Engine::Handle<HealthManager>(health);
    // Sets the current health only: `MaxHealth`, which scales the slider, keeps its own value.
    health->SetHealth(PlayerHealth);
    // `Death` is raised again by each further hit at or below zero, so this can run more than once
    // for one defeat.
    deathToken = health->Death.Subscribe([] {
        if (GameManager* level = GameManager::instance()) level->GameOver();
        Ob_Lark::SoundManager::instance().PlayeWithIndex(kEventSound);
    });
}

void PlayerManager::OnDestroy() {
    // The handle is empty when `Start` found no health component, and then there is no
    // subscription to drop.
    if (HealthManager* health = healthManager.Get()) health->Death.Unsubscribe(deathToken);
}

void PlayerManager::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject& touched = other.GetGameObject();
    GameManager* level = GameManager::instance();
    if (touched.CompareTag("coins")) {
        Engine::Destroy(&touched);
        if (level) {
            level->SetMony(kCoinValue);
            // Counts this level's coins beside the stored total: three coins add 6 here.
            level->MonyGame += kCoinValue;
        }
        Ob_Lark::SoundManager::instance().PlayeWithIndex(kCoinSound);
    } else if (touched.CompareTag("Door")) {
        if (level) level->GameComplate();
    } else if (touched.CompareTag("GetHealth")) {
        // Sets the value rather than adding to it, so 30 becomes `PlayerHealth`, not 30 more than
        // it. The pickup is used up even at full health.
        if (HealthManager* health = healthManager.Get()) health->SetHealth(PlayerHealth);
        Ob_Lark::SoundManager::instance().PlayeWithIndex(kEventSound);
        if (Engine::ParticleEffect* effect = gethealthFx.Get()) effect->Play();
        Engine::Destroy(&touched);
    }
}

void PlayerManager::RestartPlayer() {
    if (HealthManager* health = healthManager.Get()) health->SetHealth(PlayerHealth);
}

void PlayerManager::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("PlayerHealth", PlayerHealth);
    visit.Field("gethealthFx", gethealthFx);
    Super::VisitFields(visit);
}
