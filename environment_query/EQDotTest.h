#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "environment_query/EQTest.h"

namespace Valmora::Ostrel::EQS {

/// Weighs an item by the dot product of two directions, each a `Line`: how well they line up
/// (1 the same way, 0 square, -1 opposite). With the defaults (both the querier's forward) every
/// item weighs 1.
class EQDotTest final : public EQTest {
    ENGINE_OBJECT(EQDotTest, EQTest)

public:
    /// A direction: the forward axis of the querier or of a key's transform (`Rotation`), or the
    /// unit vector from one target to another (`TwoPoints`; zero when they nearly coincide).
    /// Its targets are resolved by the test that owns it.
    struct Line {
        enum class Mode : std::int32_t { Rotation = 0, TwoPoints = 1 };

        Mode mode = Mode::Rotation;
        TargetType rotation = TargetType::Querier;
        std::string transformKeyName;
        TargetType lineFrom = TargetType::Querier;
        std::string fromKeyName;
        TargetType lineTo = TargetType::Item;
        std::string toKeyName;

        [[nodiscard]] Engine::Vector3 GetDirection(EQTest& owner) const;
        [[nodiscard]] bool Validate(SettingsCheck& check, const char* name) const;
        void VisitFields(Engine::FieldVisitor& visit);
    };

    EQDotTest() = default;
    ~EQDotTest() override;

    [[nodiscard]] float CalculateWeight(const EQItem& item) override;
    [[nodiscard]] bool Validate(SettingsCheck& check) const override;

    [[nodiscard]] Line& LineA() { return lineA; }
    [[nodiscard]] Line& LineB() { return lineB; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    Line lineA;
    Line lineB;
};

}  // namespace Valmora::Ostrel::EQS

ENGINE_ENUM(Valmora::Ostrel::EQS::EQDotTest::Line::Mode,
            {"Rotation", Valmora::Ostrel::EQS::EQDotTest::Line::Mode::Rotation},
            {"TwoPoints", Valmora::Ostrel::EQS::EQDotTest::Line::Mode::TwoPoints})
