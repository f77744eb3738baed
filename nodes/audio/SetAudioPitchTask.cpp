/*
 * Writes a fixed pitch to the source the base found; the value is passed as configured, with no
 * range check here.
 */
#include "nodes/audio/SetAudioPitchTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void SetAudioPitchTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("pitch", pitch);
    Super::VisitFields(visit);
}

void SetAudioPitchTask::Action(Engine::AudioSource& audioSource) {
    audioSource.SetPitch(pitch);
}

}  // namespace Valmora::Ostrel::Nodes
