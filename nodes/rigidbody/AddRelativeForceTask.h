#pragma once

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/PushTask.h"

namespace Valmora::Ostrel::Nodes {

using AddRelativeForceTaskBase = PushTask<Engine::Rigidbody, Vector3Key, Engine::ForceMode, "force">;

/// Applies `force` in the body's own axes. Fails without `force`, or when the target has no 3D body.
class AddRelativeForceTask final : public AddRelativeForceTaskBase {
    ENGINE_OBJECT(AddRelativeForceTask, AddRelativeForceTaskBase)

public:
    AddRelativeForceTask() = default;
    ~AddRelativeForceTask() override;

protected:
    void Push(Engine::Rigidbody& body, const Amount& value, Engine::ForceMode pushMode) override;
};

}  // namespace Valmora::Ostrel::Nodes
