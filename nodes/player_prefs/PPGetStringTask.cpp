/*
 * Defines only the destructor; PPGetTask<StringKey> does the reading.
 */
#include "nodes/player_prefs/PPGetStringTask.h"

namespace Valmora::Ostrel::Nodes {

PPGetStringTask::~PPGetStringTask() = default;

}  // namespace Valmora::Ostrel::Nodes
