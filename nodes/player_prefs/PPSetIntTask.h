#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the value of `value` as an integer under the name in `key`.
class PPSetIntTask final : public PPSetTask<IntKey> {
    ENGINE_OBJECT(PPSetIntTask, PPSetTask<IntKey>)

public:
    PPSetIntTask() = default;
    ~PPSetIntTask() override;
};

}  // namespace Valmora::Ostrel::Nodes
