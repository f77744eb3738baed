#pragma once

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/PushTask.h"

namespace Valmora::Ostrel::Nodes {

using AddTorque2DTaskBase = PushTask<Engine::Rigidbody2D, FloatKey, Engine::ForceMode2D, "torque">;

/// Applies `torque` about the z axis. Fails without `torque`, or when the target has no 2D body.
class AddTorque2DTask final : public AddTorque2DTaskBase {
    ENGINE_OBJECT(AddTorque2DTask, AddTorque2DTaskBase)

public:
    AddTorque2DTask() = default;
    ~AddTorque2DTask() override;

protected:
    void Push(Engine::Rigidbody2D& body, const Amount& value, Engine::ForceMode2D pushMode) override;
};

}  // namespace Valmora::Ostrel::Nodes
