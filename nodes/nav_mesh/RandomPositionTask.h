#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"
#include "engine/core/Handle.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel::Nodes {

/// Writes into `key` a random point on the navigation mesh within `radius` of `origin` (the
/// owner when `origin` is unset or gives no position) and succeeds.
///
/// The candidate is drawn in the horizontal disc of that radius at the origin's height, then
/// snapped to the nearest mesh point within the radius; without one (no mesh, or nothing that
/// near) the unsnapped candidate is written. Fails only without `radius` or `key`.
class RandomPositionTask final : public TaskNode {
    ENGINE_OBJECT(RandomPositionTask, TaskNode)

public:
    RandomPositionTask() = default;
    ~RandomPositionTask() override;

    /// "RandomPosition:", then a line "Origin: <key>" and a line "Radius: <key>" for the keys
    /// that are set.
    [[nodiscard]] std::string GetDescription() const override;

    void SetKey(std::shared_ptr<Vector3Key> value) { key = std::move(value); }
    void SetOrigin(std::shared_ptr<Key> value) { origin = std::move(value); }
    void SetRadius(std::shared_ptr<FloatKey> value) { radius = std::move(value); }

    void OnInitialize() override;
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<Vector3Key> key;
    std::shared_ptr<Key> origin;  // optional: a transform key or a Vector3Key
    std::shared_ptr<FloatKey> radius;
    Engine::Handle<Engine::Transform> ownerTransform;  // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
