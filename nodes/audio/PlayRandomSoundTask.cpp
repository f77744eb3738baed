/*
 * Draws one clip by weight each time the base calls `Action`, then picks the way to play it. Only
 * the choice of clip is made here; the playing, with its position and volume keys, is left to the
 * point-sound base.
 */
#include "nodes/audio/PlayRandomSoundTask.h"

#include "engine/core/Field.h"
#include "nodes/WeightedPick.h"

namespace Valmora::Ostrel::Nodes {

void PlayRandomSoundTask::ClipElement::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("audioClip", audioClip);
    visit.Field("weight", weight);
}

void PlayRandomSoundTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("audioClips", audioClips);
    Super::VisitFields(visit);
}

std::shared_ptr<Engine::AudioClip> PlayRandomSoundTask::PickClip() const {
    const int picked = WeightedPick(audioClips, [](const ClipElement& element) { return element.weight; });
    // A negative index means nothing was picked; it must be tested before the cast, which would
    // turn it into a huge index.
    return picked < 0 ? nullptr : audioClips[static_cast<std::size_t>(picked)].audioClip;
}

void PlayRandomSoundTask::Action(Engine::AudioSource& audioSource) {
    const std::shared_ptr<Engine::AudioClip> clip = PickClip();
    if (!clip) return;
    if (HasPosition()) {
        PlayAtPosition(clip);
    } else {
        PlayOver(audioSource, clip);
    }
}

}  // namespace Valmora::Ostrel::Nodes
