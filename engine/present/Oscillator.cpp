/*
 * Swings an object around the position it had at Start and spins it, both driven by the frame's
 * delta time.
 */
#include "engine/present/Oscillator.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void Oscillator::Start() {
    origin = GetTransform().GetPosition();
}

void Oscillator::Update() {
    const float dt = Time::GetDeltaTime();
    elapsed += dt;
    // A period of zero or less turns the swing off and avoids the division; the spin still runs.
    if (period > 0.0f) {
        // With period 2 and phase 0.25, elapsed 0.5 gives half a turn, so the offset is back near
        // zero.
        const float angle = (elapsed / period + phase) * 2.0f * Mathf::kPi;
        GetTransform().SetPosition(origin + amplitude * std::sin(angle));
    }
    if (spinSpeed != 0.0f) GetTransform().Rotate(Vector3::Up(), spinSpeed * dt, false);
}

void Oscillator::VisitFields(FieldVisitor& visit) {
    visit.Field("amplitude", amplitude);
    visit.Field("period", period);
    visit.Field("phase", phase);
    visit.Field("spinSpeed", spinSpeed);
    Super::VisitFields(visit);
}

}  // namespace Engine
