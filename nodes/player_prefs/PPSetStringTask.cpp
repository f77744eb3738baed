/*
 * Defines only the destructor; PPSetTask<StringKey> does the storing.
 */
#include "nodes/player_prefs/PPSetStringTask.h"

namespace Valmora::Ostrel::Nodes {

PPSetStringTask::~PPSetStringTask() = default;

}  // namespace Valmora::Ostrel::Nodes
