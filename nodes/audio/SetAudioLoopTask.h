/*
 * Declares a task that holds one fixed flag for an audio source; finding the source, and failing
 * without one, is the base's part.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the source's loop flag.
class SetAudioLoopTask final : public BaseAudioTask {
    ENGINE_OBJECT(SetAudioLoopTask, BaseAudioTask)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Action(Engine::AudioSource& audioSource) override;

private:
    // A task placed without editing turns looping off.
    bool loop = false;
};

}  // namespace Valmora::Ostrel::Nodes
