/*
 * Stops the source handed over by `BaseAudioTask::OnUpdate`, which then reports Success.
 */
#include "nodes/audio/AudioStopTask.h"

namespace Valmora::Ostrel::Nodes {

void AudioStopTask::Action(Engine::AudioSource& audioSource) {
    audioSource.Stop();
}

}  // namespace Valmora::Ostrel::Nodes
