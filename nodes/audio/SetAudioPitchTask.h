#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the source's pitch; a task placed without editing sets it to 0.
class SetAudioPitchTask final : public BaseAudioTask {
    ENGINE_OBJECT(SetAudioPitchTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    float pitch = 0.0f;
};

}  // namespace Valmora::Ostrel::Nodes
