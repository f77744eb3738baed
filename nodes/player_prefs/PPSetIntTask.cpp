/*
 * Defines only the destructor; PPSetTask<IntKey> does the storing.
 */
#include "nodes/player_prefs/PPSetIntTask.h"

namespace Valmora::Ostrel::Nodes {

PPSetIntTask::~PPSetIntTask() = default;

}  // namespace Valmora::Ostrel::Nodes
