#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the source's volume; a task placed without editing sets it to 0.
class SetAudioVolumeTask final : public BaseAudioTask {
    ENGINE_OBJECT(SetAudioVolumeTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    float volume = 0.0f;
};

}  // namespace Valmora::Ostrel::Nodes
