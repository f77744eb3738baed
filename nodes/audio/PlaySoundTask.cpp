#include "nodes/audio/PlaySoundTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void PlaySoundTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("audioClip", audioClip);
    Super::VisitFields(visit);
}

void PlaySoundTask::Action(Engine::AudioSource& audioSource) {
    (void)audioSource;  // the sound stands on its own; the source only places it
    if (!audioClip) return;
    if (HasPosition()) {
        PlayAtPosition(audioClip);
    } else {
        PlayAtPoint(audioClip, KeyPosition());
    }
}

}  // namespace Valmora::Ostrel::Nodes
