/*
 * Draws one agent's sight as debug lines from two places that must not both draw: enabled view
 * components, and a callback registered with the debug agent. Both share a per-world record that
 * counts enabled views and caches the picked agent's perception. The callback stands down while
 * the count is above zero; a view prefers the cached pick and falls back to its own agent.
 */
#include "perception/PerceptionDebugView.h"

#include <cstdint>

#include "engine/core/Field.h"
#include "engine/core/World.h"
#include "engine/present/DebugAgent.h"
#include "engine/scene/GameObject.h"
#include "perception/AIImageSignal.h"
#include "perception/AIPerception.h"
#include "perception/AIPerceptionSightConfig.h"

namespace Valmora::Ostrel::PerceptionSystem {

namespace {

struct Views {
    // Views enabled now: with one, the views draw the picked agent, so the layer's own drawing
    // stands down.
    int enabled = 0;
    // The picked agent's perception, looked up once per pick, not once per view and frame.
    std::uint32_t seenVersion = 0;
    // Kept across frames, during which the agent may be destroyed, hence a handle and not a raw
    // pointer.
    Engine::Handle<AIPerception> picked;
};

Views& WorldViews() {
    return Engine::World::Current().Get<Views>();
}

bool Perceives(const Engine::GameObject& object) {
    return object.GetComponent<AIPerception>() != nullptr;
}

void DrawPickedWithoutView(const Engine::GameObject& agent) {
    if (WorldViews().enabled > 0) return;
    if (const AIPerception* perception = agent.GetComponent<AIPerception>())
        PerceptionDebugView::Draw(*perception);
}

}  // namespace

PerceptionDebugView::~PerceptionDebugView() = default;

void PerceptionDebugView::RegisterDebugAgentKind() {
    Engine::DebugAgent::AddKind(&Perceives, &DrawPickedWithoutView);
}

const AIPerception* PerceptionDebugView::GetPickedPerception() {
    Views& views = WorldViews();
    // The lookup runs again only when the pick's version changes, so a perception added to an
    // agent that is already picked goes unnoticed until the next change.
    if (views.seenVersion != Engine::DebugAgent::GetVersion()) {
        views.seenVersion = Engine::DebugAgent::GetVersion();
        const Engine::GameObject* agent = Engine::DebugAgent::Get();
        views.picked = agent ? agent->GetComponent<AIPerception>() : nullptr;
    }
    return views.picked.Get();
}

void PerceptionDebugView::OnEnable() {
    // Must stay paired with the decrement in OnDisable: a count left above zero would keep
    // DrawPickedWithoutView silent in this world.
    ++WorldViews().enabled;
}

void PerceptionDebugView::OnDisable() {
    --WorldViews().enabled;
}

void PerceptionDebugView::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("agent", agent);
    Super::VisitFields(visit);
}

Engine::Color PerceptionDebugView::SightColor(const AIPerception& perception) {
    const auto* signal = perception.GetComponent<AIDetectionSignal>();
    if (!signal) return perception.GetLastSource() ? Engine::Color::Red() : Engine::Color::White();
    const float level = signal->GetValue();
    // An empty level is white for either kind of signal, so an image signal's startColor does not
    // appear at 0. At 0.5 the colour is halfway between its two colours.
    if (level <= 0.0f) return Engine::Color::White();
    if (const auto* image = dynamic_cast<const AIImageSignal*>(signal)) {
        return Engine::Color::Lerp(image->startColor, image->endColor, level);
    }
    return Engine::Color::Lerp(Engine::Color::Yellow(), Engine::Color::Red(), level);
}

void PerceptionDebugView::Draw(const AIPerception& perception) {
    const Engine::Color color = SightColor(perception);
    for (const auto& config : perception.GetConfigs()) {
        // Configs are held by their base type, so the cast picks out the sight senses and passes
        // over others.
        if (const auto* sight = dynamic_cast<const AIPerceptionSightConfig*>(config.get())) {
            sight->DrawSight(color);
            sight->DrawLineOfSight(color);
        }
    }
}

// After the frame's updates, so the lines show the state the frame ends with.
void PerceptionDebugView::LateUpdate() {
    const AIPerception* picked = GetPickedPerception();
    // A pick without a perception yields null here and leaves the view on its own agent.
    if (const AIPerception* watched = picked ? picked : agent.Get()) Draw(*watched);
}

}  // namespace Valmora::Ostrel::PerceptionSystem
