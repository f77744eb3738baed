/*
 * Looks up an audio source through the `transform` key on entry, then has the derived class's
 * `Action` work on it in the update.
 */
#include "nodes/audio/BaseAudioTask.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Valmora::Ostrel::Nodes {

void BaseAudioTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("transform", transform, Engine::kFieldNonLocal);
    Super::VisitFields(visit);
}

void BaseAudioTask::OnEntry() {
    Super::OnEntry();
    if (!transform) return;
    // Resolved on entry only, so a key that changes while the task runs is not followed until the
    // next entry.
    if (Engine::Transform* target = transform->GetValue().Get()) {
        audioSource =
            Engine::Handle<Engine::AudioSource>(target->GetGameObject().GetComponent<Engine::AudioSource>());
    }
}

State BaseAudioTask::OnUpdate() {
    Engine::AudioSource* source = audioSource.Get();
    // Checked before `Action`, which takes a reference and so needs a live source.
    if (!source) return State::Failure;
    Action(*source);
    return State::Success;
}

Engine::Vector3 BaseAudioTask::KeyPosition() const {
    // A missing key or an empty transform gives the origin rather than a failure.
    Engine::Transform* target = transform ? transform->GetValue().Get() : nullptr;
    return target ? target->GetPosition() : Engine::Vector3::Zero();
}

}  // namespace Valmora::Ostrel::Nodes
