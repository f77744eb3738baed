/*
 * Defines only the destructor; PPSetTask<FloatKey> does the storing.
 */
#include "nodes/player_prefs/PPSetFloatTask.h"

namespace Valmora::Ostrel::Nodes {

PPSetFloatTask::~PPSetFloatTask() = default;

}  // namespace Valmora::Ostrel::Nodes
