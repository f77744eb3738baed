#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "nodes/physics/CastRay.h"
#include "nodes/physics/PhysicsCast2DTask.h"

namespace Valmora::Ostrel::Nodes {

/// Casts the 2D line from the position in `start` to the position in `end` (each a transform or
/// a `Vector2Key`; one that gives no position reads as (0, 0)); on a hit sends `message` to the
/// object hit and succeeds. A line whose ends coincide tests only that point. Fails without
/// either key.
class LineCast2DTask final : public PhysicsCast2DTask {
    ENGINE_OBJECT(LineCast2DTask, PhysicsCast2DTask)

public:
    LineCast2DTask() = default;
    ~LineCast2DTask() override;

    /// The start and the unit direction towards the end.
    [[nodiscard]] CastRay2D CalculateRay() const;

    void SetStart(std::shared_ptr<Key> key) { start = std::move(key); }
    void SetEnd(std::shared_ptr<Key> key) { end = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override { return start && end; }
    [[nodiscard]] Engine::GameObject* Cast() override;

private:
    [[nodiscard]] Engine::Vector2 EndPosition() const;

    std::shared_ptr<Key> start;  // a transform key or a `Vector2Key`
    std::shared_ptr<Key> end;    // a transform key or a `Vector2Key`
};

}  // namespace Valmora::Ostrel::Nodes
