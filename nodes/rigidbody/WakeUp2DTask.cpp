/*
 * Makes one WakeUp call on the 2D body that the base looked up.
 */
#include "nodes/rigidbody/WakeUp2DTask.h"

#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

WakeUp2DTask::~WakeUp2DTask() = default;

void WakeUp2DTask::Apply(Engine::Rigidbody2D& body) {
    body.WakeUp();
}

}  // namespace Valmora::Ostrel::Nodes
