/*
 * A task without fields of its own: the base finds the source and reports the result, `Action`
 * only pauses.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "nodes/audio/BaseAudioTask.h"

namespace Valmora::Ostrel::Nodes {

/// Pauses the source.
class AudioPauseTask final : public BaseAudioTask {
    ENGINE_OBJECT(AudioPauseTask, BaseAudioTask)

protected:
    void Action(Engine::AudioSource& audioSource) override;
};

}  // namespace Valmora::Ostrel::Nodes
