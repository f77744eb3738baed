#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "engine/physics2d/Physics2D.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Applies `torque` about the z axis. Fails without `torque`, or when the target has no 2D body.
class AddTorque2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(AddTorque2DTask, Rigidbody2DTask)

public:
    AddTorque2DTask() = default;
    ~AddTorque2DTask() override;

    void SetTorque(std::shared_ptr<FloatKey> value) { torque = std::move(value); }
    void SetMode(Engine::ForceMode2D value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody2D& body) override;

private:
    std::shared_ptr<FloatKey> torque;
    Engine::ForceMode2D mode = Engine::ForceMode2D::Force;
};

}  // namespace Valmora::Ostrel::Nodes
