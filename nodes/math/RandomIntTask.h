#pragma once

#include "blackboard/Keys.h"
#include "nodes/math/RandomRangeTask.h"

namespace Valmora::Ostrel::Nodes {

/// A uniform random integer from `min` included to `max` excluded; `min` itself when they are
/// equal.
class RandomIntTask final : public RandomRangeTask<RandomIntTask, IntKey> {
    ENGINE_OBJECT(RandomIntTask, RandomRangeTask)
};

}  // namespace Valmora::Ostrel::Nodes
