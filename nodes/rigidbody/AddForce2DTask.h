#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `force` in world axes. Fails without `force`, or when the target has no 2D body.
class AddForce2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(AddForce2DTask, Rigidbody2DTask)

public:
    AddForce2DTask() = default;
    ~AddForce2DTask() override;

    void SetForce(std::shared_ptr<Vector2Key> value) { force = std::move(value); }
    void SetMode(Engine::ForceMode2D value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody2D& body) override;

private:
    std::shared_ptr<Vector2Key> force;
    Engine::ForceMode2D mode = Engine::ForceMode2D::Force;
};

}  // namespace Valmora::Ostrel::Nodes
