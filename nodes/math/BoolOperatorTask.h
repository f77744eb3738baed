#pragma once

#include "blackboard/KeyOperations.h"
#include "blackboard/Keys.h"
#include "nodes/math/OperatorTask.h"

namespace Valmora::Ostrel::Nodes {

/// `storeResult` := `operation.Result(bool1, bool2)` with a logic operation (AND, NAND, OR, XOR).
class BoolOperatorTask final : public OperatorTask<BoolOperatorTask, BoolKey, LogicOperation> {
    ENGINE_OBJECT(BoolOperatorTask, OperatorTask)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "bool1", "bool2"};
};

}  // namespace Valmora::Ostrel::Nodes
