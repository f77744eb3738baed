/*
 * Passes the force and mode given to `Push` on to the 3D body's `AddForce`, unchanged.
 */
#include "nodes/rigidbody/AddForceTask.h"

#include "engine/physics/Rigidbody.h"

namespace Valmora::Ostrel::Nodes {

AddForceTask::~AddForceTask() = default;

void AddForceTask::Push(Engine::Rigidbody& body, const Amount& value, Engine::ForceMode pushMode) {
    body.AddForce(value, pushMode);
}

}  // namespace Valmora::Ostrel::Nodes
