/*
 * Makes the presentation components known to the type registry and connects shape labels to
 * animators, so that a shape can show a state without the shape code knowing about animators.
 */
#include "engine/present/PresentTypes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Type.h"
#include "engine/present/AnimatorLook.h"
#include "engine/present/JoystickMover.h"
#include "engine/present/OffscreenMarker.h"
#include "engine/present/Oscillator.h"
#include "engine/present/ShapeRenderer.h"
#include "engine/present/TopDownCamera.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// The door (and any shape that asks) shows the state its animator's first layer plays.
std::string_view AnimatorStateLabel(const GameObject& object) {
    const Animator* animator = object.GetComponent<Animator>();
    // An empty view means no label, so an object whose animator is absent or disabled shows none.
    if (!animator || !animator->IsActiveAndEnabled()) return {};
    return animator->GetCurrentStateName(0);
}

}  // namespace

void RegisterPresentTypes() {
    TypeRegistry::Register<ShapeRenderer>();
    TypeRegistry::Register<TopDownCamera>();
    TypeRegistry::Register<Oscillator>();
    TypeRegistry::Register<AnimatorLook>();
    TypeRegistry::Register<JoystickMover>();
    TypeRegistry::Register<OffscreenMarker>();

    // Installed only when no provider is set, so one chosen earlier by the program survives this
    // call and later repeats.
    if (!ShapeRenderer::GetStateLabelProvider()) ShapeRenderer::SetStateLabelProvider(&AnimatorStateLabel);
}

}  // namespace Engine
