#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `relativeForce` in the body's own axes. Fails without `relativeForce`, or when the target
/// has no 2D body.
class AddRelativeForce2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(AddRelativeForce2DTask, Rigidbody2DTask)

public:
    AddRelativeForce2DTask() = default;
    ~AddRelativeForce2DTask() override;

    void SetRelativeForce(std::shared_ptr<Vector2Key> value) { relativeForce = std::move(value); }
    void SetMode(Engine::ForceMode2D value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody2D& body) override;

private:
    std::shared_ptr<Vector2Key> relativeForce;
    Engine::ForceMode2D mode = Engine::ForceMode2D::Force;
};

}  // namespace Valmora::Ostrel::Nodes
