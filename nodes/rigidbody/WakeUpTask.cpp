/*
 * Wakes a 3D body passed by reference, so Apply has no null case.
 */
#include "nodes/rigidbody/WakeUpTask.h"

#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

WakeUpTask::~WakeUpTask() = default;

void WakeUpTask::Apply(Engine::Rigidbody& body) {
    body.WakeUp();
}

}  // namespace Valmora::Ostrel::Nodes
