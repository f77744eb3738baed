#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the source's volume to `volume` when that key is set, then plays `oneShotClip` once over
/// the source, or without one starts the source's own clip.
class AudioPlayTask final : public BaseAudioTask {
    ENGINE_OBJECT(AudioPlayTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    std::shared_ptr<FloatKey> volume;
    std::shared_ptr<Engine::AudioClip> oneShotClip;
};

}  // namespace Valmora::Ostrel::Nodes
