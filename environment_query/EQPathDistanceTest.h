#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item by the length of the navigation path from it to `distanceTo` over all areas:
/// the sum of the straight distances between its corners (at most `maxQuery` of them, into a
/// buffer kept across runs). No path, an invalid one, fewer than two corners, or a partial path
/// without `allowPartialPath` weigh 0.
class EQPathDistanceTest final : public EQTest {
    ENGINE_OBJECT(EQPathDistanceTest, EQTest)

public:
    EQPathDistanceTest() = default;
    ~EQPathDistanceTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetDistanceTo(TargetType target, std::string key = {}) {
        distanceTo = target;
        keyName = std::move(key);
    }
    void SetAllowPartialPath(bool value) { allowPartialPath = value; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    TargetType distanceTo = TargetType::Querier;
    std::string keyName;
    bool allowPartialPath = false;
    std::int32_t maxQuery = 128;
    Engine::NavMeshPath path;             // run-time: reused
    std::vector<Engine::Vector3> points;  // run-time: reused corner buffer
};

}  // namespace Valmora::Ostrel::EQS
