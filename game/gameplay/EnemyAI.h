#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class ParticleEffect;
class Template;
class Transform;
}  // namespace Engine

namespace Valmora::Ostrel {
class BehaviourRunner;
class Blackboard;
class BoolKey;
class TransformKey;
class Vector3Key;
}  // namespace Valmora::Ostrel

class HealthManager;
class weapon;

/// The game-side half of an enemy whose decisions come from a behaviour tree. It offers the tree
/// three actions, called by name: `GetMovePoint` (pick a patrol point into "MovePointsRandome"),
/// `SetValueTarget` (face the perceived player held in "PlayerPos") and `InputShoot` (pull every
/// weapon's trigger). It faces its target every frame, and on death sets "Is_Death", leaves the
/// level's and the player's lists, shows the death layer and scatters coins and, once at most,
/// a health pickup. The corpse stays in the level.
class EnemyAI final : public Engine::Component {
    ENGINE_OBJECT(EnemyAI, Engine::Component)

public:
    /// Stops facing the player and writes a random patrol point into "MovePointsRandome".
    void GetMovePoint();
    /// Faces whatever "PlayerPos" holds now (none clears the target).
    void SetValueTarget();
    /// Pulls the trigger of every weapon, in order; each keeps its own fire interval.
    void InputShoot();
    /// Carries out the death: drops, death layer, removal of the body's collider and rigid body.
    void Death();
    /// Scatters five coins, and a health pickup on half of the deaths (one per enemy at most).
    void SetCoinsDeath();

    /// News of a player's shot that landed near this enemy, or hit it, fired from `origin`: written
    /// into "NoisePos" with "HeardNoise" set, for the tree to turn to it and search. An enemy that
    /// sees the player already ("PlayerPos" set) learns nothing from it.
    void HearShot(const Engine::Vector3& origin);
    /// Tells every living enemy of the level within `kShotHearingRadius` of `impact` that a player's
    /// shot fired from `origin` landed there.
    static void HearShotsNear(const Engine::Vector3& impact, const Engine::Vector3& origin);
    /// How near a player's shot must land for an enemy to hear it, in world units.
    static constexpr float kShotHearingRadius = 5.0f;

    [[nodiscard]] const std::shared_ptr<Valmora::Ostrel::Blackboard>& GetBlackboard() const {
        return blackbord;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

    Engine::Handle<Valmora::Ostrel::BehaviourRunner> behaviourRunner;
    /// This enemy's patrol points.
    std::vector<Engine::Handle<Engine::Transform>> MovePoints;
    std::vector<Engine::Handle<weapon>> weaponEnemy;
    /// Layer 2 of this animator is the death layer.
    Engine::Handle<Engine::Animator> EnemyAnim;
    float _Volume = 1.0f;
    /// Damage written into every weapon of the enemy.
    int damage = 10;
    std::shared_ptr<Engine::Template> CoinsObj;
    std::shared_ptr<Engine::Template> healthObj;
    bool isSetHealthObj = false;
    Engine::Handle<Engine::ParticleEffect> DeathEffetc;
    std::shared_ptr<Valmora::Ostrel::Blackboard> blackbord;
    Engine::Handle<Engine::Transform> target;
    Engine::Handle<HealthManager> _HealthManager;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// A shot that hits an enemy facing nothing turns it towards whoever fired it.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void OnHealthDeath();
    void Throw(const Engine::Template& pickup) const;

    // The tree's keys, found once: the actions run every tick and must not search by name.
    std::shared_ptr<Valmora::Ostrel::TransformKey> movePointKey;  // run-time
    std::shared_ptr<Valmora::Ostrel::TransformKey> playerKey;     // run-time
    std::shared_ptr<Valmora::Ostrel::BoolKey> deathKey;           // run-time
    // The keys the game keeps for the tree beyond the three of the contract: how hurt this enemy
    // is, and news of shots. Trees without them simply do not hear of either.
    std::shared_ptr<Valmora::Ostrel::BoolKey> hurtKey;        // run-time
    std::shared_ptr<Valmora::Ostrel::Vector3Key> noiseKey;    // run-time
    std::shared_ptr<Valmora::Ostrel::BoolKey> heardNoiseKey;  // run-time
    Engine::EventToken deathToken = 0;                        // run-time
};
