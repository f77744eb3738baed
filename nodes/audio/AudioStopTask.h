/*
 * A task without fields of its own: the base finds the source and reports the result, `Action`
 * only stops it.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Stops the source.
class AudioStopTask final : public BaseAudioTask {
    ENGINE_OBJECT(AudioStopTask, BaseAudioTask)

protected:
    void Action(Engine::AudioSource& audioSource) override;
};

}  // namespace Valmora::Ostrel::Nodes
