#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "blackboard/KeyReceiver.h"
#include "blackboard/KeyUse.h"

namespace Valmora::Ostrel::Nodes {

/// Writes the value configured in `keyReceiver` into `blackboardKey` and succeeds; fails when
/// either is missing.
///
/// The write goes through the key's `SetValue`, so observers hear of it only on a real change.
/// A receiver made for another key class throws `KeyTypeMismatchError`: that is a tree wired
/// wrongly, and it is left to surface rather than read as an ordinary failure.
class SetKeyTask final : public TaskNode, public IKeyUser {
    ENGINE_OBJECT(SetKeyTask, TaskNode)

public:
    SetKeyTask() = default;
    ~SetKeyTask() override;

    /// "Set Key: " followed by the receiver's description of the key; empty without a receiver
    /// or when the receiver describes nothing.
    [[nodiscard]] std::string GetDescription() const override;

    [[nodiscard]] const std::shared_ptr<Key>& GetBlackboardKey() const { return blackboardKey; }
    void SetBlackboardKey(std::shared_ptr<Key> key) { blackboardKey = std::move(key); }
    [[nodiscard]] const std::shared_ptr<KeyReceiver>& GetKeyReceiver() const { return keyReceiver; }
    void SetKeyReceiver(std::shared_ptr<KeyReceiver> receiver) { keyReceiver = std::move(receiver); }

    void VisitFields(Engine::FieldVisitor& visit) override;
    void VisitKeyUses(const std::function<void(const KeyUse&)>& visit) const override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Key> blackboardKey;        // a blackboard key, never a local constant
    std::shared_ptr<KeyReceiver> keyReceiver;  // owned: copied with the node
};

}  // namespace Valmora::Ostrel::Nodes
