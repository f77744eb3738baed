/*
 * Defines only the destructor; PPGetTask<FloatKey> does the reading.
 */
#include "nodes/player_prefs/PPGetFloatTask.h"

namespace Valmora::Ostrel::Nodes {

PPGetFloatTask::~PPGetFloatTask() = default;

}  // namespace Valmora::Ostrel::Nodes
