#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// Conversions between the angle units the trigonometry tasks offer, as 32-bit constants.
inline constexpr float kRadiansToDegrees = 57.29578f;
inline constexpr float kDegreesToRadians = 0.017453292f;

/// The unit switch of a trigonometry task: the input of a circular function is an angle (read in
/// degrees when `degToRag` is set), the output of an inverse one is an angle (written in degrees
/// when `radToDeg` is set).
enum class AngleUnitSwitch { DegreesIn, DegreesOut };

/// `storeResult` := `Function(value)`, with the angle converted as `Switch` says.
///
/// No value is rejected: acos of 2 writes NaN, tan of 90 degrees a large finite number.
template <class Derived, float (*Function)(float), AngleUnitSwitch Switch>
class TrigonometryTask : public KeyFunctionTask<Derived, FloatKey, FloatKey> {
public:
    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "value"};
    static constexpr std::string_view kSwitchName =
        Switch == AngleUnitSwitch::DegreesIn ? std::string_view("degToRag") : std::string_view("radToDeg");

    [[nodiscard]] bool UsesDegrees() const { return degrees; }
    void UsesDegrees(bool value) { degrees = value; }

    [[nodiscard]] float Compute(float value) const {
        if constexpr (Switch == AngleUnitSwitch::DegreesIn) {
            return Function(degrees ? value * kDegreesToRadians : value);
        } else {
            const float angle = Function(value);
            return degrees ? angle * kRadiansToDegrees : angle;
        }
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field(kSwitchName, degrees);
        KeyFunctionTask<Derived, FloatKey, FloatKey>::VisitFields(visit);
    }

private:
    bool degrees = false;
};

/// The float functions the tasks wrap, addressable (the standard ones need not be).
namespace Trigonometry {
[[nodiscard]] inline float Sin(float value) {
    return std::sin(value);
}
[[nodiscard]] inline float Cos(float value) {
    return std::cos(value);
}
[[nodiscard]] inline float Tan(float value) {
    return std::tan(value);
}
[[nodiscard]] inline float ASin(float value) {
    return std::asin(value);
}
[[nodiscard]] inline float ACos(float value) {
    return std::acos(value);
}
[[nodiscard]] inline float Atan(float value) {
    return std::atan(value);
}
/// atan2(y, x), in degrees when `toDegrees`.
[[nodiscard]] inline float Atan2(float y, float x, bool toDegrees) {
    const float angle = std::atan2(y, x);
    return toDegrees ? angle * kRadiansToDegrees : angle;
}
}  // namespace Trigonometry

}  // namespace Valmora::Ostrel::Nodes
