#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Ob_Lark {

/// One effect of the sound data: a named clip played at `volume` on its own source.
struct Sound {
    std::string nameClip;
    /// Made by the sound manager at initialisation (run-time only).
    Engine::Handle<Engine::AudioSource> source;
    std::shared_ptr<Engine::AudioClip> clip;
    float volume = 1.0f;

    void VisitFields(Engine::FieldVisitor& visit);
};

/// The game's sounds, loaded as the resource "SoundData": the background music and the effects.
/// Effect 0 is the coin pickup, effect 1 the button and event sound; the game plays both by index.
class SoundObject final : public Engine::Object {
    ENGINE_OBJECT(SoundObject, Engine::Object)

public:
    std::shared_ptr<Engine::AudioClip> Music;
    std::vector<Sound> Sounds;

    void VisitFields(Engine::FieldVisitor& visit) override;
};

}  // namespace Ob_Lark
