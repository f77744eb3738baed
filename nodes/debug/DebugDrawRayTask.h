#pragma once

#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"
#include "engine/core/Color.h"

namespace Valmora::Ostrel::Nodes {

/// Draws a debug ray from `from` along `direction` in `color` for the current frame and
/// succeeds; fails when either key is missing.
///
/// `from` is a transform key (its world position) or a `Vector3Key`; the ray is as long as the
/// `direction` vector.
class DebugDrawRayTask final : public TaskNode {
    ENGINE_OBJECT(DebugDrawRayTask, TaskNode)

public:
    DebugDrawRayTask() = default;
    ~DebugDrawRayTask() override;

    void SetFrom(std::shared_ptr<Key> key) { from = std::move(key); }
    void SetDirection(std::shared_ptr<Vector3Key> key) { direction = std::move(key); }
    [[nodiscard]] const Engine::Color& GetColor() const { return color; }
    void SetColor(const Engine::Color& value) { color = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Key> from;  // a transform key or a Vector3Key
    std::shared_ptr<Vector3Key> direction;
    Engine::Color color = Engine::Color::White();
};

}  // namespace Valmora::Ostrel::Nodes
