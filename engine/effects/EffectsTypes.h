#pragma once

namespace Engine {

/// Registers the effect classes by name (`ParticleEffect`, `FloatingText`) and the particle
/// effects' by-name `Play`/`Stop` messages. Safe to call more than once.
void RegisterEffectsTypes();

}  // namespace Engine
