/*
 * Starts a clip as a sound of its own at a point read from a key, and succeeds as soon as the call
 * is made, without waiting for the sound to end.
 */
#include "nodes/audio/PlayClipAtPointTask.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

void PlayClipAtPointTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("clip", clip);
    visit.Field("position", position);
    Super::VisitFields(visit);
}

State PlayClipAtPointTask::OnUpdate() {
    if (!clip) return State::Failure;
    Engine::AudioSource::PlayClipAtPoint(clip, position ? position->GetValue() : Engine::Vector3::Zero());
    return State::Success;
}

std::string PlayClipAtPointTask::GetDescription() const {
    // The parentheses around the choice are needed: `+` binds before `?:`, so without them the
    // joined text would become the condition.
    std::string text = "Play Clip At Point: " + (clip ? clip->GetName() : std::string("null"));
    if (position) text += "\nPosition: " + position->ToString();
    return text;
}

}  // namespace Valmora::Ostrel::Nodes
