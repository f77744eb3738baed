#pragma once

#include "behaviour_tree/AuxiliaryNode.h"

namespace Valmora::Ostrel {

/// The base of gates: a decorator decides on every tick whether the tick passes on to the rest
/// of its container's chain (`UpdateChild`) and may change the result.
///
/// A decorator derived directly from this class provides `OnUpdate` and `OnFlowUpdate`.
class DecoratorNode : public AuxiliaryNode, public IProcessableNode {
    ENGINE_OBJECT(DecoratorNode, AuxiliaryNode)

public:
    DecoratorNode() = default;
    ~DecoratorNode() override;

    /// True while this decorator heads its container's running chain.
    [[nodiscard]] virtual bool IsProcessing() const { return processing; }
    /// Set by the container around the chain's run.
    void IsProcessing(bool value) { processing = value; }
    /// The flag itself, which the container's chain reads on every tick: a load, not a call.
    [[nodiscard]] bool ProcessingFlag() const { return processing; }

protected:
    bool processing = false;
};

}  // namespace Valmora::Ostrel
