/*
 * Hands the force and mode it receives to the 2D body's `AddForce`, which takes world axes.
 */
#include "nodes/rigidbody/AddForce2DTask.h"

#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddForce2DTask::~AddForce2DTask() = default;

void AddForce2DTask::Push(Engine::Rigidbody2D& body, const Amount& value, Engine::ForceMode2D pushMode) {
    body.AddForce(value, pushMode);
}

}  // namespace Valmora::Ostrel::Nodes
