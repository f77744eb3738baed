#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Reads the stored text named by `key` into `storeKey` (the empty text when there is none).
class PPGetStringTask final : public PPGetTask<StringKey> {
    ENGINE_OBJECT(PPGetStringTask, PPGetTask<StringKey>)

public:
    PPGetStringTask() = default;
    ~PPGetStringTask() override;
};

}  // namespace Valmora::Ostrel::Nodes
