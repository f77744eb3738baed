/*
 * Turns each detection level it receives into the look of one UI image, and does nothing while the
 * image handle is empty.
 */
#include "perception/AIImageSignal.h"

#include "engine/core/Field.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIImageSignal::~AIImageSignal() = default;

void AIImageSignal::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("image", image);
    visit.Field("startColor", startColor);
    visit.Field("endColor", endColor);
    Super::VisitFields(visit);
}

void AIImageSignal::OnDetection(float level) {
    Engine::Image* const bar = image.Get();
    if (!bar) return;
    bar->SetFillAmount(level);
    // A level of 0.5 gives the tint midway between both colours.
    bar->SetColor(Engine::Color::Lerp(startColor, endColor, level));
}

}  // namespace Valmora::Ostrel::PerceptionSystem
