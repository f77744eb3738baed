#pragma once

#include "behaviour_tree/DecoratorNode.h"

namespace Valmora::Ostrel::Nodes {

/// Swaps its child's `Success` and `Failure`; `Running` stays `Running`.
///
/// An aborted child reads as `Running` too: the abort has already moved the tree on, and the
/// branch above simply sees the tick end unfinished.
class InverterDecorator final : public DecoratorNode {
    ENGINE_OBJECT(InverterDecorator, DecoratorNode)

public:
    InverterDecorator() { DeclareEmptyFlowUpdate(); }
    ~InverterDecorator() override;

    void OnFlowUpdate() override {}

protected:
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
