#pragma once

#include "behaviour_tree/CompositeNode.h"

namespace Valmora::Ostrel::Nodes {

/// Tries its children in priority order until one does not fail: succeeds, keeps running or is
/// aborted with the first child that does; fails when every child failed. A none child is
/// skipped. Resumes at the running child on the next tick, without ticking earlier ones again.
class SelectorNode : public CompositeNode {
    ENGINE_OBJECT(SelectorNode, CompositeNode)

public:
    SelectorNode() = default;
    ~SelectorNode() override;

protected:
    void OnEntry() override;
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
