#pragma once

#include <functional>
#include <memory>
#include <string>

#include "behaviour_tree/ObserverDecorator.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"
#include "engine/core/Event.h"
#include "nodes/decorators/ValueChangeForwarder.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch on whether the object in `observed` lies inside a cone: apex at
/// `coneOrigin`, axis along `coneDirection`, half opening angle `coneHalfAngle` degrees (the
/// boundary counts as inside). Inverted by `inverseCondition`.
///
/// Origin and direction are transform keys (the transform's world position, its forward axis)
/// or `Vector3Key`s; keys of other classes read as the zero vector. The cone moves with the
/// objects, which raise no change notification, so the condition is re-evaluated after every
/// tick of the tree. Without one of the three keys, or when a transform key among them holds no
/// live object, the condition is false (also when inverted): there is nothing to test.
class ConeCheckDecorator final : public ObserverDecorator {
    ENGINE_OBJECT(ConeCheckDecorator, ObserverDecorator)

public:
    ConeCheckDecorator() = default;
    ~ConeCheckDecorator() override;

    [[nodiscard]] bool CalculateResult() override;
    /// The observer's description, then "Cone Check: is Player in 90 degree Self - Self cone"
    /// (the observed key, the full opening angle, the origin and the direction keys).
    [[nodiscard]] std::string GetDescription() const override;

    Engine::EventToken SubscribeValueChange(std::function<void()> callback) override {
        return valueChange.Subscribe(std::move(callback));
    }
    void UnsubscribeValueChange(Engine::EventToken token) override { valueChange.Unsubscribe(token); }

    /// Re-evaluates the cone after every tick of the tree.
    void OnFlowUpdate() override;

    void SetConeOrigin(std::shared_ptr<Key> key) { coneOrigin = std::move(key); }
    void SetConeDirection(std::shared_ptr<Key> key) { coneDirection = std::move(key); }
    void SetObserved(std::shared_ptr<TransformKey> key) { observed = std::move(key); }
    void SetConeHalfAngle(float degrees) { coneHalfAngle = degrees; }
    void SetInverseCondition(bool value) { inverseCondition = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    bool inverseCondition = false;
    std::shared_ptr<Key> coneOrigin;     // a transform key or a Vector3Key
    std::shared_ptr<Key> coneDirection;  // a transform key or a Vector3Key
    std::shared_ptr<TransformKey> observed;
    float coneHalfAngle = 45.0f;
    ValueChangeForwarder valueChange;  // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
