#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "blackboard/Keys.h"
#include "engine/animation/AnimationCurve.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeValue` := `curve` evaluated at `sampleAt`. The curve is the engine's keyframed curve, an
/// ease-in-out from (0, 0) to (1, 1) until a designer shapes it; outside its keys it follows its
/// wrap modes.
class SampleCurveTask final : public KeyComputeTask<SampleCurveTask, false, FloatKey, FloatKey> {
    ENGINE_OBJECT(SampleCurveTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeValue", "sampleAt"};

    SampleCurveTask() : curve(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

    [[nodiscard]] float Compute(float time) const { return curve.Evaluate(time); }

    [[nodiscard]] const Engine::AnimationCurve& GetCurve() const { return curve; }
    void SetCurve(Engine::AnimationCurve value) { curve = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("curve", curve);
        Super::VisitFields(visit);
    }

private:
    Engine::AnimationCurve curve;
};

}  // namespace Valmora::Ostrel::Nodes
