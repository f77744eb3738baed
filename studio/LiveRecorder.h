#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "studio/LiveRecord.h"

namespace Valmora::Ostrel {
class BehaviourRunner;
class BehaviourTree;
class Key;
class Node;
class ObserverDecorator;
}  // namespace Valmora::Ostrel

namespace Valmora::Ostrel::EQS {
class EnvironmentQuery;
class EQItem;
}  // namespace Valmora::Ostrel::EQS

namespace Valmora::Ostrel::Studio {

/// Records what one agent's trees and blackboard do, from the notifications the runtime already
/// raises (node entered, state announced, observer reports, jumps, key changes, a query's items),
/// into the events of a `LiveFrame`. Only the followed agent is recorded, and only while a page
/// watches: attaching subscribes once (and allocates then), recording a change appends a plain
/// event to reserved storage, and detaching unsubscribes everything.
///
/// Nothing is owned: the trees, keys and queries are watched through weak references, so an
/// agent whose tree is dropped (a reload, its object destroyed) takes its notifications with it
/// and the recorder only stops finding it.
class LiveRecorder {
public:
    /// Events go to `frame.events` (reserved by the caller); a full buffer counts lost events.
    explicit LiveRecorder(LiveFrame& frame);
    ~LiveRecorder();
    LiveRecorder(const LiveRecorder&) = delete;
    LiveRecorder& operator=(const LiveRecorder&) = delete;

    /// Records `runner`'s trees (its own and the trees its sub-tree tasks run) and its blackboard
    /// from now on, instead of whatever was recorded; the shape of what is recorded, with the
    /// keys' values now. `agent` is the live view's number for it.
    [[nodiscard]] std::shared_ptr<LiveStructure> Attach(BehaviourRunner& runner, std::uint32_t agent,
                                                        std::uint32_t version);
    /// Stops recording.
    void Detach();
    /// True while recording an agent whose runner still runs the tree that was attached.
    [[nodiscard]] bool IsCurrent() const;
    [[nodiscard]] bool IsAttached() const { return attached; }

    /// Writes every slot's state and the current node into `frame`, and the agent's last query
    /// (items, pick, query path) when it ran since the last call. Call only while `IsCurrent()`.
    void CaptureStates(LiveFrame& frame);
    /// Ticks of the agent's tree since attaching.
    [[nodiscard]] std::int64_t Ticks() const { return ticks; }

private:
    struct Subscription {
        enum class Source : std::uint8_t { Started, StateChanged, Report, Jumping, Updating, Key, Items };
        Source source;
        std::weak_ptr<void> owner;  // what the subscription lives on, to unsubscribe if it still does
        void* target;
        Engine::EventToken token;
    };

    void Push(const LiveEvent& event);
    void OnKeyChanged(const Key& key, std::int32_t index);
    void OnJump(std::int32_t targetSlot, BehaviourTree& tree, Node& target);
    void OnReport(std::int32_t observerSlot, std::int32_t containerSlot);
    void OnItems(const EQS::EnvironmentQuery& query);

    LiveFrame& frame;
    bool attached = false;
    Engine::Handle<BehaviourRunner> runner;
    std::weak_ptr<BehaviourTree> mainTree;
    std::vector<Node*> slots;  // valid while the main tree is the runner's
    std::vector<Subscription> subscriptions;
    // Jumps whose report has not been heard yet: (event index in `frame.events`, container slot).
    std::vector<std::pair<std::int64_t, std::int32_t>> openJumps;
    std::int64_t ticks = 0;
    // The keys watched, by index, and their values as last recorded.
    std::vector<std::weak_ptr<Key>> watchedKeys;
    std::vector<LiveValue> knownValues;
    std::uint32_t version = 0;  // of the structure the events name
    // The query the agent ran last, and how many runs it has made; the items are read with the
    // frame after a run.
    struct QueryPath {
        const EQS::EnvironmentQuery* query = nullptr;
        char path[96] = {};
    };
    std::vector<QueryPath> queryPaths;
    const EQS::EnvironmentQuery* lastQuery = nullptr;
    std::uint32_t itemsVersion = 0;
    std::uint32_t capturedVersion = 0;
};

}  // namespace Valmora::Ostrel::Studio
