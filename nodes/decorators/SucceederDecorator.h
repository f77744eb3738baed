#pragma once

#include "behaviour_tree/DecoratorNode.h"

namespace Valmora::Ostrel::Nodes {

/// Turns its child's `Failure` into `Success`; `Running` and `Aborted` pass through unchanged.
class SucceederDecorator final : public DecoratorNode {
    ENGINE_OBJECT(SucceederDecorator, DecoratorNode)

public:
    SucceederDecorator() { DeclareEmptyFlowUpdate(); }
    ~SucceederDecorator() override;

    void OnFlowUpdate() override {}

protected:
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
