/*
 * Deletes one stored preference by name, failing before the store is touched when there is no
 * usable name.
 */
#include "nodes/player_prefs/PPDeleteKeyTask.h"

#include "engine/storage/PlayerPrefs.h"

namespace Valmora::Ostrel::Nodes {

PPDeleteKeyTask::~PPDeleteKeyTask() = default;

State PPDeleteKeyTask::OnUpdate() {
    const std::string* name = GetEntryName();
    if (!name) return State::Failure;
    Engine::PlayerPrefs::DeleteKey(*name);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
