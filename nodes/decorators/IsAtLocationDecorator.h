#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/ConditionDecorator.h"
#include "blackboard/Key.h"
#include "blackboard/Keys.h"

namespace Valmora::Ostrel::Nodes {

/// Gates its branch on the agent being within `acceptableRadius` of the location in `key` (the
/// boundary counts as inside).
///
/// The location is the world position of the transform in a transform key (the origin when it
/// holds none) or the value of a `Vector3Key`; other key classes read as the origin. Without a
/// key, a radius or a runner to measure from, the condition is false.
class IsAtLocationDecorator final : public ConditionDecorator {
    ENGINE_OBJECT(IsAtLocationDecorator, ConditionDecorator)

public:
    IsAtLocationDecorator() { DeclareEmptyFlowUpdate(); }
    ~IsAtLocationDecorator() override;

    [[nodiscard]] bool CalculateResult() override;
    /// "Is At Location: " followed by the key's name, or "None".
    [[nodiscard]] std::string GetDescription() const override;

    void SetKey(std::shared_ptr<Key> value) { key = std::move(value); }
    void SetAcceptableRadius(std::shared_ptr<FloatKey> value) { acceptableRadius = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<Key> key;  // a transform key or a Vector3Key
    std::shared_ptr<FloatKey> acceptableRadius;
};

}  // namespace Valmora::Ostrel::Nodes
