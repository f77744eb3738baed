#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "perception/IAIPerception.h"

namespace Valmora::Ostrel::PerceptionSystem {

class AIPerception;
class AIPerceptionSource;

/// One sense of an agent, held inline by its `AIPerception` and driven by that component's
/// engine calls (see `AIPerception` for which call reaches which hook).
///
/// A sense reports what it perceives through its target-updated event: the source it sees, or
/// null when it sees none. The owning component subscribes to it when it is created.
class AIPerceptionConfig : public Engine::Object, public IAIPerceptionConfig {
    ENGINE_OBJECT(AIPerceptionConfig, Engine::Object)

public:
    using TargetUpdatedCallback = std::function<void(AIPerceptionSource* source)>;

    AIPerceptionConfig() = default;
    ~AIPerceptionConfig() override;

    /// Called once when the owning component is created; the base stores `owner`.
    virtual void Initialize(AIPerception& perception);
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnStop() {}
    /// Draws the sense for debugging while its agent is selected.
    virtual void OnDrawGizmosSelected() {}

    /// Adds a callback to the target-updated event; returns the token that removes it.
    virtual Engine::EventToken SubscribeTargetUpdated(TargetUpdatedCallback callback) = 0;
    virtual void UnsubscribeTargetUpdated(Engine::EventToken token) = 0;

    /// The component that holds this config (non-owning), or null before initialisation.
    [[nodiscard]] AIPerception* GetOwner() const { return owner; }
    /// Stores the owner without initialising (tools that show a config outside play).
    void InitializeInEditor(AIPerception& perception) { owner = &perception; }

protected:
    AIPerception* owner = nullptr;  // non-owning: the owner holds this config
};

}  // namespace Valmora::Ostrel::PerceptionSystem
