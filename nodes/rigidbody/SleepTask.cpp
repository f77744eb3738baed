/*
 * Makes one Sleep call on the 3D body that the base looked up.
 */
#include "nodes/rigidbody/SleepTask.h"

#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

SleepTask::~SleepTask() = default;

void SleepTask::Apply(Engine::Rigidbody& body) {
    body.Sleep();
}

}  // namespace Valmora::Ostrel::Nodes
