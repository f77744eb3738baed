/*
 * Optionally sets the volume, then starts playback on the source the base class supplies.
 */
#include "nodes/audio/AudioPlayTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void AudioPlayTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("volume", volume);
    visit.Field("oneShotClip", oneShotClip);
    Super::VisitFields(visit);
}

void AudioPlayTask::Action(Engine::AudioSource& audioSource) {
    // Set before playing so the sound starts at this volume; without a key the source keeps its
    // own.
    if (volume) audioSource.SetVolume(volume->GetValue());
    if (oneShotClip) {
        audioSource.PlayOneShot(oneShotClip);
    } else {
        audioSource.Play();
    }
}

}  // namespace Valmora::Ostrel::Nodes
