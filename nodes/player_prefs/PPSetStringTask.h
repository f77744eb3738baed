#pragma once

#include "nodes/player_prefs/PlayerPrefsTask.h"

namespace Valmora::Ostrel::Nodes {

/// Stores the text of `value` under the name in `key`.
class PPSetStringTask final : public PPSetTask<StringKey> {
    ENGINE_OBJECT(PPSetStringTask, PPSetTask<StringKey>)

public:
    PPSetStringTask() = default;
    ~PPSetStringTask() override;
};

}  // namespace Valmora::Ostrel::Nodes
