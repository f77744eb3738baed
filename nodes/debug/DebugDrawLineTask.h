#pragma once

#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "engine/core/Color.h"

namespace Valmora::Ostrel::Nodes {

/// Draws a debug line from `from` to `to` in `color` for the current frame and succeeds; fails
/// when either key is missing.
///
/// Both ends are transform keys (their world positions) or `Vector3Key`s; a transform key that
/// holds none draws from or to the origin.
class DebugDrawLineTask final : public TaskNode {
    ENGINE_OBJECT(DebugDrawLineTask, TaskNode)

public:
    DebugDrawLineTask() = default;
    ~DebugDrawLineTask() override;

    void SetFrom(std::shared_ptr<Key> key) { from = std::move(key); }
    void SetTo(std::shared_ptr<Key> key) { to = std::move(key); }
    [[nodiscard]] const Engine::Color& GetColor() const { return color; }
    void SetColor(const Engine::Color& value) { color = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Key> from;  // a transform key or a Vector3Key
    std::shared_ptr<Key> to;    // a transform key or a Vector3Key
    Engine::Color color = Engine::Color::White();
};

}  // namespace Valmora::Ostrel::Nodes
