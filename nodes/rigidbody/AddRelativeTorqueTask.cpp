/*
 * Passes the torque to the 3D body's `AddRelativeTorque`, which reads the vector in the body's own
 * axes.
 */
#include "nodes/rigidbody/AddRelativeTorqueTask.h"

#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddRelativeTorqueTask::~AddRelativeTorqueTask() = default;

void AddRelativeTorqueTask::Push(Engine::Rigidbody& body, const Amount& value, Engine::ForceMode pushMode) {
    body.AddRelativeTorque(value, pushMode);
}

}  // namespace Valmora::Ostrel::Nodes
