/*
 * Gives the decorator base its out-of-line destructor, which adds no clean-up.
 */
#include "behaviour_tree/DecoratorNode.h"

namespace Valmora::Ostrel {

DecoratorNode::~DecoratorNode() = default;

}  // namespace Valmora::Ostrel
