#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

/// One particle of a burst, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// A short burst of particles that the presentation draws: `Play()` throws `count` particles
/// outwards from the object's position at that moment (flat, in the ground plane, as the
/// top-down view shows them); they slow down, fade from `startColor` to `endColor` and vanish
/// after their lifetime. Moving the object afterwards does not move particles already thrown.
///
/// Particles are simulated in the component's frame update on scaled game time. Their random
/// directions come from the effect's own generator, so effects never disturb the game's seeded
/// random sequence.
class ParticleEffect final : public Component {
    ENGINE_OBJECT(ParticleEffect, Component)

public:
    ParticleEffect() = default;
    ~ParticleEffect() override;

    /// Starts a burst at the current position; bursts overlap up to `maxParticles` live particles
    /// (the rest of a burst is dropped).
    void Play();
    /// Removes every live particle.
    void Stop();
    /// Some particle is still alive.
    [[nodiscard]] bool IsPlaying() const { return !particles.empty(); }
    /// The live particles. Valid until the next update or play.
    [[nodiscard]] const std::vector<Particle>& GetParticles() const { return particles; }
    /// The colour of a particle at its age (linear from start to end colour).
    [[nodiscard]] Color ColorOf(const Particle& particle) const;
    /// Diameter in world units.
    [[nodiscard]] float GetSize() const { return size; }
    [[nodiscard]] int GetCount() const { return count; }
    void SetCount(int value) { count = value; }
    [[nodiscard]] float GetLifetime() const { return lifetime; }
    void SetLifetime(float value) { lifetime = value; }
    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }

    /// Every enabled effect on an active object.
    [[nodiscard]] static const std::vector<ParticleEffect*>& GetActiveEffects();

    void VisitFields(FieldVisitor& visit) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] float NextRandom();  // in [0, 1)

    int count = 20;
    float lifetime = 0.6f;
    float speed = 5.0f;
    /// Speeds are drawn from [speed × (1 − speedVariation), speed].
    float speedVariation = 0.6f;
    /// Fraction of the speed lost per second.
    float damping = 2.5f;
    float size = 0.2f;
    Color startColor{1.0f, 0.85f, 0.3f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.1f, 0.0f};
    int maxParticles = 256;
    bool playOnEnable = false;

    std::vector<Particle> particles;  // run-time
    std::uint32_t randomState = 0;
};

}  // namespace Engine
