#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "blackboard/KeyOperations.h"
#include "blackboard/Keys.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Enum.h"
#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "nodes/KeyComputeTask.h"
#include "nodes/NodeClass.h"

namespace Valmora::Ostrel::Nodes {

/// The computations of the math tasks, as functions a task can be declared over.
namespace KeyMath {

[[nodiscard]] inline bool Not(bool value) {
    return !value;
}
/// NaN stays NaN, -0 becomes 0.
[[nodiscard]] inline float Abs(float value) {
    return std::fabs(value);
}
/// |`value`| in 32-bit two's complement: -2147483648 has no positive counterpart and stays as it
/// is rather than overflowing.
[[nodiscard]] inline std::int32_t WrappingAbs(std::int32_t value) {
    return value < 0 ? WrappingSubtract(0, value) : value;
}
/// `min` when `value` is below it, else `max` when above it, else `value`.
///
/// The minimum is tested first and the bounds are not reordered: with min above max a value
/// below min becomes min and any other becomes max, which trees written for this rule rely on.
/// A NaN value is left as it is.
template <class T>
[[nodiscard]] T Clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
/// True when a uniform draw from [0, 1] is above 0.5, with the engine's generator (so seeded
/// runs repeat).
[[nodiscard]] inline bool RandomBool() {
    return Engine::Random::Value() > 0.5f;
}
/// The engine generator's draw between `min` and `max`: floats with both ends included, integers
/// with `max` excluded (the engine's two range rules; `min` itself when they are equal).
template <class T>
[[nodiscard]] T RandomRange(T min, T max) {
    return Engine::Random::Range(min, max);
}

}  // namespace KeyMath

/// Conversions between the angle units the trigonometry tasks offer, as 32-bit constants.
inline constexpr float kRadiansToDegrees = 57.29578f;
inline constexpr float kDegreesToRadians = 0.017453292f;

/// The float functions the trigonometry tasks wrap, addressable (the standard ones need not be).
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

/// `storeResult` := `operation.Result(Left, Right)` over three keys of one class, the operation
/// chosen from the blackboard's operations of that value type.
///
/// Without an operation the task cannot compute anything: tree files must choose one (loading
/// refuses a file that leaves it out), and a node built in code without one fails and writes
/// nothing.
template <class Key, class Operation, TextArg Left, TextArg Right>
class OperatorTask : public KeyFunctionTask<OperatorTask<Key, Operation, Left, Right>, Key, Key, Key> {
public:
    using Value = typename Key::ValueType;

    static constexpr std::array<std::string_view, 3> kFields{"storeResult", Left.View(), Right.View()};

    [[nodiscard]] const std::shared_ptr<Operation>& GetOperation() const { return operation; }
    void SetOperation(std::shared_ptr<Operation> value) { operation = std::move(value); }

    [[nodiscard]] bool IsReady() const { return operation != nullptr; }
    [[nodiscard]] Value Compute(Value lhs, Value rhs) const { return operation->Result(lhs, rhs); }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("operation", operation, Engine::kFieldInline | Engine::kFieldRequired);
        KeyFunctionTask<OperatorTask, Key, Key, Key>::VisitFields(visit);
    }

private:
    std::shared_ptr<Operation> operation;  // owned: copied with the node
};

/// The unit switch of a trigonometry task: the input of a circular function is an angle (read in
/// degrees when `degToRag` is set), the output of an inverse one is an angle (written in degrees
/// when `radToDeg` is set).
enum class AngleUnitSwitch { DegreesIn, DegreesOut };

/// `storeResult` := `Function(value)`, with the angle converted as `Switch` says.
///
/// No value is rejected: acos of 2 writes NaN, tan of 90 degrees a large finite number.
template <float (*Function)(float), AngleUnitSwitch Switch>
class TrigonometryTask : public KeyFunctionTask<TrigonometryTask<Function, Switch>, FloatKey, FloatKey> {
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
        KeyFunctionTask<TrigonometryTask, FloatKey, FloatKey>::VisitFields(visit);
    }

