#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Turns the body to the angle `rotation` (degrees) in the next physics step. Fails without `rotation`,
/// or when the target has no 2D body.
class MoveRotation2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(MoveRotation2DTask, Rigidbody2DTask)

public:
    MoveRotation2DTask() = default;
    ~MoveRotation2DTask() override;

    void SetRotation(std::shared_ptr<FloatKey> value) { rotation = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody2D& body) override;

private:
    std::shared_ptr<FloatKey> rotation;
};

}  // namespace Valmora::Ostrel::Nodes
