/*
 * Writes the configured flag to the source the base found, whatever that source was set to before.
 */
#include "nodes/audio/SetAudioLoopTask.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void SetAudioLoopTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("loop", loop);
    Super::VisitFields(visit);
}

void SetAudioLoopTask::Action(Engine::AudioSource& audioSource) {
    audioSource.SetLoop(loop);
}

}  // namespace Valmora::Ostrel::Nodes
