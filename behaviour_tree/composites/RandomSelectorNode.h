#pragma once

#include <utility>
#include <vector>

#include "behaviour_tree/composites/SelectorNode.h"

namespace Valmora::Ostrel::Nodes {

/// A selector over an order drawn afresh on every entry: each child (in list order, none
/// entries included) draws one uniform number in [0, 1] from the engine's generator and the
/// children are tried by ascending number, ties keeping list order. The order lasts until the
/// selector is left.
class RandomSelectorNode final : public SelectorNode {
    ENGINE_OBJECT(RandomSelectorNode, SelectorNode)

public:
    RandomSelectorNode() = default;
    ~RandomSelectorNode() override;

    /// The child at `index` of this activation's order; null outside it or before the first
    /// entry.
    [[nodiscard]] Node* GetChild(int index) const override;
    /// This activation's order.
    [[nodiscard]] const std::vector<Node*>& GetRandomizedChildren() const { return randomizedChildren; }

    /// Reserves the order buffers, so that drawing an order while the tree runs allocates nothing.
    void OnInitialize() override;

protected:
    void OnEntry() override;

private:
    // Both buffers keep their capacity between activations; they grow only when children were
    // added after initialisation.
    std::vector<Node*> randomizedChildren;
    std::vector<std::pair<float, Node*>> drawn;
};

}  // namespace Valmora::Ostrel::Nodes
