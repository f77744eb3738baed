#pragma once

#include "behaviour_tree/composites/ParallelNode.h"

namespace Valmora::Ostrel::Nodes {

/// A parallel that succeeds as soon as one child succeeds, stopping the others, and fails once
/// every child has failed. A child that is aborted also ends it with `Success`.
class ParallelSelectorNode final : public ParallelNode {
    ENGINE_OBJECT(ParallelSelectorNode, ParallelNode)

public:
    ParallelSelectorNode() = default;
    ~ParallelSelectorNode() override;

protected:
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
