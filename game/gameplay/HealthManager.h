#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Slider;
class Template;
class Text;
}  // namespace Engine

/// The health of a character (the player's or an enemy's). Projectiles ("Bollet") that make
/// trigger contact with the character lower it by their damage, spawn a floating damage number
/// and update the bar; every hit that leaves health at or below zero raises `Death`. The
/// component has no dead state of its own: what death means belongs to the subscribers.
class HealthManager final : public Engine::Component {
    ENGINE_OBJECT(HealthManager, Engine::Component)

public:
    /// Raised on every hit that leaves `health` at or below 0, in subscription order.
    Engine::Event<> Death;
    /// Raised with the damage after every damaging hit has been taken off `health` (before
    /// `Death`): what the hit's look and feel (a flash, a shake) follow.
    Engine::Event<int> Hit;

    /// Sets the current health to `value`; the slider (when there is one) shows a full bar and
    /// the label reads `MaxHealth`, whatever `value` is.
    void SetHealth(float value);

    [[nodiscard]] float GetHealth() const { return health; }

    void VisitFields(Engine::FieldVisitor& visit) override;

    float MaxHealth = 100.0f;
    float health = 100.0f;
    /// Floating damage number, made at the character on each damaging hit.
    std::shared_ptr<Engine::Template> FlotingText;
    /// Bar as a filled image (optional).
    Engine::Handle<Engine::Image> HealthImage;
    /// Bar as a slider (optional), with its number in `TextHealth`.
    Engine::Handle<Engine::Slider> HealthSlider;
    Engine::Handle<Engine::Text> TextHealth;

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void ShowSliderValue();
};
