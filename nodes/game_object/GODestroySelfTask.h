#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel::Nodes {

/// Destroys the runner's own scene object at the end of the frame (ending the runner with it),
/// first detaching its children when `detachChildred` holds true. Succeeds for that tick.
class GODestroySelfTask final : public TaskNode {
    ENGINE_OBJECT(GODestroySelfTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<BoolKey> detachChildred;  // may be a local constant; tree files spell it so
};

}  // namespace Valmora::Ostrel::Nodes
