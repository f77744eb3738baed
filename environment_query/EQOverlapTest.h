#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item 1 when any collider on `cullingLayer` touches a sphere of `radius` (or an
/// axis-aligned box of `halfExtents`) centred `upOffset` above it, else 0. At most `maxQuery`
/// colliders are collected, into a buffer kept across runs.
class EQOverlapTest final : public EQTest {
    ENGINE_OBJECT(EQOverlapTest, EQTest)

public:
    EQOverlapTest() = default;
    ~EQOverlapTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    void SetSphere(float sphereRadius, float offset) {
        shape = Shape::Sphere;
        radius = sphereRadius;
        upOffset = offset;
    }
    void SetBox(const Engine::Vector3& extents, float offset) {
        shape = Shape::Box;
        halfExtents = extents;
        upOffset = offset;
    }
    void SetCullingLayer(std::int32_t mask) { cullingLayer = mask; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Shape shape = Shape::Sphere;
    float upOffset = 1.0f;
    float radius = 0.5f;
    std::int32_t maxQuery = 30;
    Engine::Vector3 halfExtents = Engine::Vector3{1.0f, 1.0f, 1.0f};
    std::int32_t cullingLayer = Engine::Physics::kAllLayers;
    std::vector<Engine::Collider*> colliders;  // run-time: reused
};

}  // namespace Valmora::Ostrel::EQS
