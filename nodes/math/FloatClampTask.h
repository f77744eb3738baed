#pragma once

#include "blackboard/Keys.h"
#include "nodes/math/ClampTask.h"

namespace Valmora::Ostrel::Nodes {

/// Clamps a float key between two float keys; a NaN value is left as it is.
class FloatClampTask final : public ClampTask<FloatClampTask, FloatKey> {
    ENGINE_OBJECT(FloatClampTask, ClampTask)
};

}  // namespace Valmora::Ostrel::Nodes
