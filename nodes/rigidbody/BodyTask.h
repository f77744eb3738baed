#pragma once

#include <memory>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"

namespace Engine {
class Rigidbody;
class Rigidbody2D;
}  // namespace Engine

namespace Valmora::Ostrel::Nodes {

/// The steps every rigid-body task shares: find the physics body of kind `Body` on the scene
/// object held in `target`, act on it once and succeed. The task fails, touching nothing, when
/// one of its keys is missing, `target` holds no live object, or that object has no body of
/// this kind (a 2D task never acts on a 3D body, nor the other way round).
///
/// A member adds its fields, the keys it cannot do without (`HasKeys`) and its action (`Apply`).
template <class Body>
class BodyTask : public TaskNode {
public:
    ~BodyTask() override;

    [[nodiscard]] const std::shared_ptr<TransformKey>& GetTarget() const { return target; }
    void SetTarget(std::shared_ptr<TransformKey> key) { target = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() final;
    /// True when every key the action reads is set.
    [[nodiscard]] virtual bool HasKeys() const { return true; }
    /// The action, with the keys' current values.
    virtual void Apply(Body& body) = 0;

private:
    std::shared_ptr<TransformKey> target;
};

/// A task on the 3D body (`Engine::Rigidbody`) of its target.
using RigidbodyTask = BodyTask<Engine::Rigidbody>;
/// A task on the 2D body (`Engine::Rigidbody2D`) of its target.
using Rigidbody2DTask = BodyTask<Engine::Rigidbody2D>;

extern template class BodyTask<Engine::Rigidbody>;
extern template class BodyTask<Engine::Rigidbody2D>;

/// True when every key given is set: how members write `HasKeys`.
template <class... Keys>
[[nodiscard]] bool AllSet(const Keys&... keys) {
    return (static_cast<bool>(keys) && ...);
}

}  // namespace Valmora::Ostrel::Nodes
