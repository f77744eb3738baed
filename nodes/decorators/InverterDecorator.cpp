/*
 * Ticks the child once per update and maps its result, keeping no state between ticks.
 */
#include "nodes/decorators/InverterDecorator.h"

namespace Valmora::Ostrel::Nodes {

InverterDecorator::~InverterDecorator() = default;

State InverterDecorator::OnUpdate() {
    switch (UpdateChild()) {
        case State::Success:
            return State::Failure;
        case State::Failure:
            return State::Success;
        // Neither state has an opposite, so both fall through to Running.
        case State::Running:
        case State::Aborted:
            break;
    }
    return State::Running;
}

}  // namespace Valmora::Ostrel::Nodes
