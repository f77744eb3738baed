/*
 * Turns the callbacks of one agent's behaviour trees, keys and queries into events, and copies
 * node states on request. `Attach` numbers the nodes into slots, then subscribes handlers that
 * carry those numbers; the handlers fill an event and hand it to `Push`, which stamps it and
 * stores it in the shared frame. A jump, the aborts it causes and the report that follows are tied
 * together through `openJumps`, so their order of arrival matters. Query results take another
 * path: `OnItems` notes that a run happened and `CaptureStates` copies the items later. `Detach`
 * removes the subscriptions and empties the tables.
 */
#include "studio/LiveRecorder.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "behaviour_tree/BehaviourRunner.h"
#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/ObserverDecorator.h"
#include "behaviour_tree/OwnedNodes.h"
#include "behaviour_tree/RunBehaviourTask.h"
#include "behaviour_tree/SubTree.h"
#include "blackboard/Blackboard.h"
#include "blackboard/Key.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "environment_query/EnvironmentQuery.h"
#include "environment_query/RunEQSQueryTask.h"
#include "environment_query/RunEQSService.h"

namespace Valmora::Ostrel::Studio {

namespace {

/// The tree a node runs besides its own: a sub-tree task's, a run-behaviour task's.
std::shared_ptr<BehaviourTree> NestedTree(Node& node) {
    // `IsA` is asked before each static cast, which checks nothing itself. Another type of node
    // gives null, and `Attach` then queues no tree for it.
    if (node.IsA<SubTree>()) return static_cast<SubTree&>(node).GetSubTree();
    if (node.IsA<RunBehaviourTask>()) return static_cast<RunBehaviourTask&>(node).GetRunBehaviourTree();
    return nullptr;
}

/// The query a node runs, if it is a query task or service.
std::shared_ptr<EQS::EnvironmentQuery> QueryOf(Node& node) {
    if (node.IsA<EQS::RunEQSQueryTask>())
        return static_cast<EQS::RunEQSQueryTask&>(node).GetEnvironmentQuery();
    if (node.IsA<EQS::RunEQSService>()) return static_cast<EQS::RunEQSService&>(node).GetEnvironmentQuery();
    return nullptr;
}

// `field` is the name under which `ForEachOwnedNode` hands out an owned node. Any name but the two
// tested gives Child, so a new kind of owned field shows as an ordinary child until it gets a line
// here.
LiveStructure::Place PlaceOf(std::string_view field) {
    if (field == "decorators") return LiveStructure::Place::Decorator;
    if (field == "services") return LiveStructure::Place::Service;
    return LiveStructure::Place::Child;
}

}  // namespace

// The frame is held by reference, so it has to stay alive for as long as events can arrive.
LiveRecorder::LiveRecorder(LiveFrame& target) : frame(target) {}

// The handlers capture `this`; left subscribed, a tree or key that lives on would call into a
// destroyed recorder.
LiveRecorder::~LiveRecorder() {
    Detach();
}

// Callers set the kind and what belongs to it; the structure version, frame number and time are
// overwritten here.
void LiveRecorder::Push(const LiveEvent& event) {
    // Growing would allocate while the game runs its trees, so a full buffer drops the new event
    // and keeps the old ones. With capacity 8 and 8 events held, the next one just adds 1 to
    // `lostEvents`.
    if (frame.events.size() == frame.events.capacity()) {
        ++frame.lostEvents;
        return;
    }
    frame.events.push_back(event);
    LiveEvent& pushed = frame.events.back();
    pushed.structure = version;
    pushed.frame = Engine::Time::GetFrameCount();
    pushed.time = Engine::Time::GetTime();
}

// Numbers the nodes of the agent's tree and of those nested in it, subscribes to them, then does
// the same for the blackboard's keys. The handlers take their slot by value, so the numbering has
// to be finished before the first subscription. The parameter `version` hides the member of that
// name, hence `this->version`.
std::shared_ptr<LiveStructure> LiveRecorder::Attach(BehaviourRunner& target, std::uint32_t agent,
                                                    std::uint32_t version) {
    Detach();
    auto structure = std::make_shared<LiveStructure>();
    structure->agent = agent;
    structure->version = version;
    structure->agentName = target.GetGameObject().GetName();
    const std::shared_ptr<BehaviourTree>& own = target.GetBehaviourTree();
    // An agent without a tree gives a structure with just its name and numbers, and the recorder
    // stays detached.
    if (!own) return structure;
    runner = Engine::Handle<BehaviourRunner>(&target);
    this->version = version;
    mainTree = own;
    attached = true;
    ticks = 0;
    // `itemsVersion` goes on counting from one agent to the next. Levelling the two makes earlier
    // runs count as captured, so items are copied again after this agent's next run.
    capturedVersion = itemsVersion;
    // The query layer keeps a copy of the watched agent's runs; the pick of the debug views is
    // this agent too, so the window and the page show the same runs.
    EQS::EnvironmentQuery::SetWatchedQuerier(&target.GetTransform());

    // Every tree the agent runs, its own first, then each nested one after the trees before it:
    // slots number the nodes tree by tree in execution order.
    struct Pending {
        std::shared_ptr<BehaviourTree> tree;
        std::int32_t host;
    };
    // A queue that grows while it is walked, which is why the loop uses an index. `tree` refers to
    // the tree object and not to the list element, as `push_back` may move the elements. Host -1
    // marks the agent's own tree.
    std::vector<Pending> trees{{own, -1}};
    std::unordered_map<const Node*, std::int32_t> slotOf;
    std::unordered_set<const BehaviourTree*> seen{own.get()};
    for (std::size_t t = 0; t < trees.size(); ++t) {
        BehaviourTree& tree = *trees[t].tree;
        LiveStructure::Tree info;
        info.firstSlot = static_cast<std::int32_t>(structure->nodes.size());
        info.host = trees[t].host;
        // A sub-tree task's nested tree is a copy named as its asset; its file is the asset's.
        if (info.host >= 0) {
            // The host got its slot while an earlier tree was processed, so the index is valid
            // here.
            if (const Node* host = slots[static_cast<std::size_t>(info.host)]; host && host->IsA<SubTree>()) {
                if (const auto& asset = static_cast<const SubTree*>(host)->GetSharedSubTree())
                    info.file = Engine::AssetDatabase::GetPath(*asset);
            }
        } else if (const auto& asset = target.GetSharedBehaviourTree()) {
            info.file = Engine::AssetDatabase::GetPath(*asset);
        }
        for (const std::shared_ptr<Node>& node : tree.GetNodes()) {
            // `slots` and `structure->nodes` grow together, so one number indexes both. Nodes
            // beyond `kMaxSlots` are left out of both and of `slotOf`, which is how the later
            // steps know to pass them over.
            if (!node || structure->nodes.size() >= LiveFrame::kMaxSlots) continue;
            const auto slot = static_cast<std::int32_t>(structure->nodes.size());
            slotOf.emplace(node.get(), slot);
            slots.push_back(node.get());
            LiveStructure::Node entry;
            entry.tree = static_cast<std::int32_t>(t);
            entry.order = node->GetOrder();
            entry.type = node->GetType().Name();
            entry.displayName = GetNodeDisplayName(node->GetType());
            entry.nodeName = node->GetName();
            entry.description = node->GetDescription();
            structure->nodes.push_back(std::move(entry));
        }
        // A tree's nodes lie side by side: if the first tree has 5 nodes and the second 3, they
        // get slots 0 to 4 and 5 to 7, and the second has `firstSlot` 5 and `count` 3.
        info.count = static_cast<std::int32_t>(structure->nodes.size()) - info.firstSlot;
        // Where each node sits, as a tree file would hold it.
        if (Node* root = tree.GetRootNode()) {
            const auto rootSlot = slotOf.find(root);
            if (rootSlot != slotOf.end()) {
                LiveStructure::Node& entry = structure->nodes[static_cast<std::size_t>(rootSlot->second)];
                entry.place = info.host >= 0 ? LiveStructure::Place::NestedRoot : LiveStructure::Place::Root;
                entry.parent = info.host;
            }
            std::vector<Node*> stack{root};
            while (!stack.empty()) {
                Node* at = stack.back();
                stack.pop_back();
                const auto parent = slotOf.find(at);
                ForEachOwnedNode(*at, [&](std::string_view field, int, const std::shared_ptr<Node>& child) {
                    if (!child) return;
                    const auto found = slotOf.find(child.get());
                    if (found != slotOf.end() && parent != slotOf.end()) {
                        LiveStructure::Node& entry =
                            structure->nodes[static_cast<std::size_t>(found->second)];
                        entry.parent = parent->second;
                        entry.place = PlaceOf(field);
                    }
                    // Pushed even without a slot of its own, since nodes further down may have
                    // one.
                    stack.push_back(child.get());
                });
            }
        }
        structure->trees.push_back(std::move(info));
        // Queues the trees that this tree's nodes run. `seen` lets each tree in once, under the
        // first host found; without it, two trees running each other would keep the outer loop
        // going. The insert comes last in the test, so a tree is marked only when a host with a
        // slot brings it in.
        for (const std::shared_ptr<Node>& node : tree.GetNodes()) {
            if (!node) continue;
            std::shared_ptr<BehaviourTree> nested = NestedTree(*node);
            const auto host = slotOf.find(node.get());
            if (nested && host != slotOf.end() && seen.insert(nested.get()).second)
                trees.push_back({std::move(nested), host->second});
        }
    }

    // The notifications: entering, announced results, jumps and the reports that asked for them.
    for (std::size_t t = 0; t < trees.size(); ++t) {
        const std::shared_ptr<BehaviourTree>& tree = trees[t].tree;
        subscriptions.push_back({Subscription::Source::Jumping, tree, tree.get(),
                                 tree->Jumping.Subscribe([this, treePointer = tree.get()](Node& target) {
                                     // `slotOf` ends with `Attach`, so the handler searches
                                     // `slots` when the jump happens. A target without a slot
                                     // leaves no event.
                                     const auto found = std::find(slots.begin(), slots.end(), &target);
                                     if (found == slots.end()) return;
                                     OnJump(static_cast<std::int32_t>(found - slots.begin()), *treePointer,
                                            target);
                                 })});
        // Nested trees are not counted, as their updates would add to the ticks of the agent's own
        // tree.
        if (t == 0) {
            subscriptions.push_back({Subscription::Source::Updating, tree, tree.get(),
                                     tree->Updating.Subscribe([this] { ++ticks; })});
        }
        for (const std::shared_ptr<Node>& node : tree->GetNodes()) {
            const auto found = node ? slotOf.find(node.get()) : slotOf.end();
            if (found == slotOf.end()) continue;
            const std::int32_t slot = found->second;
            subscriptions.push_back(
                {Subscription::Source::Started, node, node.get(), node->Started().Subscribe([this, slot] {
                     LiveEvent event;
                     event.kind = LiveEvent::Kind::Entered;
                     event.slot = slot;
                     Push(event);
                 })});
            subscriptions.push_back({Subscription::Source::StateChanged, node, node.get(),
                                     node->StateChanged().Subscribe([this, slot](State state) {
                                         // Running is announced when a node that had finished
                                         // is entered again: its Entered event says so already.
                                         if (state == State::Running) return;
                                         LiveEvent event;
                                         event.kind = LiveEvent::Kind::Finished;
                                         event.slot = slot;
                                         event.state = state;
                                         // The distance counts events back to the newest open
                                         // jump. With that jump at index 4 and 5 events stored,
                                         // this event lands at index 5 and gets 1; the next
                                         // aborted node gets 2.
                                         if (state == State::Aborted && !openJumps.empty()) {
                                             event.causeDistance = static_cast<std::int32_t>(
                                                 static_cast<std::int64_t>(frame.events.size()) -
                                                 openJumps.back().first);
                                         }
                                         Push(event);
                                     })});
            if (node->IsA<ObserverDecorator>()) {
                auto& observer = static_cast<ObserverDecorator&>(*node);
                // A jump is noted under its target's slot while a report comes from the observer,
                // so the container's slot links the two. Target slots start at 0, so a report with
                // container -1 matches no jump.
                const WrapNode* container = observer.GetContainerNode();
                const auto containerSlot = container ? slotOf.find(container) : slotOf.end();
                const std::int32_t containerIndex =
                    containerSlot == slotOf.end() ? -1 : containerSlot->second;
                subscriptions.push_back(
                    {Subscription::Source::Report, node, node.get(),
                     observer.OnNotifyObserver().Subscribe(
                         [this, slot, containerIndex](bool) { OnReport(slot, containerIndex); })});
            }
            if (std::shared_ptr<EQS::EnvironmentQuery> ran = QueryOf(*node)) {
                EQS::EnvironmentQuery* raw = ran.get();
                // Several nodes may run the same query object. A second subscription would make
                // `OnItems` count one run twice.
                const bool known =
                    std::any_of(subscriptions.begin(), subscriptions.end(), [raw](const auto& s) {
                        return s.source == Subscription::Source::Items && s.target == raw;
                    });
                if (!known) {
                    subscriptions.push_back(
                        {Subscription::Source::Items, ran, raw,
                         raw->OnItemsUpdate().Subscribe(
                             [this, raw](const std::vector<EQS::EQItem>&) { OnItems(*raw); })});
                    // Looked up once here, so that `CaptureStates` copies plain characters and
                    // need not ask the asset database.
                    QueryPath& path = queryPaths.emplace_back();
                    path.query = raw;
                    CopyText(path.path, Engine::AssetDatabase::GetPath(*raw));
                }
            }
        }
    }

    // The blackboard as the tree's key fields see it: a parent's keys first, an own key in the
    // place of a parent's of the same name.
    if (const std::shared_ptr<Blackboard>& blackboard = target.GetBlackboard()) {
        // The agent's blackboard comes first, then its parents upwards. The cap of 64 ends the
        // walk if the parents form a ring.
        std::vector<const Blackboard*> chain;
        for (const Blackboard* at = blackboard.get(); at && chain.size() < 64; at = at->GetParent().get())
            chain.push_back(at);
        std::vector<std::shared_ptr<Key>> keys;
        for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
            for (const std::shared_ptr<Key>& key : (*level)->GetKeys()) {
                if (!key) continue;
                // With A and B in the parent and B and C in the agent's own blackboard, the result
                // is A, own B, C: B keeps index 1.
                const auto same = std::find_if(keys.begin(), keys.end(), [&](const std::shared_ptr<Key>& k) {
                    return k->Engine::Object::GetName() == key->Engine::Object::GetName();
                });
                if (same == keys.end()) {
                    keys.push_back(key);
                } else {
                    *same = key;
                }
            }
        }
        // `i` has to mean the same key in `structure->keys`, `watchedKeys` and `knownValues`, so
        // each round appends one entry to each. The value captured now is what the first change is
        // compared with.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::shared_ptr<Key>& key = keys[i];
            LiveStructure::KeyInfo info;
            info.name = key->Engine::Object::GetName();
            info.type = key->GetType().Name();
            info.sync = key->IsSync();
            CaptureLiveValue(*key, info.value);
            structure->keys.push_back(std::move(info));
            const auto index = static_cast<std::int32_t>(i);
            Key* raw = key.get();
            watchedKeys.push_back(key);
            knownValues.push_back(structure->keys.back().value);
            subscriptions.push_back(
                {Subscription::Source::Key, key, raw,
                 raw->SubscribeValueChanged([this, raw, index] { OnKeyChanged(*raw, index); })});
        }
    }
    return structure;
}

