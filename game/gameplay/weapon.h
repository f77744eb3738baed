#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
class AnimationClip;
class Animator;
class AudioClip;
class AudioSource;
class Template;
class Transform;
}  // namespace Engine

/// A gun held by a character (the player's or an enemy's). A trigger pull accepted after the
/// fire interval launches a burst of physical projectiles from the muzzle, each carrying the
/// weapon's damage, with a shot animation and sound per projectile. While its object is active
/// the weapon also puts its own run, idle and shooting motions into the holder's animator.
class weapon final : public Engine::Component {
    ENGINE_OBJECT(weapon, Engine::Component)

public:
    /// Takes the audio source of the weapon's own object and gives it the shot sound.
    void SetUpAudio();
    /// Pulls the trigger: fires a burst when the level is not over and the game time is past
    /// `FireRateTime`. Meant to be called every frame while firing is wanted.
    void InputShoot();
    /// Fires the whole burst now, `MaxPoliteParShoote` + 1 projectiles in this frame (nothing when
    /// the level is over).
    void Shoot();
    /// Sets the holder's "shoot" trigger and plays the shot sound once.
    void ShootAnimation();
    /// Wraps the holder's animator controller in a new override layer with this weapon's clips.
    void SetAnimtions();
    /// Refills the burst counter.
    void RestartWeapon() { PoliteParShoote = MaxPoliteParShoote; }

    [[nodiscard]] Engine::AudioSource* GetAudioSource() const;
    /// Where projectiles leave: the muzzle point, or the weapon itself without one.
    [[nodiscard]] Engine::Vector3 GetMuzzlePosition() const;
    /// The radius of the projectile's sphere collider (0 for another shape or no projectile).
    [[nodiscard]] float GetShotRadius() const;
    /// The layers the projectile's layer makes contact with under the collision matrix, and that
    /// casts see by default.
    [[nodiscard]] int GetShotLayers() const;

    void VisitFields(Engine::FieldVisitor& visit) override;

    /// The projectile: a rigid body, a `DamageWeapon` and a trigger collider tagged "Bollet".
    std::shared_ptr<Engine::Template> PP;
    /// Force pushed once onto each projectile along the weapon's forward axis.
    float PPSpeed = 300.0f;
    int Damage = 10;
    Engine::Handle<Engine::Transform> pointShoot;
    /// Half-width, in world units, of the random offset of each projectile from the muzzle.
    float spread = 0.0f;
    /// Least time, in seconds, between two accepted trigger pulls.
    float FireRate = 0.1f;
    /// Burst size minus one.
    int MaxPoliteParShoote = 7;
    /// The holder's animator.
    Engine::Handle<Engine::Animator> animator;
    std::shared_ptr<Engine::AnimationClip> runForword;
    std::shared_ptr<Engine::AnimationClip> runback;
    std::shared_ptr<Engine::AnimationClip> runLefht;
    std::shared_ptr<Engine::AnimationClip> runRight;
    std::shared_ptr<Engine::AnimationClip> Idile;
    std::shared_ptr<Engine::AnimationClip> Shooting;
    Engine::Handle<Engine::AudioSource> _AudioSource;
    std::shared_ptr<Engine::AudioClip> ShootClip;
    /// Projectiles still to fire in the current burst.
    int PoliteParShoote = 0;
    /// Game time (seconds) after which the next pull is accepted.
    float FireRateTime = 0.1f;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void LaunchProjectile();
};
