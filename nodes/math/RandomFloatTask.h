#pragma once

#include "blackboard/Keys.h"
#include "nodes/math/RandomRangeTask.h"

namespace Valmora::Ostrel::Nodes {

/// A uniform random float from `min` to `max`, both included.
class RandomFloatTask final : public RandomRangeTask<RandomFloatTask, FloatKey> {
    ENGINE_OBJECT(RandomFloatTask, RandomRangeTask)
};

}  // namespace Valmora::Ostrel::Nodes
