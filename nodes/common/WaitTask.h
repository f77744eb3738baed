#pragma once

#include <memory>
#include <optional>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"

namespace Valmora::Ostrel::Nodes {

/// Succeeds once more than `waitTime` seconds of game time have passed since entry.
///
/// The wait time is read on every tick, so a blackboard key changed mid-wait applies at once.
/// With a positive `randomDeviation` d the start is shifted once per entry by a uniform random
/// amount in [-d, d], so the effective wait is `waitTime` plus that offset. Without a wait-time
/// key the task fails.
class WaitTask final : public TaskNode {
    ENGINE_OBJECT(WaitTask, TaskNode)

public:
    WaitTask() = default;
    ~WaitTask() override;

    /// "Wait: 2±0.5s", "Wait: Delays", or "Wait: None" without a wait-time key.
    [[nodiscard]] std::string GetDescription() const override;
    /// Elapsed time over the wait time, not clamped; 1 for a wait of zero; none without a
    /// wait-time key.
    [[nodiscard]] std::optional<float> GetProgress() const override;

    [[nodiscard]] const std::shared_ptr<FloatKey>& GetWaitTime() const { return waitTime; }
    void SetWaitTime(std::shared_ptr<FloatKey> key) { waitTime = std::move(key); }
    [[nodiscard]] const std::shared_ptr<FloatKey>& GetRandomDeviation() const { return randomDeviation; }
    void SetRandomDeviation(std::shared_ptr<FloatKey> key) { randomDeviation = std::move(key); }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;

private:
    // The two fields every tick reads first; the deviation is read on entry only.
    std::shared_ptr<FloatKey> waitTime;
    float startTime = 0.0f;  // run-time only
    std::shared_ptr<FloatKey> randomDeviation;
};

}  // namespace Valmora::Ostrel::Nodes
