/*
 * Fills clips made in code and lists their persisted fields, the length and loop flag ahead of
 * those the base class visits.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Field.h"

namespace Engine {

AnimationClip::AnimationClip(const std::string& clipName, float lengthSeconds, bool looping)
    : length(lengthSeconds), loop(looping) {
    name = clipName;
}

void AnimationClip::VisitFields(FieldVisitor& visit) {
    visit.Field("length", length);
    visit.Field("loop", loop);
    Super::VisitFields(visit);
}

}  // namespace Engine
