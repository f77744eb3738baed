#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Turns the body to `rotation` in the next physics step. Fails without `rotation`, or when the target
/// has no 3D body.
class MoveRotationTask final : public RigidbodyTask {
    ENGINE_OBJECT(MoveRotationTask, RigidbodyTask)

public:
    MoveRotationTask() = default;
    ~MoveRotationTask() override;

    void SetRotation(std::shared_ptr<QuaternionKey> value) { rotation = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody& body) override;

private:
    std::shared_ptr<QuaternionKey> rotation;
};

}  // namespace Valmora::Ostrel::Nodes
