#pragma once

#include "blackboard/Keys.h"
#include "nodes/math/ClampTask.h"

namespace Valmora::Ostrel::Nodes {

/// Clamps an integer key between two integer keys.
class IntClampTask final : public ClampTask<IntClampTask, IntKey> {
    ENGINE_OBJECT(IntClampTask, ClampTask)
};

}  // namespace Valmora::Ostrel::Nodes
