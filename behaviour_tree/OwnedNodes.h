#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "behaviour_tree/Node.h"

namespace Valmora::Ostrel {

/// A non-owning reference to a callable taking (field name, index in a list or -1, node).
class OwnedNodeVisitor {
public:
    using Signature = void(std::string_view, int, const std::shared_ptr<Node>&);

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, OwnedNodeVisitor> &&
                                                std::is_invocable_v<F&, std::string_view, int,
                                                                    const std::shared_ptr<Node>&>>>
    OwnedNodeVisitor(F&& callable)  // NOLINT(google-explicit-constructor)
        : target(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          invoke([](void* object, std::string_view field, int index, const std::shared_ptr<Node>& node) {
              (*static_cast<std::remove_reference_t<F>*>(object))(field, index, node);
          }) {}

    void operator()(std::string_view field, int index, const std::shared_ptr<Node>& node) const {
        invoke(target, field, index, node);
    }

private:
    void* target;
    void (*invoke)(void*, std::string_view, int, const std::shared_ptr<Node>&);
};

/// Calls `visitor` for every node that `node` owns through its persisted fields (single node
/// fields and lists of nodes, such as `children`, `decorators`, `services`, `child`), in the
/// order of `VisitFields`, none entries included. Works for every node class without knowing
/// it, which is what loaders, checkers and the tree copy need. Allocates nothing.
void ForEachOwnedNode(Node& node, OwnedNodeVisitor visitor);

}  // namespace Valmora::Ostrel
