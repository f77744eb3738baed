#include "perception/PerceptionDebugView.h"

#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "perception/AIImageSignal.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionSightConfig.h"

namespace Valmora::Ostrel::PerceptionSystem {

PerceptionDebugView::~PerceptionDebugView() = default;

void PerceptionDebugView::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("agent", agent);
    Super::VisitFields(visit);
}

Engine::Color PerceptionDebugView::SightColor(const AIPerception& perception) {
    const auto* signal = perception.GetComponent<AIDetectionSignal>();
    if (!signal) return perception.GetLastSource() ? Engine::Color::Red() : Engine::Color::White();
    const float level = signal->GetValue();
    if (level <= 0.0f) return Engine::Color::White();
    if (const auto* image = dynamic_cast<const AIImageSignal*>(signal)) {
        return Engine::Color::Lerp(image->startColor, image->endColor, level);
    }
    return Engine::Color::Lerp(Engine::Color::Yellow(), Engine::Color::Red(), level);
}

void PerceptionDebugView::Draw(const AIPerception& perception) {
    const Engine::Color color = SightColor(perception);
    for (const auto& config : perception.GetConfigs()) {
        if (const auto* sight = dynamic_cast<const AIPerceptionSightConfig*>(config.get())) {
            sight->DrawSight(color);
            sight->DrawLineOfSight(color);
        }
    }
}

// After the frame's updates, so the lines show the state the frame ends with.
void PerceptionDebugView::LateUpdate() {
    if (const AIPerception* watched = agent.Get()) Draw(*watched);
}

}  // namespace Valmora::Ostrel::PerceptionSystem
