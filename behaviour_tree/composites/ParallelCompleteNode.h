#pragma once

#include "behaviour_tree/composites/ParallelNode.h"

namespace Valmora::Ostrel::Nodes {

/// A parallel that finishes with the first child that finishes (or is aborted), stopping the
/// others; keeps running while every child runs.
class ParallelCompleteNode final : public ParallelNode {
    ENGINE_OBJECT(ParallelCompleteNode, ParallelNode)

public:
    ParallelCompleteNode() = default;
    ~ParallelCompleteNode() override;

protected:
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
