#pragma once

#include <memory>
#include <string>

#include "behaviour_tree/IntervalServiceNode.h"
#include "blackboard/Keys.h"
#include "environment_query/EnvironmentQuery.h"

namespace Valmora::Ostrel::EQS {

/// Re-runs an environment query on its interval while its branch is active and writes the
/// chosen point into `key`; when the query finds nothing the key keeps its value. Without a
/// query or a key it does nothing.
class RunEQSService final : public IntervalServiceNode {
    ENGINE_OBJECT(RunEQSService, IntervalServiceNode)

public:
    RunEQSService() = default;
    ~RunEQSService() override;

    void OnTick() override;
    /// The interval's description, a line break, then "Run EQS: " and the query's name or "None".
    [[nodiscard]] std::string GetDescription() const override;

    [[nodiscard]] const std::shared_ptr<EnvironmentQuery>& GetEnvironmentQuery() const {
        return environmentQuery;
    }
    void SetEnvironmentQuery(std::shared_ptr<EnvironmentQuery> query) { environmentQuery = std::move(query); }
    void SetKey(std::shared_ptr<Vector3Key> value) { key = std::move(value); }
    void SetSampling(float value) { sampling = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::shared_ptr<Vector3Key> key;  // a blackboard key, never a local constant
    std::shared_ptr<EnvironmentQuery> environmentQuery;
    float sampling = 0.0f;
};

}  // namespace Valmora::Ostrel::EQS
