/*
 * Looks up what it needs once at start, then polls the animator every frame and acts only when the
 * result flips between shown and not shown.
 */
#include "engine/present/AnimatorLook.h"

#include "engine/animation/Animator.h"
#include "engine/core/Field.h"
#include "engine/present/ShapeRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void AnimatorLook::Start() {
    ShapeRenderer* own = GetComponent<ShapeRenderer>();
    shape = Handle<ShapeRenderer>(own);
    if (own) restColor = own->GetFillColor();
    // An animator set in the fields takes precedence over the search through the parents.
    if (!animator) animator = Handle<Animator>(GetGameObject().GetComponentInParent<Animator>());
    // Hashed once so the per-frame test compares numbers, not names.
    stateHash = state.empty() ? 0 : Animator::StringToHash(state);
}

void AnimatorLook::Update() {
    const Animator* source = animator.Get();
    // With the animator gone, the look stays as it last was.
    if (!source) return;
    const bool inState =
        stateHash == 0 || source->GetCurrentAnimatorStateInfo(layer).shortNameHash == stateHash;
    const bool show = inState && source->GetLayerWeight(layer) >= 0.5f;
    // Since showing starts false, a look that is off at first leaves the fill and the listed
    // objects untouched. It also means that changes made elsewhere are not overwritten every
    // frame.
    if (show == showing) return;
    showing = show;
    if (ShapeRenderer* own = shape.Get()) own->SetFillColor(show ? color : restColor);
    for (const Handle<GameObject>& object : hide) {
        if (GameObject* target = object.Get()) target->SetActive(!show);
    }
}

void AnimatorLook::VisitFields(FieldVisitor& visit) {
    visit.Field("animator", animator);
    visit.Field("layer", layer);
    visit.Field("state", state);
    visit.Field("color", color);
    visit.Field("hide", hide);
    Super::VisitFields(visit);
}

}  // namespace Engine
