#pragma once

#include "behaviour_tree/TaskNode.h"

namespace Valmora::Ostrel::Nodes {

/// Deletes every stored preference, the game's saved progress included, and succeeds.
class PPDeleteAllTask final : public TaskNode {
    ENGINE_OBJECT(PPDeleteAllTask, TaskNode)

public:
    PPDeleteAllTask() = default;
    ~PPDeleteAllTask() override;

protected:
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
