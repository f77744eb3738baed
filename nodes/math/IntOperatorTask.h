#pragma once

#include "blackboard/KeyOperations.h"
#include "blackboard/Keys.h"
#include "nodes/math/OperatorTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `operation.Result(key1, key2)` with a 32-bit integer operation: overflow
/// wraps and a division by zero gives 0, so the task never fails on its values.
class IntOperatorTask final : public OperatorTask<IntOperatorTask, IntKey, IntOperation> {
    ENGINE_OBJECT(IntOperatorTask, OperatorTask)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "key1", "key2"};
};

}  // namespace Valmora::Ostrel::Nodes
