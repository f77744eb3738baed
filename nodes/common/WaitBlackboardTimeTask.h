#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"

namespace Valmora::Ostrel::Nodes {

/// Succeeds once more than the number of seconds held in `key` has passed since entry.
///
/// Unlike `WaitTask` the key is read once, on entry: an `IntKey` gives its value as seconds,
/// otherwise a `FloatKey` gives its value; any other key, or none, waits zero seconds (which
/// still lasts until game time has advanced). Changes of the key during the wait are ignored.
class WaitBlackboardTimeTask final : public TaskNode {
    ENGINE_OBJECT(WaitBlackboardTimeTask, TaskNode)

public:
    WaitBlackboardTimeTask() = default;
    ~WaitBlackboardTimeTask() override;

    /// "Wait Blackboard Time: " followed by the key's name, or "None".
    [[nodiscard]] std::string GetDescription() const override;

    [[nodiscard]] const std::shared_ptr<Key>& GetKey() const { return key; }
    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;

private:
    std::shared_ptr<Key> key;  // an IntKey or a FloatKey
    float startTime = 0.0f;    // run-time only
    float waitTime = 0.0f;     // run-time only: the key's value at entry
};

}  // namespace Valmora::Ostrel::Nodes
