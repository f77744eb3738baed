/*
 * Acts on a 2D body the base has already found, so Apply checks nothing.
 */
#include "nodes/rigidbody/Sleep2DTask.h"

#include "engine/physics2d/Rigidbody2D.h"

namespace Valmora::Ostrel::Nodes {

Sleep2DTask::~Sleep2DTask() = default;

void Sleep2DTask::Apply(Engine::Rigidbody2D& body) {
    body.Sleep();
}

}  // namespace Valmora::Ostrel::Nodes
