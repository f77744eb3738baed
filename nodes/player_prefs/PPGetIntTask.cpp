/*
 * Defines only the destructor; PPGetTask<IntKey> does the reading.
 */
#include "nodes/player_prefs/PPGetIntTask.h"

namespace Valmora::Ostrel::Nodes {

PPGetIntTask::~PPGetIntTask() = default;

}  // namespace Valmora::Ostrel::Nodes
