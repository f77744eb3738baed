#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class CharacterController;
class Joystick;
class Transform;
}  // namespace Engine

class EnemyAI;
class PlayerSansoer;
class weapon;

/// Walks the player's character with the on-screen joystick and fires by itself: while an enemy
/// inside the sensing range is in clear line of fire, the character turns to the nearest one and
/// pulls its weapon's trigger; otherwise it faces the way it walks. The target is chosen again
/// only when the sensed list changes, not every frame.
class PlayerMove final : public Engine::Component {
    ENGINE_OBJECT(PlayerMove, Engine::Component)

public:
    /// Takes the first active weapon of the character as the one to fire and sets up its audio.
    void GetWeapon();
    /// Drops a dying enemy from the sensed list (logs "Removet" when it was listed) and chooses
    /// the target again.
    void RemoevEnemyFromList(EnemyAI* enemy);
    /// Chooses the nearest listed enemy as the target (the earlier listed on a tie; none at 1000
    /// units or more).
    void getNearPointToEnemy();

    void VisitFields(Engine::FieldVisitor& visit) override;

    Engine::Handle<Engine::CharacterController> character;
    Engine::Handle<Engine::Animator> anim;
    /// World units per second at full stick.
    float speed = 5.0f;
    /// Enemies inside the sensing volume, in order of arrival.
    std::vector<Engine::Handle<EnemyAI>> EnemyList;
    float Distance = 0.0f;
    /// Distance to the current target; 1000 when there is none.
    float NearDistance = 1000.0f;
    Engine::Handle<Engine::Transform> EnemyAttack;
    Engine::Handle<PlayerSansoer> _playerSansoer;
    /// Volume given to the weapon's audio source.
    float _Volume = 1.0f;
    /// Whether the line of fire to the target was clear at the last physics step: the held
    /// weapon's shot, swept at muzzle height towards the target, meets an enemy before anything
    /// else it can hit.
    bool can_shoot = false;
    Engine::Handle<weapon> _Weapon;
    float InputX = 0.0f;
    float InputY = 0.0f;
    Engine::Vector3 MoveDis;
    Engine::Handle<Engine::Joystick> _fixedJoystick;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::EventToken enterToken = 0;  // run-time
    Engine::EventToken exitToken = 0;   // run-time
    // The held weapon's shot, as the line of fire sweeps it (run-time, set by GetWeapon).
    float shotRadius = 0.0f;
    int shotLayers = Engine::Physics::kDefaultRaycastLayers;
};
