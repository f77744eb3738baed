/*
 * Passes the amount and mode on to the 2D body's `AddRelativeForce`, so the force turns with the
 * body's own axes.
 */
#include "nodes/rigidbody/AddRelativeForce2DTask.h"

#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

AddRelativeForce2DTask::~AddRelativeForce2DTask() = default;

void AddRelativeForce2DTask::Push(Engine::Rigidbody2D& body, const Amount& value,
                                  Engine::ForceMode2D pushMode) {
    body.AddRelativeForce(value, pushMode);
}

}  // namespace Valmora::Ostrel::Nodes
