/*
 * Hands the configured clip to the source the base found; a null clip is passed on too, not
 * skipped.
 */
#include "nodes/audio/SetAudioClipTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void SetAudioClipTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("audioClip", audioClip);
    Super::VisitFields(visit);
}

void SetAudioClipTask::Action(Engine::AudioSource& audioSource) {
    audioSource.SetClip(audioClip);
}

}  // namespace Valmora::Ostrel::Nodes
