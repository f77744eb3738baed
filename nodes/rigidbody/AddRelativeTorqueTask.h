#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `torque` in the body's own axes. Fails without `torque`, or when the target has no 3D body.
class AddRelativeTorqueTask final : public RigidbodyTask {
    ENGINE_OBJECT(AddRelativeTorqueTask, RigidbodyTask)

public:
    AddRelativeTorqueTask() = default;
    ~AddRelativeTorqueTask() override;

    void SetTorque(std::shared_ptr<Vector3Key> value) { torque = std::move(value); }
    void SetMode(Engine::ForceMode value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody& body) override;

private:
    std::shared_ptr<Vector3Key> torque;
    Engine::ForceMode mode = Engine::ForceMode::Force;
};

}  // namespace Valmora::Ostrel::Nodes
