#include "behaviour_tree/WrapNode.h"

#include <algorithm>
#include <string>

#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/CloneData.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/ObserverDecorator.h"
#include "behaviour_tree/ServiceNode.h"
#include "engine/core/Errors.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

namespace {

template <class List>
void Compact(List& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (list.capacity() != list.size()) list.shrink_to_fit();
}

template <class List>
void InsertAt(List& list, typename List::value_type item, int index) {
    if (index < 0 || static_cast<std::size_t>(index) > list.size()) {
        throw Engine::OutOfRangeError("Index " + std::to_string(index) + " is outside [0, " +
                                      std::to_string(list.size()) + "].");
    }
    list.insert(list.begin() + index, std::move(item));
}

template <class List, class T>
void RemoveFirst(List& list, const T* item) {
    auto it =
        std::find_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
    if (it != list.end()) list.erase(it);
}

/// The first entry that is not none, or null. A run-time tree holds no none entries, so the
/// first one is the answer unless the list was edited since.
template <class List>
inline auto* Head(const List& list) {
    using Element = typename List::value_type::element_type;
    if (list.empty()) return static_cast<Element*>(nullptr);
    if (Element* first = list[0].get()) [[likely]]
        return first;
    for (const auto& entry : list) {
        if (entry) return entry.get();
    }
    return static_cast<Element*>(nullptr);
}

/// Points each link of the chain at the next one and the last at the container.
template <class List>
void LinkChain(const List& list, Node& container) {
    // The usual chain: one link, which passes the tick to the container.
    if (list.size() == 1 && list[0]) {
        list[0]->SetChild(&container);
        return;
    }
    AuxiliaryNode* previous = nullptr;
    for (const auto& entry : list) {
        if (!entry) continue;
        if (previous) previous->SetChild(entry.get());
        previous = entry.get();
    }
    if (previous) previous->SetChild(&container);
}

/// Marks the head of a chain as processing for the length of the chain's run, also when a
/// hook throws: a flag left set would skip that chain on every later tick.
template <class T>
class ProcessingScope {
public:
    explicit ProcessingScope(T& head) : node(head) { node.IsProcessing(true); }
    ~ProcessingScope() { node.IsProcessing(false); }
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

private:
    T& node;
};

}  // namespace

WrapNode::WrapNode() = default;
WrapNode::~WrapNode() = default;

void WrapNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("decorators", decorators, Engine::kFieldHidden);
    visit.Field("services", services, Engine::kFieldHidden);
    Super::VisitFields(visit);
}

void WrapNode::SetDecorators(DecoratorList list) {
    decorators = std::move(list);
}
void WrapNode::AddDecorator(std::shared_ptr<DecoratorNode> decorator) {
    decorators.push_back(std::move(decorator));
}
void WrapNode::AddDecorator(std::shared_ptr<DecoratorNode> decorator, int index) {
    InsertAt(decorators, std::move(decorator), index);
}
void WrapNode::AddDecorators(const DecoratorList& list) {
    decorators.insert(decorators.end(), list.begin(), list.end());
}
void WrapNode::RemoveDecorator(const DecoratorNode* decorator) {
    RemoveFirst(decorators, decorator);
}
void WrapNode::RemoveAllDecorators() {
    decorators.clear();
}

void WrapNode::SetServices(ServiceList list) {
    services = std::move(list);
}
void WrapNode::AddService(std::shared_ptr<ServiceNode> service) {
    services.push_back(std::move(service));
}
void WrapNode::AddService(std::shared_ptr<ServiceNode> service, int index) {
    InsertAt(services, std::move(service), index);
}
void WrapNode::AddServices(const ServiceList& list) {
    services.insert(services.end(), list.begin(), list.end());
}
void WrapNode::RemoveService(const ServiceNode* service) {
    RemoveFirst(services, service);
}
void WrapNode::RemoveAllServices() {
    services.clear();
}

LazySequence<AuxiliaryNode*> WrapNode::AllAuxiliaryNodes() {
    std::size_t index = 0;
    return LazySequence<AuxiliaryNode*>([this, index](AuxiliaryNode*& item) mutable {
        // Read the lists as the enumeration advances: an entry added ahead of it is seen.
        if (index < decorators.size()) {
            item = decorators[index++].get();
            return true;
        }
        const std::size_t serviceIndex = index - decorators.size();
        if (serviceIndex < services.size()) {
            item = services[serviceIndex].get();
            ++index;
            return true;
        }
        return false;
    });
}

void WrapNode::SetupParentReference() {
    for (const auto& decorator : decorators) {
        if (decorator) decorator->SetContainerNode(this);
    }
    for (const auto& service : services) {
        if (service) service->SetContainerNode(this);
    }
}

void WrapNode::OnInitialize() {
    observerConditions.reset();
    for (const auto& decorator : decorators) {
        if (!decorator || !decorator->IsA<ObserverDecorator>()) continue;
        auto* observer = static_cast<ObserverDecorator*>(decorator.get());
        if (AbortsLowPriority(observer->GetObserverAbort())) {
            if (!observerConditions) observerConditions = std::make_unique<ObserverConditions>();
            observerConditions->emplace_back(observer, false);
        }
        // Every observer is heard, also those that abort nothing: a true report of theirs may
        // still complete the set of lower-priority conditions. The decorator belongs to this
        // node, so the subscription cannot outlive either.
        observer->OnNotifyObserver().Subscribe(
            [this, observer](bool result) { OnNotified(*observer, result); });
    }
}

