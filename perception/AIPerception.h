#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "perception/AIPerceptionConfig.h"
#include "perception/IAIPerception.h"

namespace Valmora::Ostrel::PerceptionSystem {

class AIPerceptionSource;

/// An agent's perception: one current target at a time, fed by the senses in `configs`.
///
/// Sits on the agent's object next to its `BehaviourRunner`. It forwards its engine calls to
/// every non-empty config, in list order (creation → subscribe, then `Initialize`; enable →
/// `OnEnable`; before the first frame → `OnStart`; frame → `OnUpdate`; physics step →
/// `OnFixedUpdate`; disable → `OnDisable`; destruction → `OnStop`). A config added after
/// creation is never initialised or subscribed.
///
/// Every sense report goes through `OnTargetUpdated`. A report of a different source is taken
/// when `replaceable` is set, when there is no current target, or when it reports none; taking
/// it calls `OnTargetChanged` before the current target changes. The base raises
/// `OnSourceDetect` when a target is acquired from none and `OnSourceLoss` (with the old target)
/// when the target is lost; a switch between two present sources raises neither. There is no
/// memory: the first step that sees nothing loses the target. A destroyed target reads as none
/// without a loss event.
class AIPerception : public Engine::Component, public IAIPerception {
    ENGINE_OBJECT(AIPerception, Engine::Component)

public:
    AIPerception();
    ~AIPerception() override;

    /// A target was acquired when there was none. The pointer is valid for the call.
    Engine::Event<AIPerceptionSource*> OnSourceDetect;
    /// The current target was lost; the argument is the lost source.
    Engine::Event<AIPerceptionSource*> OnSourceLoss;

    /// Whether a newly seen source may take the place of the current one (default false).
    [[nodiscard]] bool IsReplaceable() const { return replaceable; }
    void SetReplaceable(bool value) { replaceable = value; }
    [[nodiscard]] const std::vector<std::shared_ptr<AIPerceptionConfig>>& GetConfigs() const {
        return configs;
    }
    void SetConfigs(std::vector<std::shared_ptr<AIPerceptionConfig>> value) { configs = std::move(value); }
    /// The first config of class `T`, or null.
    template <class T>
    [[nodiscard]] T* GetConfig() const {
        for (const auto& config : configs) {
            if (auto* found = dynamic_cast<T*>(config.get())) return found;
        }
        return nullptr;
    }
    /// The current target, or null (none, or destroyed since).
    [[nodiscard]] AIPerceptionSource* GetLastSource() const;

    /// Takes one sense report (null: nothing perceived).
    virtual void OnTargetUpdated(AIPerceptionSource* source);

    /// Debug view: every config's `OnDrawGizmosSelected`.
    void DrawGizmosSelected();

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// Called with a report that changes the target, while `GetLastSource()` still gives the old
    /// one. The base raises the detect or loss event.
    virtual void OnTargetChanged(AIPerceptionSource* source);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class Hook>
    void ForEachConfig(Hook hook);

    bool replaceable = false;
    std::vector<std::shared_ptr<AIPerceptionConfig>> configs;
    Engine::Handle<AIPerceptionSource> lastSource;  // run-time
    // The configs this component subscribed to at creation, to unsubscribe when destroyed.
    std::vector<std::pair<std::shared_ptr<AIPerceptionConfig>, Engine::EventToken>> subscriptions;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
