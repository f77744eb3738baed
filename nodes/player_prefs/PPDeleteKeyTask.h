#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Deletes the stored preference named by `key` (nothing to delete still succeeds).
class PPDeleteKeyTask final : public PlayerPrefsTask {
    ENGINE_OBJECT(PPDeleteKeyTask, PlayerPrefsTask)

public:
    PPDeleteKeyTask() = default;
    ~PPDeleteKeyTask() override;

protected:
    State OnUpdate() override;
};

}  // namespace Valmora::Ostrel::Nodes