void WrapNode::OnNotified(ObserverDecorator& observer, bool result) {
    // A tree that no longer runs (its runner was destroyed, or a sub-tree dropped it) may still
    // hear keys it shares with a live tree; it must not act on them.
    if (!tree || !tree->IsRunning()) return;
    const Node* current = tree->GetCurrentNode();
    const int currentOrder = current ? current->GetOrder() : -1;
    if (currentOrder < order) return;
    const ObserverAbort abort = observer.GetObserverAbort();
    if (AbortsLowPriority(abort) && observerConditions) {
        for (auto& [entry, value] : *observerConditions) {
            if (entry == &observer) {
                value = result;
                break;
            }
        }
    }
    if (current && BehaviourTree::IsSubNode(this, current)) {
        if (AbortsSelf(abort) && !result) tree->JumpToNode(this);
        return;
    }
    if (!result || !observerConditions) return;
    for (const auto& [entry, value] : *observerConditions) {
        if (!value) return;
    }
    tree->JumpToNode(this);
}

const WrapNode::ObserverConditions& WrapNode::GetObserverConditions() const {
    static const ObserverConditions none;
    return observerConditions ? *observerConditions : none;
}

void WrapNode::RestoreBelow(const DecoratorNode& from, State leaveState) {
    bool below = false;
    for (std::size_t i = 0; i < decorators.size(); ++i) {
        if (!decorators[i]) continue;
        if (below) decorators[i]->Restore(leaveState);
        if (decorators[i].get() == &from) below = true;
    }
    if (!below) return;
    // This node alone: its own `Restore` would traverse its decorators too, `from` included.
    if (started) {
        Announce(leaveState);
        started = false;
        OnExit();
    }
    for (std::size_t i = 0; i < services.size(); ++i) {
        if (services[i]) services[i]->Restore(leaveState);
    }
    for (const std::shared_ptr<Node>& child : BehaviourTree::GetChildren(this)) {
        if (child) child->Restore(leaveState);
    }
}

void WrapNode::SetParent(Node* newParent) {
    Node::SetParent(newParent);
    for (const auto& decorator : decorators) {
        if (decorator) decorator->SetParent(newParent);
    }
    for (const auto& service : services) {
        if (service) service->SetParent(newParent);
    }
}

void WrapNode::Traverse(NodeVisitor visitor) {
    if (decorators.empty() && services.empty()) {
        visitor(*this);
        return;
    }
    // By index: a visitor may edit the lists (a restore that exits a node that edits itself).
    for (std::size_t i = 0; i < decorators.size(); ++i) {
        if (decorators[i]) visitor(*decorators[i]);
    }
    visitor(*this);
    for (std::size_t i = 0; i < services.size(); ++i) {
        if (services[i]) visitor(*services[i]);
    }
}

// The chain re-enters this node: the last decorator passes the tick to this `Update`, which
// finds the first decorator processing and runs the service chain; the last service passes it
// back here once more, and with both heads processing the node's own protocol runs. A
// decorator that ends the tick without passing it on leaves the node neither entered nor
// updated in that tick; the node then announces the decorator's result.
State WrapNode::Update() {
    return UpdateWrapped();
}

State WrapNode::UpdateThroughChain() {
    if (DecoratorNode* head = Head(decorators); head && !head->ProcessingFlag())
        return RunChain(decorators, *head);
    if (ServiceNode* first = Head(services); first && !first->ProcessingFlag())
        return RunChain(services, *first);
    return RunProtocol();
}

// One chain's run: link it, run its head with the processing flag set, announce the result.
template <class List, class Head>
State WrapNode::RunChain(const List& list, Head& head) {
    LinkChain(list, *this);
    State result;
    {
        ProcessingScope<Head> scope(head);
        result = head.Update();
    }
    Announce(result);
    return result;
}

std::shared_ptr<Node> WrapNode::Clone() {
    Compact(decorators);
    Compact(services);
    auto copy = std::static_pointer_cast<WrapNode>(Node::Clone());
    if (!copy) return nullptr;
    // The engine copy shares the source's auxiliaries; give the copy its own, index by index.
    for (std::size_t i = 0; i < decorators.size() && i < copy->decorators.size(); ++i) {
        copy->decorators[i] = std::static_pointer_cast<DecoratorNode>(decorators[i]->Clone());
    }
    for (std::size_t i = 0; i < services.size() && i < copy->services.size(); ++i) {
        copy->services[i] = std::static_pointer_cast<ServiceNode>(services[i]->Clone());
    }
    return copy;
}

void WrapNode::OnClone(const CloneData& cloneData) {
    for (auto& decorator : decorators) {
        decorator = std::dynamic_pointer_cast<DecoratorNode>(cloneData.CopyOf(decorator.get()));
    }
    for (auto& service : services) {
        service = std::dynamic_pointer_cast<ServiceNode>(cloneData.CopyOf(service.get()));
    }
}

}  // namespace Valmora::Ostrel
