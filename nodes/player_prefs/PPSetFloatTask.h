#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the value of `value` as a float under the name in `key`.
class PPSetFloatTask final : public PPSetTask<FloatKey> {
    ENGINE_OBJECT(PPSetFloatTask, PPSetTask<FloatKey>)

public:
    PPSetFloatTask() = default;
    ~PPSetFloatTask() override;
};

}  // namespace Valmora::Ostrel::Nodes
