#pragma once

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/PushTask.h"

namespace Valmora::Ostrel::Nodes {

using AddForce2DTaskBase = PushTask<Engine::Rigidbody2D, Vector2Key, Engine::ForceMode2D, "force">;

/// Applies `force` in world axes. Fails without `force`, or when the target has no 2D body.
class AddForce2DTask final : public AddForce2DTaskBase {
    ENGINE_OBJECT(AddForce2DTask, AddForce2DTaskBase)

public:
    AddForce2DTask() = default;
    ~AddForce2DTask() override;

protected:
    void Push(Engine::Rigidbody2D& body, const Amount& value, Engine::ForceMode2D pushMode) override;
};

}  // namespace Valmora::Ostrel::Nodes
