/*
 * Passes the amount to the 3D body's `AddRelativeForce`, so the same value pushes differently as
 * the body turns.
 */
#include "nodes/rigidbody/AddRelativeForceTask.h"

#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddRelativeForceTask::~AddRelativeForceTask() = default;

void AddRelativeForceTask::Push(Engine::Rigidbody& body, const Amount& value, Engine::ForceMode pushMode) {
    body.AddRelativeForce(value, pushMode);
}

}  // namespace Valmora::Ostrel::Nodes
