#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Reads the stored float named by `key` into `storeKey` (0 when there is none).
class PPGetFloatTask final : public PPGetTask<FloatKey> {
    ENGINE_OBJECT(PPGetFloatTask, PPGetTask<FloatKey>)

public:
    PPGetFloatTask() = default;
    ~PPGetFloatTask() override;
};

}  // namespace Valmora::Ostrel::Nodes
