/*
 * Makes the UI, effect and presentation classes known to the type registry and connects the pieces
 * that must find each other at run time. One call registers the types, adds the messages that
 * objects can be sent by name, gives shapes a source for their state text and installs the UI
 * system. The helper above the entry point is that source: it reads an object's animator when a
 * shape asks for its label.
 */
#include "engine/present/UiPresentTypes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Type.h"
#include "engine/effects/FloatingText.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/present/JoystickMover.h"
#include "engine/present/Oscillator.h"
#include "engine/present/ShapeRenderer.h"
#include "engine/present/TopDownCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Engine {
namespace {

// The door (and any shape that asks) shows the state its animator's first layer plays.
std::string_view AnimatorStateLabel(const GameObject& object) {
    const Animator* animator = object.GetComponent<Animator>();
    // An object without an animator, or with one that is switched off, gets an empty label.
    if (!animator || !animator->IsActiveAndEnabled()) return {};
    return animator->GetCurrentStateName(0);
}

}  // namespace

void RegisterUiPresentTypes() {
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<Graphic>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<Selectable>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<Joystick>();
    TypeRegistry::Register<ParticleEffect>();
    TypeRegistry::Register<FloatingText>();
    TypeRegistry::Register<ShapeRenderer>();
    TypeRegistry::Register<TopDownCamera>();
    TypeRegistry::Register<Oscillator>();
    TypeRegistry::Register<JoystickMover>();

    // The registrations above run on each call, but the messages are added once per process, so a
    // repeated call does not add them again.
    static bool messagesAdded = false;
    if (!messagesAdded) {
        messagesAdded = true;
        // The handler casts without a check, so the message must be delivered to a ParticleEffect.
        // The argument is ignored.
        ParticleEffect::StaticType().AddMessage(
            "Play", [](Object& target, const Value*) { static_cast<ParticleEffect&>(target).Play(); });
        ParticleEffect::StaticType().AddMessage(
            "Stop", [](Object& target, const Value*) { static_cast<ParticleEffect&>(target).Stop(); });
        Button::StaticType().AddMessage(
            "Press", [](Object& target, const Value*) { (void)static_cast<Button&>(target).Press(); });
    }
    // A provider that is already set is kept.
    if (!ShapeRenderer::GetStateLabelProvider()) ShapeRenderer::SetStateLabelProvider(&AnimatorStateLabel);
    UISystem::Install();
}

}  // namespace Engine
