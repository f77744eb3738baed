#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "environment_query/EQItem.h"
#include "environment_query/SettingsCheck.h"

namespace Engine {
class Transform;
}

namespace Valmora::Ostrel::EQS {

/// Makes the candidate points of a query: a pattern in its own plane (y = 0), placed at a fixed
/// centre or on the querying agent.
///
/// Patterns are produced lazily, one point at a time into a sink, by repeated single-precision
/// addition: where a pattern steps a distance or an angle up to an end value, the end value is
/// included only when the accumulated value does not exceed it.
class EQGenerator : public Engine::Object {
    ENGINE_OBJECT(EQGenerator, Engine::Object)

public:
    /// Where the pattern is placed.
    enum class PositioningType : std::int32_t {
        Absolute = 0,         ///< moved to `absoluteCenter`, not turned
        RelativeQuerier = 1,  ///< mapped through the querier's transform (position, rotation, scale)
    };

    /// Most points a generator may make in one run: settings that would make more are refused
    /// at load, and a generator changed in code to make more produces nothing (with an error).
    static constexpr double kMaxPoints = 1'000'000.0;

    EQGenerator() = default;
    ~EQGenerator() override;

    /// The pattern in generator-local coordinates, all with y = 0.
    virtual void CalculatePoints(EQPointSink& sink) const = 0;
    /// About how many points `CalculatePoints` makes, worked out without making them (so it can
    /// judge settings that would make billions).
    [[nodiscard]] virtual double EstimatePointCount() const = 0;
    /// The pattern placed in the world. A relative pattern without a querier makes no point.
    void GeneratePoints(EQPointSink& sink) const;

    /// False, with the offending field and the problem in `check`, when the settings cannot make
    /// a sensible pattern (a spacing that is not positive, a size that is not finite, ...).
    [[nodiscard]] virtual bool Validate(SettingsCheck& check) const;

    [[nodiscard]] PositioningType GetPositioningType() const { return positioningType; }
    void SetPositioningType(PositioningType type) { positioningType = type; }
    [[nodiscard]] const Engine::Vector3& GetAbsoluteCenter() const { return absoluteCenter; }
    void SetAbsoluteCenter(const Engine::Vector3& center) { absoluteCenter = center; }
    [[nodiscard]] Engine::Transform* GetQuerier() const;
    void SetQuerier(Engine::Transform* transform);

    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    PositioningType positioningType = PositioningType::RelativeQuerier;
    Engine::Vector3 absoluteCenter;
    Engine::Handle<Engine::Transform> querier;  // run-time: set by the query before each run
};

}  // namespace Valmora::Ostrel::EQS

ENGINE_ENUM(Valmora::Ostrel::EQS::EQGenerator::PositioningType,
            {"Absolute", Valmora::Ostrel::EQS::EQGenerator::PositioningType::Absolute},
            {"RelativeQuerier", Valmora::Ostrel::EQS::EQGenerator::PositioningType::RelativeQuerier})
