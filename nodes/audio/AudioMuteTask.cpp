/*
 * Applies the task's own flag to the source that the base class resolved on entry; false unmutes
 * it.
 */
#include "nodes/audio/AudioMuteTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void AudioMuteTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("mute", mute);
    Super::VisitFields(visit);
}

void AudioMuteTask::Action(Engine::AudioSource& audioSource) {
    audioSource.SetMute(mute);
}

}  // namespace Valmora::Ostrel::Nodes
