#pragma once

#include <cstdint>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item 1 when the navigation mesh has a complete path from `from` to `to` over all
/// areas, else 0 (a partial path counts as none). These targets take no key name.
class EQHasPathTest final : public EQTest {
    ENGINE_OBJECT(EQHasPathTest, EQTest)

public:
    EQHasPathTest() = default;
    ~EQHasPathTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetEnds(TargetType start, TargetType end) {
        from = start;
        to = end;
    }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    TargetType from = TargetType::Querier;
    TargetType to = TargetType::Item;
    Engine::NavMeshPath path;  // run-time: reused
};

}  // namespace Valmora::Ostrel::EQS
