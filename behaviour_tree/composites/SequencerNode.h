#pragma once

#include "behaviour_tree/CompositeNode.h"

namespace Valmora::Ostrel::Nodes {

/// Runs its children in order until one does not succeed: fails, keeps running or is aborted
/// with the first child that does; succeeds when every child succeeded. A none child fails the
/// sequence. Resumes at the running child on the next tick.
class SequencerNode final : public CompositeNode {
    ENGINE_OBJECT(SequencerNode, CompositeNode)

public:
    SequencerNode() = default;
    ~SequencerNode() override;

protected:
    void OnEntry() override;
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
