#pragma once

#include "blackboard/KeyOperations.h"
#include "blackboard/Keys.h"
#include "nodes/math/OperatorTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `operation.Result(key1, key2)` with a float operation. IEEE results (an
/// infinity from a division by zero, NaN) are written as they are: nothing is rejected.
class FloatOperatorTask final : public OperatorTask<FloatOperatorTask, FloatKey, FloatOperation> {
    ENGINE_OBJECT(FloatOperatorTask, OperatorTask)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "key1", "key2"};
};

}  // namespace Valmora::Ostrel::Nodes
