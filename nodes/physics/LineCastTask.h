#pragma once

#include <memory>

#include "blackboard/Key.h"
#include "nodes/physics/CastRay.h"
#include "nodes/physics/PhysicsCastTask.h"

namespace Valmora::Ostrel::Nodes {

/// Casts the line from the position in `start` to the position in `end` (each a transform or
/// a `Vector3Key`; one that gives no position reads as the world origin); on a hit sends `message` to the
/// object hit and succeeds. A line whose ends coincide tests only that point. Fails without
/// either key.
class LineCastTask final : public PhysicsCastTask {
    ENGINE_OBJECT(LineCastTask, PhysicsCastTask)

public:
    LineCastTask() = default;
    ~LineCastTask() override;

    /// The start and the unit direction towards the end.
    [[nodiscard]] CastRay3D CalculateRay() const;

    void SetStart(std::shared_ptr<Key> key) { start = std::move(key); }
    void SetEnd(std::shared_ptr<Key> key) { end = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    [[nodiscard]] bool HasKeys() const override { return start && end; }
    [[nodiscard]] Engine::GameObject* Cast() override;

private:
    [[nodiscard]] Engine::Vector3 EndPosition() const;

    std::shared_ptr<Key> start;  // a transform key or a `Vector3Key`
    std::shared_ptr<Key> end;    // a transform key or a `Vector3Key`
};

}  // namespace Valmora::Ostrel::Nodes
