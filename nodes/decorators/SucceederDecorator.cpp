/*
 * Ticks the child once per update and maps a finished result to success.
 */
#include "nodes/decorators/SucceederDecorator.h"

namespace Valmora::Ostrel::Nodes {

SucceederDecorator::~SucceederDecorator() = default;

State SucceederDecorator::OnUpdate() {
    const State result = UpdateChild();
    return IsFinished(result) ? State::Success : result;
}

}  // namespace Valmora::Ostrel::Nodes