// Reached from the key's own event and from the sweep over the keys in `OnJump`. Setting a key to
// the value it already had gives no event.
void LiveRecorder::OnKeyChanged(const Key& key, std::int32_t index) {
    LiveEvent event;
    event.kind = LiveEvent::Kind::Key;
    event.key = index;
    CaptureLiveValue(key, event.value);
    LiveValue& known = knownValues[static_cast<std::size_t>(index)];
    // Told already, by the jump this change made (see `OnJump`).
    if (event.value == known) return;
    // Stored before `Push`, so a change that a full buffer drops counts as told and is not tried
    // again.
    known = event.value;
    Push(event);
}

void LiveRecorder::OnJump(std::int32_t targetSlot, BehaviourTree& tree, Node& target) {
    // The tree's observers heard of a key's change before this recorder did (they subscribed
    // first), and the jump is their doing: the change goes first in the record.
    for (std::size_t i = 0; i < watchedKeys.size(); ++i) {
        // A key that is gone is passed over, and the others keep their indexes. Keys that did not
        // change add nothing to the record.
        const std::shared_ptr<Key> key = watchedKeys[i].lock();
        if (key) OnKeyChanged(*key, static_cast<std::int32_t>(i));
    }
    const Node* current = tree.GetCurrentNode();
    LiveEvent event;
    event.kind = LiveEvent::Kind::Abort;
    event.slot = targetSlot;
    event.abortedOwnBranch = current && BehaviourTree::IsSubNode(&target, current);
    // `Push` does not tell whether it kept the event, so room is checked first. With 7 of 8 places
    // taken the jump is noted at index 7; with 8 taken it is noted as -1. It is noted even then,
    // so that its report finds this entry and not that of an older jump to the same container.
    const bool room = frame.events.size() < frame.events.capacity();
    Push(event);
    // The nodes the jump ends announce Aborted next, before the report that asked for it is heard.
    openJumps.emplace_back(room ? static_cast<std::int64_t>(frame.events.size()) - 1 : -1, targetSlot);
}

