#pragma once

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "perception/AIDetectionSignal.h"

namespace Valmora::Ostrel::PerceptionSystem {

/// Shows the detection level on a UI image: the fill amount is the level, and the tint goes
/// from `startColor` at 0 to `endColor` at 1.
class AIImageSignal final : public AIDetectionSignal {
    ENGINE_OBJECT(AIImageSignal, AIDetectionSignal)

public:
    AIImageSignal() = default;
    ~AIImageSignal() override;

    /// The fill bar; none shows nothing.
    Engine::Handle<Engine::Image> image;
    /// Yellow by default.
    Engine::Color startColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    /// Red by default.
    Engine::Color endColor{1.0f, 0.0f, 0.0f, 1.0f};

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnDetection(float level) override;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
