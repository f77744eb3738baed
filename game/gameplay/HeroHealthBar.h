#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

class HealthManager;

/// The player's health in the level's top bar: a bar and a number that follow the health of the
/// playable character the level switched on, every frame, so it reads at a glance without
/// looking for the bar over the character's head. The bar turns orange below half and red below
/// a quarter of full health.
class HeroHealthBar final : public Engine::Component {
    ENGINE_OBJECT(HeroHealthBar, Engine::Component)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void LateUpdate() override;

private:
    /// The active player character's health, found again whenever the one held is gone.
    HealthManager* Hero();

    Engine::Handle<Engine::Slider> bar;
    Engine::Handle<Engine::Text> label;
    Engine::Color healthyColor{0.35f, 0.85f, 0.4f, 1.0f};
    Engine::Color woundedColor{0.98f, 0.62f, 0.15f, 1.0f};
    Engine::Color criticalColor{0.95f, 0.2f, 0.2f, 1.0f};

    Engine::Handle<HealthManager> hero;  // run-time
    int shownHealth = -1;
    int shownMax = -1;
};
