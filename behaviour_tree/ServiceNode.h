#pragma once

#include "behaviour_tree/AuxiliaryNode.h"

namespace Valmora::Ostrel {

/// The base of background work attached to a wrap node: on every tick that passes through its
/// container a service does its work (`OnServiceUpdate`, by default `OnTick`) and then passes
/// the tick on, returning the container's result. Concrete services provide `OnTick`.
class ServiceNode : public AuxiliaryNode, public IProcessableNode {
    ENGINE_OBJECT(ServiceNode, AuxiliaryNode)

public:
    ServiceNode() = default;
    ~ServiceNode() override;

    /// The work done on each pass; calls `OnTick()`.
    virtual void OnServiceUpdate() { OnTick(); }
    /// One unit of the service's work.
    virtual void OnTick() = 0;
    /// True while this service heads its container's running chain.
    [[nodiscard]] virtual bool IsProcessing() const { return processing; }
    /// Set by the container around the chain's run.
    void IsProcessing(bool value) { processing = value; }
    /// The flag itself, which the container's chain reads on every tick: a load, not a call.
    [[nodiscard]] bool ProcessingFlag() const { return processing; }

    /// Does nothing; a subclass overrides it when it needs a hook after every tick.
    void OnFlowUpdate() override {}

protected:
    State OnUpdate() final;

    bool processing = false;
};

}  // namespace Valmora::Ostrel
