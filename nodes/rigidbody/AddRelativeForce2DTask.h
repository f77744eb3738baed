#pragma once

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/PushTask.h"

namespace Valmora::Ostrel::Nodes {

using AddRelativeForce2DTaskBase =
    PushTask<Engine::Rigidbody2D, Vector2Key, Engine::ForceMode2D, "relativeForce">;

/// Applies `relativeForce` in the body's own axes. Fails without `relativeForce`, or when the target has no
/// 2D body.
class AddRelativeForce2DTask final : public AddRelativeForce2DTaskBase {
    ENGINE_OBJECT(AddRelativeForce2DTask, AddRelativeForce2DTaskBase)

public:
    AddRelativeForce2DTask() = default;
    ~AddRelativeForce2DTask() override;

protected:
    void Push(Engine::Rigidbody2D& body, const Amount& value, Engine::ForceMode2D pushMode) override;
};

}  // namespace Valmora::Ostrel::Nodes
