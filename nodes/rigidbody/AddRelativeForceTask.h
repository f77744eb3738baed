#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `force` in the body's own axes. Fails without `force`, or when the target has no 3D body.
class AddRelativeForceTask final : public RigidbodyTask {
    ENGINE_OBJECT(AddRelativeForceTask, RigidbodyTask)

public:
    AddRelativeForceTask() = default;
    ~AddRelativeForceTask() override;

    void SetForce(std::shared_ptr<Vector3Key> value) { force = std::move(value); }
    void SetMode(Engine::ForceMode value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody& body) override;

private:
    std::shared_ptr<Vector3Key> force;
    Engine::ForceMode mode = Engine::ForceMode::Force;
};

}  // namespace Valmora::Ostrel::Nodes
