#pragma once

#include <cstdint>
#include <string>

#include "behaviour_tree/DecoratorNode.h"
#include "engine/core/Enum.h"

namespace Engine {
class FieldVisitor;
}

namespace Valmora::Ostrel::Nodes {

/// Runs its child repeatedly: a number of times, a random number of times, for ever (or for a
/// time), or until the child returns a chosen result. A finished child is entered again on the
/// next tick, so each iteration takes at least one tick.
class LoopDecorator final : public DecoratorNode {
    ENGINE_OBJECT(LoopDecorator, DecoratorNode)

public:
    enum class LoopType : std::int32_t {
        Count = 0,        ///< `numLoops` iterations
        RandomCount = 1,  ///< a number of iterations drawn from `rangeLoops` on every entry
        Infinite = 2,     ///< for ever, or for `infiniteLoopTimeoutTime` seconds when that is > 0
        Until = 3,        ///< until the child returns the result `untilType` names
    };
    enum class UntilType : std::int32_t { UntilSuccess = 0, UntilFailure = 1 };

    /// An inclusive range of iteration counts.
    struct LoopRange {
        std::int32_t x = 2;  ///< fewest iterations
        std::int32_t y = 3;  ///< most iterations
        void VisitFields(Engine::FieldVisitor& visit);
    };

    LoopDecorator() { DeclareEmptyFlowUpdate(); }
    ~LoopDecorator() override;

    /// "Loop: 3 loops", "Loop: [2, 3] loops", "Loop: infinite", "Loop: loop for 5 seconds",
    /// "Loop: Until Success".
    [[nodiscard]] std::string GetDescription() const override;

    [[nodiscard]] LoopType GetLoopType() const { return type; }
    void SetLoopType(LoopType value) { type = value; }
    void SetNumLoops(std::int32_t value) { numLoops = value; }
    void SetRangeLoops(LoopRange value) { rangeLoops = value; }
    void SetInfiniteLoopTimeoutTime(float seconds) { infiniteLoopTimeoutTime = seconds; }
    void SetFinishState(State value) { finishState = value; }
    void SetUntilType(UntilType value) { untilType = value; }
    /// Iterations finished in the current activation.
    [[nodiscard]] std::int32_t GetCurrentLoop() const { return currentLoop; }

    void OnFlowUpdate() override {}
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;

private:
    LoopType type = LoopType::Count;
    std::int32_t numLoops = 3;
    LoopRange rangeLoops;
    float infiniteLoopTimeoutTime = -1.0f;
    State finishState = State::Failure;
    UntilType untilType = UntilType::UntilSuccess;

    std::int32_t currentLoop = 0;      // run-time only
    float startTime = 0.0f;            // run-time only
    std::int32_t storedLoopCount = 0;  // run-time only: the iterations of this activation
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::LoopDecorator::LoopType,
            {"Count", Valmora::Ostrel::Nodes::LoopDecorator::LoopType::Count},
            {"RandomCount", Valmora::Ostrel::Nodes::LoopDecorator::LoopType::RandomCount},
            {"Infinite", Valmora::Ostrel::Nodes::LoopDecorator::LoopType::Infinite},
            {"Until", Valmora::Ostrel::Nodes::LoopDecorator::LoopType::Until})

ENGINE_ENUM(Valmora::Ostrel::Nodes::LoopDecorator::UntilType,
            {"UntilSuccess", Valmora::Ostrel::Nodes::LoopDecorator::UntilType::UntilSuccess},
            {"UntilFailure", Valmora::Ostrel::Nodes::LoopDecorator::UntilType::UntilFailure})
