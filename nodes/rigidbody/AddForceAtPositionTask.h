#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `force` (world axes) at the world point `position`, so it also turns the body. Fails without
/// `force` or `position`, or when the target has no 3D body.
class AddForceAtPositionTask final : public RigidbodyTask {
    ENGINE_OBJECT(AddForceAtPositionTask, RigidbodyTask)

public:
    AddForceAtPositionTask() = default;
    ~AddForceAtPositionTask() override;

    void SetForce(std::shared_ptr<Vector3Key> value) { force = std::move(value); }
    void SetPosition(std::shared_ptr<Vector3Key> value) { position = std::move(value); }
    void SetMode(Engine::ForceMode value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody& body) override;

private:
    std::shared_ptr<Vector3Key> force;
    std::shared_ptr<Vector3Key> position;
    Engine::ForceMode mode = Engine::ForceMode::Force;
};

}  // namespace Valmora::Ostrel::Nodes
