/*
 * Fires a character's gun and fits the holder's animator with the gun's motions. `InputShoot`
 * checks the time and passes an accepted pull to `Shoot`, which loops over launching a projectile
 * and playing its animation and sound until the burst counter runs out. Each projectile receives
 * its damage, shooter and push at launch and then flies on its own. The muzzle, radius and layer
 * queries describe a shot without firing one.
 */
#include "game/gameplay/weapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Field.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/DamageWeapon.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HealthManager.h"
#include "game/gameplay/Projectile.h"

namespace {

constexpr int kShootTrigger = Engine::Animator::StringToHash("shoot");

// Without a level manager the level counts as running, so weapons also fire in scenes that have
// none.
bool LevelIsOver() {
    const GameManager* level = GameManager::instance();
    return level && level->is_GameOver;
}

}  // namespace

void weapon::OnEnable() {
    // Activating another weapon object therefore also changes the holder's motions.
    SetAnimtions();
}

void weapon::Start() {
    // The counter starts at 0, and a burst begun from 0 would fire a single shot, so it is filled
    // before the first pull.
    PoliteParShoote = MaxPoliteParShoote;
    SetAnimtions();
    SetUpAudio();
}

void weapon::SetUpAudio() {
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    _AudioSource = Engine::Handle<Engine::AudioSource>(source);
    if (!source) return;
    source->SetPlayOnAwake(false);
    source->SetClip(ShootClip);
}

Engine::AudioSource* weapon::GetAudioSource() const {
    return _AudioSource.Get();
}

Engine::Vector3 weapon::GetMuzzlePosition() const {
    return pointShoot ? pointShoot->GetPosition() : GetTransform().GetPosition();
}

float weapon::GetShotRadius() const {
    const Engine::GameObject* shot = PP ? PP->GetPrototype() : nullptr;
    const auto* sphere = shot ? shot->GetComponent<Engine::SphereCollider>() : nullptr;
    if (!sphere) return 0.0f;
    const Engine::Vector3 scale = shot->GetTransform().GetLossyScale();
    // The largest axis scale sets the sphere's size, and the absolute value handles mirrored axes:
    // radius 0.1 with scale (1, -3, 2) gives 0.3.
    return sphere->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

int weapon::GetShotLayers() const {
    const Engine::GameObject* shot = PP ? PP->GetPrototype() : nullptr;
    if (!shot) return Engine::Physics::kDefaultRaycastLayers;
    unsigned layers = 0;
    // One bit per layer of a 32-bit mask. The mask is unsigned so that shifting into bit 31 is
    // well defined.
    for (int layer = 0; layer < 32; ++layer) {
        if (!Engine::Physics::GetIgnoreLayerCollision(shot->GetLayer(), layer)) layers |= 1u << layer;
    }
    return static_cast<int>(layers) & Engine::Physics::kDefaultRaycastLayers;
}

void weapon::SetAnimtions() {
    Engine::Animator* holder = animator.Get();
    if (!holder || !holder->GetRuntimeAnimatorController()) return;
    auto layer = std::make_shared<Engine::AnimatorOverrideController>(holder->GetRuntimeAnimatorController());
    // The clip names of the characters' shared controller; each weapon brings its own motions.
    layer->ApplyOverrides({
        {"RunFWD_AR", runForword},
        {"RunBWD_AR", runback},
        {"RunLeft_AR", runLefht},
        {"RunRight_AR", runRight},
        {"IdleBattle01_AR", Idile},
        {"IdleBattle01_RF01", Idile},
        {"ShootSingleshot_RF01", Shooting},
    });
    holder->SetRuntimeAnimatorController(layer);
}

void weapon::InputShoot() {
    if (LevelIsOver()) return;
    // Strictly later: a pull exactly one interval after the last burst is still too early.
    if (Engine::Time::GetTime() > FireRateTime) {
        // The burst, projectiles and all, is the weapon's share of whoever pulled the trigger
        // (an enemy's tree, the hero's movement).
        Engine::FrameProfile::Scope scope(&GetType(), GetType().Name());
        Shoot();
    }
}

// The level is checked again before each shot, so a burst stops midway if the level ends, leaving
// the counter partly spent until `RestartWeapon` or a later burst refills it.
void weapon::Shoot() {
    // One accepted pull empties the whole counter within this frame: MaxPoliteParShoote + 1 shots.
    while (!LevelIsOver()) {
        // Set here rather than in `InputShoot`, so a direct call to `Shoot` delays the next pull
        // too.
        FireRateTime = Engine::Time::GetTime() + FireRate;
        LaunchProjectile();
        ShootAnimation();
        // With a maximum of 7, the first seven shots lower the counter from 7 to 0; the eighth
        // finds 0 - 1 below zero, refills it to 7 and ends the burst.
        if (PoliteParShoote - 1 < 0) {
            PoliteParShoote = MaxPoliteParShoote;
            return;
        }
        --PoliteParShoote;
    }
}

void weapon::LaunchProjectile() {
    if (!PP || !PP->GetPrototype()) return;
    const Engine::Vector3 muzzle = GetMuzzlePosition();
    const float rx = Engine::Random::Range(-spread, spread);
    const float ry = Engine::Random::Range(-spread, spread);
    // The shot keeps its prototype's rotation; its direction of flight comes from the force
    // applied below.
    Engine::GameObject& shot = PP->Instantiate(muzzle + Engine::Vector3(rx, ry, 0.0f),
                                               PP->GetPrototype()->GetTransform().GetRotation());
    if (auto* damage = shot.GetComponent<DamageWeapon>()) damage->Damage = Damage;
    if (auto* flight = shot.GetComponent<Projectile>()) {
        // The shooter is the object up the hierarchy that carries the health, so the projectile
        // ignores colliders anywhere beneath it. Without one, only the weapon's own transform and
        // its children are ignored.
        const HealthManager* holder = GetGameObject().GetComponentInParent<HealthManager>();
        flight->SetShooter(holder ? &holder->GetTransform() : &GetTransform());
    }
    if (auto* body = shot.GetComponent<Engine::Rigidbody>())
        body->AddForce(GetTransform().GetForward() * PPSpeed);
}

void weapon::ShootAnimation() {
    if (Engine::Animator* holder = animator.Get()) holder->SetTrigger(kShootTrigger);
    if (Engine::AudioSource* source = _AudioSource.Get()) source->PlayOneShot(ShootClip);
}

void weapon::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("PP", PP);
    visit.Field("PPSpeed", PPSpeed);
    visit.Field("Damage", Damage);
    visit.Field("pointShoot", pointShoot);
    visit.Field("spread", spread);
    visit.Field("FireRate", FireRate);
    visit.Field("MaxPoliteParShoote", MaxPoliteParShoote);
    visit.Field("animator", animator);
    visit.Field("runForword", runForword);
    visit.Field("runback", runback);
    visit.Field("runLefht", runLefht);
    visit.Field("runRight", runRight);
    visit.Field("Idile", Idile);
    visit.Field("Shooting", Shooting);
    visit.Field("ShootClip", ShootClip);
    Super::VisitFields(visit);
}
