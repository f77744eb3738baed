#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"
#include "engine/core/Handle.h"
#include "engine/core/Type.h"

namespace Engine {
class GameObject;
class Value;
}  // namespace Engine

namespace Valmora::Ostrel::Nodes {

/// Calls the by-name message `methodName` on the components of the scene object held in
/// `receiver`, with the value of `valueKey` as the argument when that key is given, and
/// succeeds.
///
/// Fails, sending nothing, when `receiver` is missing or holds none, or when `valueKey` is given
/// but holds none. A message that no component answers does nothing and the task still
/// succeeds: trees may address agents that lack an optional behaviour. It is logged as a warning
/// once per receiver, with the nearest names some class answers, because a misspelt name would
/// otherwise switch the behaviour off without a word.
///
/// The name is interned once, when the node is initialised or the name is set, so a tick
/// compares message ids and never looks a name up.
class SendMessageTask final : public TaskNode {
    ENGINE_OBJECT(SendMessageTask, TaskNode)

public:
    SendMessageTask() = default;
    ~SendMessageTask() override;

    [[nodiscard]] const std::shared_ptr<TransformKey>& GetReceiver() const { return receiver; }
    void SetReceiver(std::shared_ptr<TransformKey> key) { receiver = std::move(key); }
    [[nodiscard]] const std::string& GetMethodName() const { return methodName; }
    /// Sets and interns the message name.
    void SetMethodName(std::string name);
    [[nodiscard]] const std::shared_ptr<Key>& GetValueKey() const { return valueKey; }
    void SetValueKey(std::shared_ptr<Key> key) { valueKey = std::move(key); }

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    void InternMethodName();
    void Send(Engine::GameObject& object, const Engine::Value* argument);
    void WarnUnanswered(Engine::GameObject& object);

    std::shared_ptr<TransformKey> receiver;  // a blackboard key, never a local constant
    std::string methodName;
    std::shared_ptr<Key> valueKey;  // optional
    Engine::MessageId message;      // run-time only: `methodName` interned
    // Run-time only: receivers already warned about, so that a tree retrying every tick says so
    // once. It grows only when a warning is written, never on a tick that is answered.
    std::vector<Engine::Handle<Engine::GameObject>> unansweredReceivers;
};

}  // namespace Valmora::Ostrel::Nodes