// Adds the observer to a jump already recorded, as it becomes known only afterwards. The search
// goes from the newest jump back, and a report that matches none changes nothing.
void LiveRecorder::OnReport(std::int32_t observerSlot, std::int32_t containerSlot) {
    for (auto it = openJumps.rbegin(); it != openJumps.rend(); ++it) {
        if (it->second != containerSlot) continue;
        // -1 stands for a jump whose event was dropped. The upper bound covers a buffer that holds
        // fewer events than when the jump was noted.
        if (it->first >= 0 && it->first < static_cast<std::int64_t>(frame.events.size())) {
            LiveEvent& abort = frame.events[static_cast<std::size_t>(it->first)];
            abort.observer = observerSlot;
            if (const Node* node = slots[static_cast<std::size_t>(observerSlot)])
                abort.abortMode = static_cast<std::uint8_t>(
                    static_cast<const ObserverDecorator*>(node)->GetObserverAbort());
        }
        // `it.base()` is one past the element `it` stands on, so the base of the next reverse
        // iterator is that element itself. Erasing invalidates `it`, hence the return right after.
        openJumps.erase(std::next(it).base());
        return;
    }
}

void LiveRecorder::OnItems(const EQS::EnvironmentQuery& ran) {
    const BehaviourRunner* agent = runner.Get();
    // The event is raised for whoever ran the query; comparing the querier's transform keeps out
    // the runs of other agents.
    if (!agent || ran.GetQuerier() != &agent->GetTransform()) return;
    // The items and the pick are read with the frame, from the copy the query keeps of this
    // agent's runs: a query is shared, and other agents run it after this one.
    lastQuery = &ran;
    ++itemsVersion;
}

