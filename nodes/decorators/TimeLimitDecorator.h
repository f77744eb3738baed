#pragma once

#include <memory>
#include <optional>
#include <string>

#include "behaviour_tree/DecoratorNode.h"
#include "blackboard/Keys.h"

namespace Valmora::Ostrel::Nodes {

/// Fails its branch once it has run for `timeLimit` seconds of game time without finishing;
/// a result reached in time passes through unchanged.
///
/// The child always gets its tick before the time is checked, so a child that finishes on the
/// tick the limit is reached keeps its result. The limit is read on every tick. Without a
/// time-limit key the decorator fails without ticking its child.
class TimeLimitDecorator final : public DecoratorNode {
    ENGINE_OBJECT(TimeLimitDecorator, DecoratorNode)

public:
    TimeLimitDecorator() { DeclareEmptyFlowUpdate(); }
    ~TimeLimitDecorator() override;

    /// "Time Limit: Failed after 2s" (the key's text form, then "s"), or "Time Limit: Failed
    /// after None" without a key.
    [[nodiscard]] std::string GetDescription() const override;
    /// Elapsed time over the limit, not clamped; none without a time-limit key.
    [[nodiscard]] std::optional<float> GetProgress() const override;

    void SetTimeLimit(std::shared_ptr<FloatKey> key) { timeLimit = std::move(key); }

    void OnFlowUpdate() override {}
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;

private:
    std::shared_ptr<FloatKey> timeLimit;
    float startTime = 0.0f;  // run-time only
};

}  // namespace Valmora::Ostrel::Nodes
