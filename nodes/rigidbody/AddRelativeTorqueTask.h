#pragma once

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/PushTask.h"

namespace Valmora::Ostrel::Nodes {

using AddRelativeTorqueTaskBase = PushTask<Engine::Rigidbody, Vector3Key, Engine::ForceMode, "torque">;

/// Applies `torque` in the body's own axes. Fails without `torque`, or when the target has no 3D body.
class AddRelativeTorqueTask final : public AddRelativeTorqueTaskBase {
    ENGINE_OBJECT(AddRelativeTorqueTask, AddRelativeTorqueTaskBase)

public:
    AddRelativeTorqueTask() = default;
    ~AddRelativeTorqueTask() override;

protected:
    void Push(Engine::Rigidbody& body, const Amount& value, Engine::ForceMode pushMode) override;
};

}  // namespace Valmora::Ostrel::Nodes
