#pragma once

#include <memory>
#include <vector>

#include "blackboard/ISyncKeyReceiver.h"
#include "blackboard/Keys.h"
#include "perception/AIPerception.h"

namespace Valmora::Ostrel::PerceptionSystem {

/// A perception that writes its current target into a transform key of the agent's blackboard,
/// so that trees observing that key react: the target's transform on acquisition and on
/// replacement, none on loss.
///
/// `key` is configured by name (the game's enemies use "PlayerPos"). When the agent's runner
/// makes its blackboard it hands every key to this component, which rebinds `key` to the
/// runner's own key of that name; until then, or off a runner's object and its active
/// descendants, it writes into the key object it was given. Without a key it behaves exactly
/// like `AIPerception`.
class AIPerceptionBlackboard final : public AIPerception, public ISyncKeyReceiver {
    ENGINE_OBJECT(AIPerceptionBlackboard, AIPerception)

public:
    AIPerceptionBlackboard();
    ~AIPerceptionBlackboard() override;

    [[nodiscard]] const std::shared_ptr<TransformKey>& GetKey() const { return key; }
    void SetKey(std::shared_ptr<TransformKey> value) { key = std::move(value); }

    /// Rebinds `key` to the first key of `keys` of the same name that is not shared across
    /// agents (a synced key stays as it is).
    void OnSynchronization(const std::vector<std::shared_ptr<Key>>& keys) override;

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnTargetChanged(AIPerceptionSource* source) override;

private:
    std::shared_ptr<TransformKey> key;
};

}  // namespace Valmora::Ostrel::PerceptionSystem
