#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `force` at the world point `position`, so it also turns the body. Fails without `force` or
/// `position`, or when the target has no 2D body.
class AddForceAtPosition2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(AddForceAtPosition2DTask, Rigidbody2DTask)

public:
    AddForceAtPosition2DTask() = default;
    ~AddForceAtPosition2DTask() override;

    void SetForce(std::shared_ptr<Vector2Key> value) { force = std::move(value); }
    void SetPosition(std::shared_ptr<Vector2Key> value) { position = std::move(value); }
    void SetMode(Engine::ForceMode2D value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody2D& body) override;

private:
    std::shared_ptr<Vector2Key> force;
    std::shared_ptr<Vector2Key> position;
    Engine::ForceMode2D mode = Engine::ForceMode2D::Force;
};

}  // namespace Valmora::Ostrel::Nodes
