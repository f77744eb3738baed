#pragma once

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/PushTask.h"

namespace Valmora::Ostrel::Nodes {

using AddForceTaskBase = PushTask<Engine::Rigidbody, Vector3Key, Engine::ForceMode, "force">;

/// Applies `force` in world axes. Fails without `force`, or when the target has no 3D body.
class AddForceTask final : public AddForceTaskBase {
    ENGINE_OBJECT(AddForceTask, AddForceTaskBase)

public:
    AddForceTask() = default;
    ~AddForceTask() override;

protected:
    void Push(Engine::Rigidbody& body, const Amount& value, Engine::ForceMode pushMode) override;
};

}  // namespace Valmora::Ostrel::Nodes