private:
    bool degrees = false;
};

/// `storeResult` := atan2(y, x) of values the derived task takes from its inputs, in radians or,
/// with `radToDeg`, in degrees.
template <class Derived, class... InKeys>
class Atan2Task : public KeyFunctionTask<Derived, FloatKey, InKeys...> {
public:
    [[nodiscard]] bool UsesDegrees() const { return radToDeg; }
    void UsesDegrees(bool value) { radToDeg = value; }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("radToDeg", radToDeg);
        KeyFunctionTask<Derived, FloatKey, InKeys...>::VisitFields(visit);
    }

protected:
    [[nodiscard]] float Angle(float y, float x) const { return Trigonometry::Atan2(y, x, radToDeg); }

private:
    bool radToDeg = false;
};

/// `boolKey` := not `boolKey`.
using BoolFlipTask = NodeClass<"BoolFlipTask", KeyInPlace<&KeyMath::Not, "boolKey">>;
/// `storeResult` := `operation.Result(bool1, bool2)` with a logic operation (AND, NAND, OR, XOR).
using BoolOperatorTask =
    NodeClass<"BoolOperatorTask", OperatorTask<BoolKey, LogicOperation, "bool1", "bool2">>;
/// `storeResult` := `operation.Result(key1, key2)` with a float operation. IEEE results (an
/// infinity from a division by zero, NaN) are written as they are: nothing is rejected.
using FloatOperatorTask =
    NodeClass<"FloatOperatorTask", OperatorTask<FloatKey, FloatOperation, "key1", "key2">>;
/// `storeResult` := `operation.Result(key1, key2)` with a 32-bit integer operation: overflow
/// wraps and a division by zero gives 0, so the task never fails on its values.
using IntOperatorTask = NodeClass<"IntOperatorTask", OperatorTask<IntKey, IntOperation, "key1", "key2">>;
/// `key` := |`key`|.
using FloatAbsTask = NodeClass<"FloatAbsTask", KeyInPlace<&KeyMath::Abs, "key">>;
/// `key` := |`key`|, -2147483648 staying as it is.
using IntAbsTask = NodeClass<"IntAbsTask", KeyInPlace<&KeyMath::WrappingAbs, "key">>;
/// Clamps a float key between two float keys.
using FloatClampTask =
    NodeClass<"FloatClampTask", KeyInPlace<&KeyMath::Clamp<float>, "key", "minValue", "maxValue">>;
/// Clamps an integer key between two integer keys.
using IntClampTask =
    NodeClass<"IntClampTask", KeyInPlace<&KeyMath::Clamp<std::int32_t>, "key", "minValue", "maxValue">>;
/// `storedResult` := a random bool, true and false equally likely.
using RandomBoolTask = NodeClass<"RandomBoolTask", KeyFunction<&KeyMath::RandomBool, "storedResult">>;
/// A uniform random float from `min` to `max`, both included.
using RandomFloatTask =
    NodeClass<"RandomFloatTask", KeyFunction<&KeyMath::RandomRange<float>, "storeResult", "min", "max">>;
/// A uniform random integer from `min` included to `max` excluded.
using RandomIntTask =
    NodeClass<"RandomIntTask", KeyFunction<&KeyMath::RandomRange<std::int32_t>, "storeResult", "min", "max">>;

/// `storeValue` := `curve` evaluated at `sampleAt`. The curve is the engine's keyframed curve, an
/// ease-in-out from (0, 0) to (1, 1) until a designer shapes it; outside its keys it follows its
/// wrap modes.
class SampleCurveTask final : public KeyComputeTask<SampleCurveTask, false, FloatKey, FloatKey> {
    ENGINE_OBJECT(SampleCurveTask, KeyComputeTask)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeValue", "sampleAt"};

