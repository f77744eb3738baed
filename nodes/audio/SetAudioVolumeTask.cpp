/*
 * Writes a fixed volume, a plain number and not a key, to the source the base found, without
 * clamping it here.
 */
#include "nodes/audio/SetAudioVolumeTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void SetAudioVolumeTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("volume", volume);
    Super::VisitFields(visit);
}

void SetAudioVolumeTask::Action(Engine::AudioSource& audioSource) {
    audioSource.SetVolume(volume);
}

}  // namespace Valmora::Ostrel::Nodes
