/*
 * Does the service's work before the child runs in each tick.
 */
#include "behaviour_tree/ServiceNode.h"

namespace Valmora::Ostrel {

ServiceNode::~ServiceNode() = default;

State ServiceNode::OnUpdate() {
    OnServiceUpdate();
    return UpdateChild();
}

}  // namespace Valmora::Ostrel
