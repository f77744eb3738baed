#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "environment_query/EnvironmentQuery.h"

namespace Valmora::Ostrel::EQS {

/// Runs an environment query once per run of the task and writes the chosen point into `key`:
/// succeeds when a point was found, fails when none was, or when the query or the key is missing
/// (the key then keeps its value). Finishes within one tick.
class RunEQSQueryTask final : public TaskNode {
    ENGINE_OBJECT(RunEQSQueryTask, TaskNode)

public:
    RunEQSQueryTask() = default;
    ~RunEQSQueryTask() override;

    /// "Run EQS Query: " followed by the query's name, or "None".
    [[nodiscard]] std::string GetDescription() const override;

    /// The task entered most recently in the current world, for debugging views; null once it is
    /// gone.
    [[nodiscard]] static const RunEQSQueryTask* GetDebuger();

    [[nodiscard]] const std::shared_ptr<EnvironmentQuery>& GetEnvironmentQuery() const {
        return environmentQuery;
    }
    void SetEnvironmentQuery(std::shared_ptr<EnvironmentQuery> query) { environmentQuery = std::move(query); }
    void SetKey(std::shared_ptr<Vector3Key> value) { key = std::move(value); }
    void SetSampling(float value) { sampling = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    void OnEntry() override;
    State OnUpdate() override;

private:
    std::shared_ptr<Vector3Key> key;  // a blackboard key, never a local constant
    std::shared_ptr<EnvironmentQuery> environmentQuery;
    float sampling = 0.0f;
};

}  // namespace Valmora::Ostrel::EQS
