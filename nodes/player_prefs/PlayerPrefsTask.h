#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"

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

}  // namespace Valmora::Ostrel::Nodes
