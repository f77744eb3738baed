/*
 * Clears all stored preferences on update; it needs no key and cannot report failure.
 */
#include "nodes/player_prefs/PPDeleteAllTask.h"

#include "engine/storage/PlayerPrefs.h"

namespace Valmora::Ostrel::Nodes {

PPDeleteAllTask::~PPDeleteAllTask() = default;

State PPDeleteAllTask::OnUpdate() {
    Engine::PlayerPrefs::DeleteAll();
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
