#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Moves its object back and forth around where it started (a sine of `period` seconds along
/// `amplitude`, world units per axis) and spins it about the vertical axis at `spinSpeed`
/// degrees per second: patrolling dummies, bobbing pickups and spinning coins in menus and test
/// scenes. `phase` (0–1) shifts the cycle so several oscillators need not move in step.
class Oscillator final : public Component {
    ENGINE_OBJECT(Oscillator, Component)

public:
    void VisitFields(FieldVisitor& visit) override;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 amplitude{2.0f, 0.0f, 0.0f};
    float period = 2.0f;
    float phase = 0.0f;
    float spinSpeed = 0.0f;

    Vector3 origin;  // run-time
    float elapsed = 0.0f;
};

}  // namespace Engine
