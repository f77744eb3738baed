/*
 * Relays the component's engine calls to its senses and reduces their reports to one remembered
 * target. Awake wires each sense's callback to OnTargetUpdated, which filters the report and
 * passes a change on to the virtual OnTargetChanged. OnDestroy stops the senses before it removes
 * those callbacks.
 */
#include "perception/AIPerception.h"

#include "engine/core/Field.h"
#include "perception/AIPerceptionSource.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIPerception::AIPerception() = default;
AIPerception::~AIPerception() = default;

void AIPerception::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("replaceable", replaceable);
    // Inline: each agent owns its senses, and a template instance gets copies of them.
    visit.Field("configs", configs, Engine::kFieldInline);
    Super::VisitFields(visit);
}

AIPerceptionSource* AIPerception::GetLastSource() const {
    return lastSource.Get();
}

template <class Hook>
void AIPerception::ForEachConfig(Hook hook) {
    for (const auto& config : configs) {
        if (config) hook(*config);
    }
}

void AIPerception::Awake() {
    for (const auto& config : configs) {
        if (!config) continue;
        const Engine::EventToken token =
            config->SubscribeTargetUpdated([this](AIPerceptionSource* source) { OnTargetUpdated(source); });
        // Keeps the config together with its token: SetConfigs may replace the list later, and the
        // shared pointer keeps the subscribed config alive until OnDestroy.
        subscriptions.emplace_back(config, token);
        config->Initialize(*this);
    }
}

void AIPerception::OnEnable() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnEnable(); });
}

void AIPerception::Start() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnStart(); });
}

void AIPerception::Update() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnUpdate(); });
}

void AIPerception::FixedUpdate() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnFixedUpdate(); });
}

void AIPerception::OnDisable() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnDisable(); });
}

void AIPerception::OnDestroy() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnStop(); });
    // Walks the recorded pairs, not configs, which may have been replaced since Awake.
    for (const auto& [config, token] : subscriptions) config->UnsubscribeTargetUpdated(token);
    subscriptions.clear();
}

void AIPerception::DrawGizmosSelected() {
    ForEachConfig([](AIPerceptionConfig& config) { config.OnDrawGizmosSelected(); });
}

void AIPerception::OnTargetUpdated(AIPerceptionSource* source) {
    AIPerceptionSource* const current = lastSource.Get();
    if (source == current) return;
    // With replaceable false and A current, a report of B stops here, while null passes and clears
    // A; the next report of B is then taken.
    if (!replaceable && current && source) return;
    OnTargetChanged(source);
    // Stored last because OnTargetChanged compares the report with the old target, and the loss
    // event passes that old target on.
    lastSource = source;
}

void AIPerception::OnTargetChanged(AIPerceptionSource* source) {
    AIPerceptionSource* const current = lastSource.Get();
    if (source && !current) {
        OnSourceDetect.Raise(source);
    } else if (!source && current) {
        OnSourceLoss.Raise(current);
    }
}

}  // namespace Valmora::Ostrel::PerceptionSystem
