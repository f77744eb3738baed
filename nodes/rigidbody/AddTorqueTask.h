#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics/Physics.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `torque` (a plain vector, not a key) in world axes. Fails when the target has no 3D body.
class AddTorqueTask final : public RigidbodyTask {
    ENGINE_OBJECT(AddTorqueTask, RigidbodyTask)

public:
    AddTorqueTask() = default;
    ~AddTorqueTask() override;

    void SetTorque(Engine::Vector3 value) { torque = value; }
    void SetMode(Engine::ForceMode value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void Apply(Engine::Rigidbody& body) override;

private:
    Engine::Vector3 torque = Engine::Vector3::Zero();
    Engine::ForceMode mode = Engine::ForceMode::Force;
};

}  // namespace Valmora::Ostrel::Nodes