    SampleCurveTask() : curve(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

    [[nodiscard]] float Compute(float time) const { return curve.Evaluate(time); }

    [[nodiscard]] const Engine::AnimationCurve& GetCurve() const { return curve; }
    void SetCurve(Engine::AnimationCurve value) { curve = std::move(value); }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("curve", curve);
        Super::VisitFields(visit);
    }

private:
    Engine::AnimationCurve curve;
};

/// sin(`value`), `value` in degrees when `degToRag` is set.
using GetSinTask = NodeClass<"GetSinTask", TrigonometryTask<Trigonometry::Sin, AngleUnitSwitch::DegreesIn>>;
/// cos(`value`), `value` in degrees when `degToRag` is set.
using GetCosTask = NodeClass<"GetCosTask", TrigonometryTask<Trigonometry::Cos, AngleUnitSwitch::DegreesIn>>;
/// tan(`value`), `value` in degrees when `degToRag` is set.
using GetTanTask = NodeClass<"GetTanTask", TrigonometryTask<Trigonometry::Tan, AngleUnitSwitch::DegreesIn>>;
/// asin(`value`), in degrees when `radToDeg` is set.
using GetASinTask =
    NodeClass<"GetASinTask", TrigonometryTask<Trigonometry::ASin, AngleUnitSwitch::DegreesOut>>;
/// acos(`value`), in degrees when `radToDeg` is set.
using GetACosTask =
    NodeClass<"GetACosTask", TrigonometryTask<Trigonometry::ACos, AngleUnitSwitch::DegreesOut>>;
/// atan(`value`), in degrees when `radToDeg` is set.
using GetAtanTask =
    NodeClass<"GetAtanTask", TrigonometryTask<Trigonometry::Atan, AngleUnitSwitch::DegreesOut>>;

/// atan2(`YValue`, `XValue`): the angle of the point (x, y) from the x axis, in (-pi, pi].
class GetAtan2Task final : public Atan2Task<GetAtan2Task, FloatKey, FloatKey> {
    ENGINE_OBJECT(GetAtan2Task, Atan2Task)

public:
    static constexpr std::array<std::string_view, 3> kFields{"storeResult", "XValue", "YValue"};
    [[nodiscard]] float Compute(float x, float y) const { return Angle(y, x); }
};

/// atan2(y, x) of `vector2`: the vector's angle from the x axis.
class GetAtan2FromV2Task final : public Atan2Task<GetAtan2FromV2Task, Vector2Key> {
    ENGINE_OBJECT(GetAtan2FromV2Task, Atan2Task)

public:
    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "vector2"};
    [[nodiscard]] float Compute(const Engine::Vector2& vector) const { return Angle(vector.y, vector.x); }
};

/// atan2 of two chosen components of `vector3`: component `YAxis` over component `XAxis` (by
/// default y over x; z over x gives a heading on the ground plane).
class GetAtan2FromV3Task final : public Atan2Task<GetAtan2FromV3Task, Vector3Key> {
    ENGINE_OBJECT(GetAtan2FromV3Task, Atan2Task)

public:
    /// A component of a 3D vector.
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    static constexpr std::array<std::string_view, 2> kFields{"storeResult", "vector3"};

    void SetAxes(Axis x, Axis y) {
        XAxis = x;
        YAxis = y;
    }

    [[nodiscard]] float Compute(const Engine::Vector3& vector) const {
        return Angle(Component(vector, YAxis), Component(vector, XAxis));
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("XAxis", XAxis);
        visit.Field("YAxis", YAxis);
        Super::VisitFields(visit);
    }

private:
    /// A stored axis outside X..Z (a hand-edited file) reads the x component rather than failing.
    [[nodiscard]] static float Component(const Engine::Vector3& vector, Axis axis) {
        const auto index = static_cast<std::int32_t>(axis);
        return vector[index >= 0 && index <= 2 ? index : 0];
    }

    Axis XAxis = Axis::X;
    Axis YAxis = Axis::Y;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis,
            {"X", Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis::X},
            {"Y", Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis::Y},
            {"Z", Valmora::Ostrel::Nodes::GetAtan2FromV3Task::Axis::Z})