// With nothing attached the loop has no work, so it can be called at any time. `ticks`, `version`
// and `itemsVersion` keep their values.
void LiveRecorder::Detach() {
    for (const Subscription& s : subscriptions) {
        // `target` is a bare pointer, so it is used only while this lock keeps its owner alive. An
        // owner that is gone took its events along.
        const std::shared_ptr<void> owner = s.owner.lock();
        if (!owner) continue;
        switch (s.source) {
            case Subscription::Source::Started:
                static_cast<Node*>(s.target)->Started().Unsubscribe(s.token);
                break;
            case Subscription::Source::StateChanged:
                static_cast<Node*>(s.target)->StateChanged().Unsubscribe(s.token);
                break;
            case Subscription::Source::Report:
                static_cast<ObserverDecorator*>(s.target)->OnNotifyObserver().Unsubscribe(s.token);
                break;
            case Subscription::Source::Jumping:
                static_cast<BehaviourTree*>(s.target)->Jumping.Unsubscribe(s.token);
                break;
            case Subscription::Source::Updating:
                static_cast<BehaviourTree*>(s.target)->Updating.Unsubscribe(s.token);
                break;
            case Subscription::Source::Key:
                static_cast<Key*>(s.target)->UnsubscribeValueChanged(s.token);
                break;
            case Subscription::Source::Items:
                static_cast<EQS::EnvironmentQuery*>(s.target)->OnItemsUpdate().Unsubscribe(s.token);
                break;
        }
    }
    subscriptions.clear();
    slots.clear();
    openJumps.clear();
    runner = nullptr;
    mainTree.reset();
    attached = false;
    lastQuery = nullptr;
    queryPaths.clear();
    watchedKeys.clear();
    knownValues.clear();
}

