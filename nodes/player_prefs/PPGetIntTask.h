#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Reads the stored integer named by `key` into `storeKey` (0 when there is none).
class PPGetIntTask final : public PPGetTask<IntKey> {
    ENGINE_OBJECT(PPGetIntTask, PPGetTask<IntKey>)

public:
    PPGetIntTask() = default;
    ~PPGetIntTask() override;
};

}  // namespace Valmora::Ostrel::Nodes
