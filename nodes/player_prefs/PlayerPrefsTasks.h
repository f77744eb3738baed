#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "nodes/NodeClass.h"

namespace Valmora::Ostrel::Nodes {

/// The base of the tasks that work on one entry of the engine's stored preferences, named by
/// the text in `key`. They act once and succeed, or fail without touching the preferences when
/// a key they need is missing or `key` holds none (no entry has that name). Writes go to the
/// preferences at once; the engine saves them to disk at the end of the frame.
class PlayerPrefsTask : public TaskNode {
    ENGINE_OBJECT(PlayerPrefsTask, TaskNode)

public:
    ~PlayerPrefsTask() override;

    void SetKey(std::shared_ptr<StringKey> value) { key = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    /// The entry's name, or null when there is none to use.
    [[nodiscard]] const std::string* GetEntryName() const;

private:
    std::shared_ptr<StringKey> key;
};

/// Reads the entry as the value type of `K` (`FloatKey`, `IntKey` or `StringKey`) into
/// `storeKey`: 0, 0 or the empty text when there is no such entry. Observers of `storeKey` hear
/// only of a real change.
template <class K>
class PPGetTask : public PlayerPrefsTask {
public:
    ~PPGetTask() override;

    void SetStoreKey(std::shared_ptr<K> value) { storeKey = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;

private:
    std::shared_ptr<K> storeKey;  // a blackboard key, never a local constant
};

/// Stores the current value of `value` under the entry's name, as the value type of `K`.
template <class K>
class PPSetTask : public PlayerPrefsTask {
public:
    ~PPSetTask() override;

    void SetValue(std::shared_ptr<K> key) { value = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;

private:
    std::shared_ptr<K> value;
};

extern template class PPGetTask<FloatKey>;
extern template class PPGetTask<IntKey>;
extern template class PPGetTask<StringKey>;
extern template class PPSetTask<FloatKey>;
extern template class PPSetTask<IntKey>;
extern template class PPSetTask<StringKey>;

/// Deletes every stored preference, the game's saved progress included, and succeeds.
class PPDeleteAllTask final : public TaskNode {
    ENGINE_OBJECT(PPDeleteAllTask, TaskNode)

protected:
    State OnUpdate() override;
};

/// Deletes the stored preference named by `key` (nothing to delete still succeeds).
class PPDeleteKeyTask final : public PlayerPrefsTask {
    ENGINE_OBJECT(PPDeleteKeyTask, PlayerPrefsTask)

protected:
    State OnUpdate() override;
};

/// Reads the stored float named by `key` into `storeKey` (0 when there is none).
using PPGetFloatTask = NodeClass<"PPGetFloatTask", PPGetTask<FloatKey>>;
/// Reads the stored integer named by `key` into `storeKey` (0 when there is none).
using PPGetIntTask = NodeClass<"PPGetIntTask", PPGetTask<IntKey>>;
/// Reads the stored text named by `key` into `storeKey` (the empty text when there is none).
using PPGetStringTask = NodeClass<"PPGetStringTask", PPGetTask<StringKey>>;
/// Stores the value of `value` as a float under the name in `key`.
using PPSetFloatTask = NodeClass<"PPSetFloatTask", PPSetTask<FloatKey>>;
/// Stores the value of `value` as an integer under the name in `key`.
using PPSetIntTask = NodeClass<"PPSetIntTask", PPSetTask<IntKey>>;
/// Stores the text of `value` under the name in `key`.
using PPSetStringTask = NodeClass<"PPSetStringTask", PPSetTask<StringKey>>;

}  // namespace Valmora::Ostrel::Nodes
