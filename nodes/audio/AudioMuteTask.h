#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the source's mute flag to `mute`.
class AudioMuteTask final : public BaseAudioTask {
    ENGINE_OBJECT(AudioMuteTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    bool mute = false;
};

}  // namespace Valmora::Ostrel::Nodes
