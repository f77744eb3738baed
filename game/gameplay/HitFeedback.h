#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class HealthManager;

/// How a hit on a character looks: its shape blinks in `flashColor`, and on the player's
/// character (`shakeCamera`) a hard hit (damage adding up to `hardHitShare` of full health within
/// `hardHitWindow` seconds: a shotgun's spread, a gunner's burst) jolts the camera and tints the
/// screen, so a dangerous moment is felt even while the eyes are on the stick.
///
/// It listens to the `HealthManager` on the same object and changes nothing in the fight.
class HitFeedback final : public Engine::Component {
    ENGINE_OBJECT(HitFeedback, Engine::Component)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

    /// Game time of the last hard hit, or a negative value before any.
    [[nodiscard]] float GetLastHardHitTime() const { return lastHardHit; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnHit(int damage);

    Engine::Color flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float flashSeconds = 0.12f;
    bool shakeCamera = false;
    float hardHitShare = 0.12f;
    float hardHitWindow = 0.3f;
    float shakeStrength = 0.35f;
    float shakeSeconds = 0.3f;
    Engine::Color screenFlashColor{0.85f, 0.05f, 0.05f, 0.35f};
    float screenFlashSeconds = 0.3f;

    // Run-time: the hits adding up towards a hard one.
    Engine::Handle<HealthManager> health;
    Engine::EventToken hitToken = 0;
    float windowStart = -1.0f;
    float windowDamage = 0.0f;
    float lastHardHit = -1.0f;
};
