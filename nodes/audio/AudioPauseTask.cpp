/*
 * Pauses the source handed over by `BaseAudioTask::OnUpdate`, which then reports Success.
 */
#include "nodes/audio/AudioPauseTask.h"

namespace Valmora::Ostrel::Nodes {

void AudioPauseTask::Action(Engine::AudioSource& audioSource) {
    audioSource.Pause();
}

}  // namespace Valmora::Ostrel::Nodes
