#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Moves the body to the world point `position` in the next physics step (pushing what is in the way
/// when kinematic). Fails without `position`, or when the target has no 3D body.
class MovePositionTask final : public RigidbodyTask {
    ENGINE_OBJECT(MovePositionTask, RigidbodyTask)

public:
    MovePositionTask() = default;
    ~MovePositionTask() override;

    void SetPosition(std::shared_ptr<Vector3Key> value) { position = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody& body) override;

private:
    std::shared_ptr<Vector3Key> position;
};

}  // namespace Valmora::Ostrel::Nodes
