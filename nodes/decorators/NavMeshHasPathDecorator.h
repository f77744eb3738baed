#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/ConditionDecorator.h"
#include "blackboard/Key.h"
#include "engine/navigation/NavMesh.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch on the navigation mesh having a complete path, over all areas, from
/// `sourcePosition` to `targetPosition`.
///
/// Each end is the world position of the transform in a transform key (the condition is false
/// when it holds none) or the value of a `Vector3Key`; other key classes read as the origin. A
/// partial path (one that stops short of the target) does not count.
class NavMeshHasPathDecorator final : public ConditionDecorator {
    ENGINE_OBJECT(NavMeshHasPathDecorator, ConditionDecorator)

public:
    NavMeshHasPathDecorator() { DeclareEmptyFlowUpdate(); }
    ~NavMeshHasPathDecorator() override;

    [[nodiscard]] bool CalculateResult() override;
    /// "Has Path: Self - Goal", with "None" for a missing key.
    [[nodiscard]] std::string GetDescription() const override;

    void SetSourcePosition(std::shared_ptr<Key> key) { sourcePosition = std::move(key); }
    void SetTargetPosition(std::shared_ptr<Key> key) { targetPosition = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<Key> sourcePosition;  // a transform key or a Vector3Key
    std::shared_ptr<Key> targetPosition;  // a transform key or a Vector3Key
    Engine::NavMeshPath path;             // run-time only: reused, so queries do not allocate
};

}  // namespace Valmora::Ostrel::Nodes
