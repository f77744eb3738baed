#pragma once

#include <memory>

#include "blackboard/Keys.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// Moves the body to `position` in the next physics step. Fails without `position`, or when the target
/// has no 2D body.
class MovePosition2DTask final : public Rigidbody2DTask {
    ENGINE_OBJECT(MovePosition2DTask, Rigidbody2DTask)

public:
    MovePosition2DTask() = default;
    ~MovePosition2DTask() override;

    void SetPosition(std::shared_ptr<Vector2Key> value) { position = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override;
    void Apply(Engine::Rigidbody2D& body) override;

private:
    std::shared_ptr<Vector2Key> position;
};

}  // namespace Valmora::Ostrel::Nodes
