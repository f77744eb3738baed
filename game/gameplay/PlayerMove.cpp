#include "game/gameplay/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Joystick.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerSansoer.h"
#include "game/gameplay/weapon.h"

namespace {

constexpr int kInputXParameter = Engine::Animator::StringToHash("inputX");
constexpr int kInputYParameter = Engine::Animator::StringToHash("inputY");
// The run blend tree is laid out for per-frame displacements scaled by this factor.
constexpr float kAnimationInputScale = 200.0f;
// A fixed push per frame (not scaled by time) that keeps the character on the ground.
constexpr float kGroundPush = -2.0f;
constexpr float kNoTargetDistance = 1000.0f;

bool Lists(const std::vector<Engine::Handle<EnemyAI>>& list, const EnemyAI* enemy) {
    return std::any_of(list.begin(), list.end(),
                       [enemy](const Engine::Handle<EnemyAI>& listed) { return listed.Get() == enemy; });
}

bool Unlist(std::vector<Engine::Handle<EnemyAI>>& list, const EnemyAI* enemy) {
    const auto found = std::find_if(list.begin(), list.end(), [enemy](const Engine::Handle<EnemyAI>& listed) {
        return listed.Get() == enemy;
    });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

void PlayerMove::Start() {
    PlayerSansoer* sensor = GetGameObject().GetComponentInChildren<PlayerSansoer>();
    _playerSansoer = Engine::Handle<PlayerSansoer>(sensor);
    if (sensor) {
        enterToken = sensor->EnterEnemy.Subscribe([this](EnemyAI* enemy) {
            // A collider tagged "Enemy" without an enemy controller cannot be a target.
            if (enemy && !Lists(EnemyList, enemy)) EnemyList.emplace_back(enemy);
            getNearPointToEnemy();
        });
        exitToken = sensor->ExitEnemy.Subscribe([this](EnemyAI* enemy) {
            if (enemy) Unlist(EnemyList, enemy);
            getNearPointToEnemy();
        });
    }
    GetWeapon();

    std::vector<Engine::Joystick*> sticks;
    GetGameObject().GetScene().FindObjectsOfType(sticks);
    _fixedJoystick = Engine::Handle<Engine::Joystick>(sticks.empty() ? nullptr : sticks.front());
}

void PlayerMove::OnDestroy() {
    if (PlayerSansoer* sensor = _playerSansoer.Get()) {
        sensor->EnterEnemy.Unsubscribe(enterToken);
        sensor->ExitEnemy.Unsubscribe(exitToken);
    }
}

void PlayerMove::GetWeapon() {
    weapon* held = GetGameObject().GetComponentInChildren<weapon>();
    if (!held) {
        Engine::Debug::Log("Error in GetWeapon() fun script PlayerMove Line 64");
        return;
    }
    _Weapon = Engine::Handle<weapon>(held);
    held->SetUpAudio();
    if (Engine::AudioSource* source = held->GetAudioSource()) source->SetVolume(_Volume);
    // What the line of fire must sweep: the size of this weapon's shot and the layers it meets.
    shotRadius = held->GetShotRadius();
    shotLayers = held->GetShotLayers();
}

void PlayerMove::Update() {
    const Engine::Joystick* stick = _fixedJoystick.Get();
    const float h = stick ? stick->Horizontal() : 0.0f;
    const float v = stick ? stick->Vertical() : 0.0f;
    const float dt = Engine::Time::GetDeltaTime();
    InputX = h * speed * dt;
    InputY = v * speed * dt;
    MoveDis = Engine::Vector3(InputX, kGroundPush, InputY);

    Engine::Transform& self = GetTransform();
    const Engine::Transform* target = EnemyAttack.Get();
    if (target && can_shoot) {
        self.LookAt(target->GetPosition());
        if (weapon* held = _Weapon.Get()) held->InputShoot();
    } else {
        // At rest (both 0) this faces the world's forward axis.
        self.SetRotation(
            Engine::Quaternion::Euler(0.0f, std::atan2(InputX, InputY) * Engine::Mathf::kRad2Deg, 0.0f));
    }

    if (Engine::Animator* animator = anim.Get()) {
        animator->SetFloat(kInputXParameter, InputX * kAnimationInputScale);
        animator->SetFloat(kInputYParameter, InputY * kAnimationInputScale);
    }
    if (Engine::CharacterController* mover = character.Get()) mover->Move(MoveDis);
}

void PlayerMove::FixedUpdate() {
    const Engine::Transform* target = EnemyAttack.Get();
    if (!target) return;
    // The test follows the shot rather than a thin line between the two feet: a projectile with
    // a body brushes crate corners a line slips past, and the hero would otherwise stand firing
    // into cover for as long as the target stays put. So the shot's own sphere is swept at the
    // muzzle's height, from the hero's centre (the muzzle lies on that path once the hero faces
    // the target, and a muzzle pushed into a crate is still caught), against what the shot can
    // hit. An enemy in the way counts as clear: the shot hits an enemy either way. Trigger volumes
    // (shots in flight, pickups, sensing ranges) never block it, or every burst would hide the
    // target from the next one.
    Engine::Vector3 from = GetTransform().GetPosition();
    Engine::Vector3 to = target->GetPosition();
    if (const weapon* held = _Weapon.Get()) from.y = to.y = held->GetMuzzlePosition().y;
    const Engine::Vector3 path = to - from;
    const float length = path.Magnitude();
    Engine::RaycastHit hit;
    can_shoot = length > 0.0f &&
                Engine::Physics::SphereCast(from, shotRadius, path / length, hit, length, shotLayers,
                                            Engine::QueryTriggerInteraction::Ignore) &&
                hit.collider && hit.collider->GetGameObject().CompareTag("Enemy");
}

void PlayerMove::getNearPointToEnemy() {
    EnemyAttack = nullptr;
    NearDistance = kNoTargetDistance;
    const Engine::Vector3 position = GetTransform().GetPosition();
    for (const Engine::Handle<EnemyAI>& listed : EnemyList) {
        const EnemyAI* enemy = listed.Get();
        if (!enemy) continue;
        Distance = Engine::Vector3::Distance(position, enemy->GetTransform().GetPosition());
        // Strictly nearer: on a tie the enemy that arrived first stays the target.
        if (NearDistance > Distance) {
            EnemyAttack = Engine::Handle<Engine::Transform>(&enemy->GetTransform());
            NearDistance = Distance;
        }
    }
}

void PlayerMove::RemoevEnemyFromList(EnemyAI* enemy) {
    if (Unlist(EnemyList, enemy)) Engine::Debug::Log("Removet");
    getNearPointToEnemy();
}

void PlayerMove::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("character", character);
    visit.Field("anim", anim);
    visit.Field("speed", speed);
    visit.Field("_Volume", _Volume);
    Super::VisitFields(visit);
}
