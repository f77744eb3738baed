/*
 * Simulates bursts of particles in world space, held in one vector per effect. Play appends to
 * that vector, Update ages, moves and slows its particles and then drops the expired ones, and
 * Stop empties it. Awake must seed the generator before Play draws from it. Enabling and disabling
 * keep the effect's entry in the active list, while live particles stay in the vector.
 */
#include "engine/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ActiveList.h"

namespace Engine {

ParticleEffect::~ParticleEffect() {
    ActiveList<ParticleEffect>::Remove(this);
}

namespace {

// Kept as a world part, so each world counts its own effects from zero.
struct EffectCount {
    std::uint32_t created = 0;
};

}  // namespace

void ParticleEffect::Awake() {
    // Distinct but reproducible streams: the n-th effect of a world always throws the same burst.
    const std::uint32_t number = ++World::Current().Get<EffectCount>().created;
    randomState = 0x9E3779B9u ^ (number * 0x85EBCA6Bu);
    // Xorshift never leaves zero: it would return 0 for good, and all particles would fly the same
    // way.
    if (randomState == 0) randomState = 1;
    particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleEffect::OnEnable() {
    ActiveList<ParticleEffect>::Add(this);
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    ActiveList<ParticleEffect>::Remove(this);
}

float ParticleEffect::NextRandom() {
    // xorshift32: tiny, fast, and independent of the engine's generator.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The top 24 bits fit a float exactly, so dividing by 2^24 cannot round up to 1.
    return static_cast<float>(randomState >> 8) / 16777216.0f;
}

void ParticleEffect::Play() {
    const Vector3 origin = GetTransform().GetPosition();
    const std::size_t capacity = static_cast<std::size_t>(std::max(maxParticles, 0));
    // With 250 live particles and a maximum of 256, a burst of 20 adds only 6. A negative maximum
    // counts as zero.
    for (int i = 0; i < count && particles.size() < capacity; ++i) {
        const float angle = NextRandom() * 2.0f * Mathf::kPi;
        const float variation = Mathf::Clamp01(speedVariation);
        const float particleSpeed = speed * (1.0f - variation * NextRandom());
        Particle particle;
        particle.position = origin;
        particle.velocity = Vector3{std::cos(angle), 0.0f, std::sin(angle)} * particleSpeed;
        // Lifetimes spread over 70 to 100% of the set value, 0.42 to 0.6 s for 0.6, so a burst
        // thins out instead of vanishing at once.
        particle.lifetime = lifetime * (0.7f + 0.3f * NextRandom());
        particles.push_back(particle);
    }
}

void ParticleEffect::Stop() {
    particles.clear();
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    // A zero lifetime counts as fully aged, which avoids dividing by zero.
    const float t = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
    return Color::Lerp(startColor, endColor, t);
}

void ParticleEffect::Update() {
    if (particles.empty()) return;
    const float dt = Time::GetDeltaTime();
    // Damping 2.5 over a 0.1 s step keeps 0.75 of the speed. Steps above 0.4 s would make the
    // factor negative and turn particles round, hence the floor at 0.
    const float keep = Mathf::Max(0.0f, 1.0f - damping * dt);
    for (Particle& particle : particles) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
        particle.velocity *= keep;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

const std::vector<ParticleEffect*>& ParticleEffect::GetActiveEffects() {
    return ActiveList<ParticleEffect>::Get();
}

void ParticleEffect::VisitFields(FieldVisitor& visit) {
    visit.Field("count", count);
    visit.Field("lifetime", lifetime);
    visit.Field("speed", speed);
    visit.Field("speedVariation", speedVariation);
    visit.Field("damping", damping);
    visit.Field("size", size);
    visit.Field("startColor", startColor);
    visit.Field("endColor", endColor);
    visit.Field("maxParticles", maxParticles);
    visit.Field("playOnEnable", playOnEnable);
    Super::VisitFields(visit);
}

}  // namespace Engine
