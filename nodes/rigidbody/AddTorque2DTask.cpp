/*
 * Passes a torque to the 2D body; it comes from a `FloatKey`, as the body turns about one axis
 * only.
 */
#include "nodes/rigidbody/AddTorque2DTask.h"

#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddTorque2DTask::~AddTorque2DTask() = default;

void AddTorque2DTask::Push(Engine::Rigidbody2D& body, const Amount& value, Engine::ForceMode2D pushMode) {
    body.AddTorque(value, pushMode);
}

}  // namespace Valmora::Ostrel::Nodes
