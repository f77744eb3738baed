#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "behaviour_tree/LazySequence.h"
#include "behaviour_tree/Node.h"
#include "engine/core/InlineVector.h"

namespace Valmora::Ostrel {

class AuxiliaryNode;
class DecoratorNode;
class ObserverDecorator;
class ServiceNode;

/// A node that carries decorators (gates, outermost first) and services (background work, in
/// running order): every task and every composite is one.
///
/// Its `Update` runs the decorators, then the services, then the node itself as one nested
/// chain: outermost decorator → … → innermost decorator → first service → … → last service →
/// the node, results returning in reverse. The chain is relinked on every tick, so edits of the
/// lists take effect on the next tick.
class WrapNode : public Node {
    ENGINE_OBJECT(WrapNode, Node)

public:
    // A decorated node's first decorator is kept inside the node, which the tick reads anyway;
    // services are rarer, and their list keeps none inside, so that it takes two words.
    using DecoratorList = Engine::InlineVector<std::shared_ptr<DecoratorNode>, 1>;
    using ServiceList = Engine::InlineVector<std::shared_ptr<ServiceNode>, 0>;

    WrapNode();
    ~WrapNode() override;

    // Editing the lists changes the lists only: `containerNode` and `parent` links are made once,
    // at initialisation.

    /// The list itself.
    [[nodiscard]] DecoratorList& GetDecorators() { return decorators; }
    [[nodiscard]] const DecoratorList& GetDecorators() const { return decorators; }
    void SetDecorators(DecoratorList list);
    void AddDecorator(std::shared_ptr<DecoratorNode> decorator);
    /// Inserts at `index`; throws `Engine::OutOfRangeError` unless 0 ≤ index ≤ count.
    void AddDecorator(std::shared_ptr<DecoratorNode> decorator, int index);
    void AddDecorators(const DecoratorList& list);
    /// Removes the first occurrence; nothing when absent.
    void RemoveDecorator(const DecoratorNode* decorator);
    void RemoveAllDecorators();

    [[nodiscard]] ServiceList& GetServices() { return services; }
    [[nodiscard]] const ServiceList& GetServices() const { return services; }
    void SetServices(ServiceList list);
    void AddService(std::shared_ptr<ServiceNode> service);
    /// Inserts at `index`; throws `Engine::OutOfRangeError` unless 0 ≤ index ≤ count.
    void AddService(std::shared_ptr<ServiceNode> service, int index);
    void AddServices(const ServiceList& list);
    void RemoveService(const ServiceNode* service);
    void RemoveAllServices();

    /// Every decorator in list order, then every service; lazily produced, single pass.
    [[nodiscard]] LazySequence<AuxiliaryNode*> AllAuxiliaryNodes();

    /// Makes this node the `containerNode` of each decorator and service.
    void SetupParentReference() override;
    /// Registers this node with its observer decorators: each report reaches `OnNotified`, and
    /// the observers with the lower-priority bit get an entry in `observerConditions` (false).
    /// Overrides call it.
    void OnInitialize() override;
    /// Handles a report of `observer`, one of this node's decorators: while the tree runs
    /// something in this node's branch, a false report of a self-aborting observer jumps back
    /// here (aborting the branch); while it runs something after this branch, a true report
    /// jumps here (aborting the lower-priority branch) once every lower-priority observer of
    /// this node last reported true. Reports while the tree runs something before this node,
    /// or nothing, are ignored.
    void OnNotified(ObserverDecorator& observer, bool result);
    /// Leaves, with `leaveState`, every started node of the chain below the decorator `from`:
    /// the decorators after it, this node, its services and (for a composite) its children's
    /// subtrees. For a decorator that ends a tick without passing it on although it passed it
    /// on before: what it started must not stay started.
    void RestoreBelow(const DecoratorNode& from, State leaveState);
    /// The last reported result of each lower-priority observer, in decorator order.
    [[nodiscard]] const std::vector<std::pair<const ObserverDecorator*, bool>>& GetObserverConditions() const;
    /// Stores `parent`, and gives the same parent to each decorator and service (an auxiliary
    /// node's parent is its container's parent, not the container).
    void SetParent(Node* newParent) override;
    /// Decorators in list order, this node, services in list order.
    void Traverse(NodeVisitor visitor) override;
    void OnClone(const CloneData& cloneData) override;
    State Update() override;
    /// Drops none entries from this node's own lists (in place, capacity trimmed), copies the
    /// node, then gives the copy its own copies of the decorators and services.
    [[nodiscard]] std::shared_ptr<Node> Clone() override;

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    State UpdateThroughChain();
    template <class List, class Head>
    State RunChain(const List& list, Head& head);

protected:
    /// The wrap-node tick; inline so that a node without auxiliaries goes straight to the
    /// protocol of `Node`.
    State UpdateWrapped() {
        if (decorators.empty() && services.empty()) return RunProtocol();
        return UpdateThroughChain();
    }

    DecoratorList decorators;
    ServiceList services;

private:
    using ObserverConditions = std::vector<std::pair<const ObserverDecorator*, bool>>;
    // A handful of entries at most, read only by reports: a vector beats a map here. Made only
    // for a node that has such observers, and kept behind a pointer, so that the lists above
    // and a subclass's own fields, which ticks read, lie next to each other.
    std::unique_ptr<ObserverConditions> observerConditions;
};

}  // namespace Valmora::Ostrel