// Compares tree objects, not files: once the runner holds a new tree this is false, even if both
// were read from the same file. The const cast is there to call the getter through a const
// pointer.
bool LiveRecorder::IsCurrent() const {
    const BehaviourRunner* agent = runner.Get();
    if (!attached || !agent) return false;
    const std::shared_ptr<BehaviourTree> tree = mainTree.lock();
    return tree && tree.get() == const_cast<BehaviourRunner*>(agent)->GetBehaviourTree().get();
}

void LiveRecorder::CaptureStates(LiveFrame& out) {
    out.states.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Node* node = slots[i];
        // One byte holds both facts: the state's number, with the `kStarted` bit set while the
        // node is started.
        out.states[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(node->GetState()) |
                                                  (node->IsStarted() ? LiveFrame::kStarted : 0));
    }
    // The deepest node entered last: through the sub-tree tasks down into the trees they run.
    out.current = -1;
    if (const std::shared_ptr<BehaviourTree> tree = mainTree.lock()) {
        const Node* current = tree->GetCurrentNode();
        // Each round goes one tree deeper. If the current node is slot 4, a started sub-tree task,
        // and its tree stands at slot 9, the result is 9; if that tree has no current node, it
        // stays 4. The limit of 32 ends the descent if trees run each other in a ring.
        for (int depth = 0; current && depth < 32; ++depth) {
            const auto found = std::find(slots.begin(), slots.end(), current);
            if (found == slots.end()) break;
            out.current = static_cast<std::int32_t>(found - slots.begin());
            if (!current->IsStarted()) break;
            const BehaviourTree* nested = nullptr;
            if (current->IsA<SubTree>())
                nested = const_cast<SubTree*>(static_cast<const SubTree*>(current))->GetSubTree().get();
            current = nested ? nested->GetCurrentNode() : nullptr;
        }
    }
    // What is left here got no report. Kept, it could tie a later abort or report to the wrong
    // event.
    openJumps.clear();
    // With 5 captured and 7 counted, one copy covers both runs. With equal numbers the items, pick
    // and path in `out` stay as they were.
    if (lastQuery && capturedVersion != itemsVersion) {
        capturedVersion = itemsVersion;
        out.items.clear();
        for (const EQS::EQItem& item : lastQuery->GetWatchedItems()) {
            if (out.items.size() == LiveFrame::kMaxItems) break;
            const Engine::Vector3& at = item.GetPosition();
            // The height `at.y` is left out: the items are shown as seen from above.
            out.items.push_back(LiveItem{at.x, at.z, item.GetScore(), item.IsValid()});
        }
        out.picked = lastQuery->GetWatchedPickedIndex();
        // The whole character array is copied, so `out.query` must be at least as long as
        // `QueryPath::path`.
        for (const QueryPath& known : queryPaths) {
            if (known.query == lastQuery)
                std::copy(std::begin(known.path), std::end(known.path), std::begin(out.query));
        }
    }
    // Written on each call, so a reader sees by an unchanged number that no new run was made.
    out.itemsVersion = itemsVersion;
}

}  // namespace Valmora::Ostrel::Studio
