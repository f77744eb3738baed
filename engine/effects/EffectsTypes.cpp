#include "engine/effects/EffectsTypes.h"

#include "engine/core/Type.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/ParticleEffect.h"

namespace Engine {

void RegisterEffectsTypes() {
    TypeRegistry::Register<ParticleEffect>();
    TypeRegistry::Register<FloatingText>();

    // Adding a message again replaces it, so this stays safe to call twice.
    ParticleEffect::StaticType().AddMessage(
        "Play", [](Object& target, const Value*) { static_cast<ParticleEffect&>(target).Play(); });
    ParticleEffect::StaticType().AddMessage(
        "Stop", [](Object& target, const Value*) { static_cast<ParticleEffect&>(target).Stop(); });
}

}  // namespace Engine
