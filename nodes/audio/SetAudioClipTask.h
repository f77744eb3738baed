#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the source's clip (which stops the clip it played).
class SetAudioClipTask final : public BaseAudioTask {
    ENGINE_OBJECT(SetAudioClipTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    std::shared_ptr<Engine::AudioClip> audioClip;
};

}  // namespace Valmora::Ostrel::Nodes
