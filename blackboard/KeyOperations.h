#pragma once

#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "engine/core/Object.h"

namespace Valmora::Ostrel {

// Operations combine two values of one type: arithmetic, comparison or logic. They have no
// fields and no state, so one object can serve every runner; nodes still hold their own copy
// (an inline field) like any other configured part. Each concrete class carries the short
// label that the editor's search list shows, as `kLabel` and, once registered, as an
// `OperationLabelAttribute` on its type.

/// The label of an operation class, attached to its type at registration.
struct OperationLabelAttribute {
    std::string_view label;
};

/// The root of every operation class, so files and tools can name them by class.
class Operation : public Engine::Object {
    ENGINE_OBJECT(Operation, Engine::Object)

public:
    /// The C++ type of the operands, which the keys holding them must store; `void` here.
    [[nodiscard]] virtual const std::type_info& GetValueType() const { return typeid(void); }
    /// The C++ type of the result, which the key receiving it must store; `void` here.
    [[nodiscard]] virtual const std::type_info& GetResultType() const { return typeid(void); }
};

/// Combines `lhs` and `rhs` into a `TResult`.
template <class TResult, class TValue>
class MathOperation : public Operation {
public:
    using Super = Operation;
    using ResultType = TResult;
    using ValueType = TValue;

    [[nodiscard]] virtual TResult Result(TValue lhs, TValue rhs) const = 0;
    [[nodiscard]] const std::type_info& GetValueType() const override { return typeid(TValue); }
    [[nodiscard]] const std::type_info& GetResultType() const override { return typeid(TResult); }
};

/// An operation whose result has the type of its operands.
template <class T>
class ArithmeticOperation : public MathOperation<T, T> {
public:
    using Super = MathOperation<T, T>;
};

/// An operation that compares its operands.
template <class T>
class ComparisonOperation : public MathOperation<bool, T> {
public:
    using Super = MathOperation<bool, T>;
};

/// Float arithmetic with IEEE rules: nothing is rejected, infinities and NaN pass through.
class FloatOperation : public ArithmeticOperation<float> {
    ENGINE_OBJECT(FloatOperation, ArithmeticOperation<float>)
};

/// 32-bit two's-complement arithmetic that never fails: overflow wraps, division by zero is 0.
class IntOperation : public ArithmeticOperation<std::int32_t> {
    ENGINE_OBJECT(IntOperation, ArithmeticOperation<std::int32_t>)
};

/// Exact IEEE float comparisons: every comparison with NaN is false except "!=".
class FloatComparisonOperation : public ComparisonOperation<float> {
    ENGINE_OBJECT(FloatComparisonOperation, ComparisonOperation<float>)
};

/// Integer comparisons.
class IntComparisonOperation : public ComparisonOperation<std::int32_t> {
    ENGINE_OBJECT(IntComparisonOperation, ComparisonOperation<std::int32_t>)
};

/// Boolean logic on two flags.
class LogicOperation : public ComparisonOperation<bool> {
    ENGINE_OBJECT(LogicOperation, ComparisonOperation<bool>)
};

/// 32-bit integer arithmetic that is defined for every pair of operands: it works on the
/// unsigned representation, whose arithmetic wraps modulo 2^32, and converts back (a modular
/// conversion since C++20), which is exactly two's-complement wrap-around.
[[nodiscard]] constexpr std::int32_t WrappingAdd(std::int32_t lhs, std::int32_t rhs) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lhs) + static_cast<std::uint32_t>(rhs));
}
[[nodiscard]] constexpr std::int32_t WrappingSubtract(std::int32_t lhs, std::int32_t rhs) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lhs) - static_cast<std::uint32_t>(rhs));
}
[[nodiscard]] constexpr std::int32_t WrappingMultiply(std::int32_t lhs, std::int32_t rhs) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lhs) * static_cast<std::uint32_t>(rhs));
}
/// lhs / rhs truncated toward zero, 0 for a zero divisor, and the wrapped quotient for
/// -2147483648 / -1: the two cases where the hardware division would trap.
[[nodiscard]] constexpr std::int32_t TotalDivide(std::int32_t lhs, std::int32_t rhs) {
    if (rhs == 0) return 0;
    if (rhs == -1) return WrappingSubtract(0, lhs);
    return lhs / rhs;
}

/// lhs + rhs.
class AddFloatOperation final : public FloatOperation {
    ENGINE_OBJECT(AddFloatOperation, FloatOperation)

public:
    static constexpr std::string_view kLabel = "Add";
    [[nodiscard]] float Result(float lhs, float rhs) const override { return lhs + rhs; }
};

/// lhs - rhs.
class SubtractFloatOperation final : public FloatOperation {
    ENGINE_OBJECT(SubtractFloatOperation, FloatOperation)

public:
    static constexpr std::string_view kLabel = "Sub";
    [[nodiscard]] float Result(float lhs, float rhs) const override { return lhs - rhs; }
};

/// lhs * rhs.
class MultiplyFloatOperation final : public FloatOperation {
    ENGINE_OBJECT(MultiplyFloatOperation, FloatOperation)

public:
    static constexpr std::string_view kLabel = "Mul";
    [[nodiscard]] float Result(float lhs, float rhs) const override { return lhs * rhs; }
};

/// lhs / rhs, IEEE: a division by zero gives ±infinity, 0 / 0 gives NaN.
class DivideFloatOperation final : public FloatOperation {
    ENGINE_OBJECT(DivideFloatOperation, FloatOperation)

public:
    static constexpr std::string_view kLabel = "Div";
    [[nodiscard]] float Result(float lhs, float rhs) const override { return lhs / rhs; }
};

/// lhs when lhs < rhs, else rhs; so a NaN in either operand gives rhs.
class MinFloatOperation final : public FloatOperation {
    ENGINE_OBJECT(MinFloatOperation, FloatOperation)

public:
    static constexpr std::string_view kLabel = "Min";
    [[nodiscard]] float Result(float lhs, float rhs) const override { return lhs < rhs ? lhs : rhs; }
};

/// lhs when lhs > rhs, else rhs; so a NaN in either operand gives rhs.
class MaxFloatOperation final : public FloatOperation {
    ENGINE_OBJECT(MaxFloatOperation, FloatOperation)

public:
    static constexpr std::string_view kLabel = "Max";
    [[nodiscard]] float Result(float lhs, float rhs) const override { return lhs > rhs ? lhs : rhs; }
};

/// lhs + rhs, wrapping on overflow.
class AddIntOperation final : public IntOperation {
    ENGINE_OBJECT(AddIntOperation, IntOperation)

public:
    static constexpr std::string_view kLabel = "Add";
    [[nodiscard]] std::int32_t Result(std::int32_t lhs, std::int32_t rhs) const override {
        return WrappingAdd(lhs, rhs);
    }
};

/// lhs - rhs, wrapping on overflow.
class SubtractIntOperation final : public IntOperation {
    ENGINE_OBJECT(SubtractIntOperation, IntOperation)

public:
    static constexpr std::string_view kLabel = "Sub";
    [[nodiscard]] std::int32_t Result(std::int32_t lhs, std::int32_t rhs) const override {
        return WrappingSubtract(lhs, rhs);
    }
};

/// lhs * rhs, the low 32 bits of the product.
class MultiplyIntOperation final : public IntOperation {
    ENGINE_OBJECT(MultiplyIntOperation, IntOperation)

public:
    static constexpr std::string_view kLabel = "Mul";
    [[nodiscard]] std::int32_t Result(std::int32_t lhs, std::int32_t rhs) const override {
        return WrappingMultiply(lhs, rhs);
    }
};

/// lhs / rhs truncated toward zero; a division by zero gives 0 and -2147483648 / -1 gives
/// -2147483648 (the quotient wraps).
class DivideIntOperation final : public IntOperation {
    ENGINE_OBJECT(DivideIntOperation, IntOperation)

public:
    static constexpr std::string_view kLabel = "Div";
    [[nodiscard]] std::int32_t Result(std::int32_t lhs, std::int32_t rhs) const override {
        return TotalDivide(lhs, rhs);
    }
};

/// The smaller operand.
class MinIntOperation final : public IntOperation {
    ENGINE_OBJECT(MinIntOperation, IntOperation)

public:
    static constexpr std::string_view kLabel = "Min";
    [[nodiscard]] std::int32_t Result(std::int32_t lhs, std::int32_t rhs) const override {
        return lhs < rhs ? lhs : rhs;
    }
};

/// The larger operand.
class MaxIntOperation final : public IntOperation {
    ENGINE_OBJECT(MaxIntOperation, IntOperation)

public:
    static constexpr std::string_view kLabel = "Max";
    [[nodiscard]] std::int32_t Result(std::int32_t lhs, std::int32_t rhs) const override {
        return lhs > rhs ? lhs : rhs;
    }
};

/// lhs == rhs (IEEE).
class EqualFloatOperation final : public FloatComparisonOperation {
    ENGINE_OBJECT(EqualFloatOperation, FloatComparisonOperation)

public:
    static constexpr std::string_view kLabel = "==";
    [[nodiscard]] bool Result(float lhs, float rhs) const override { return lhs == rhs; }
};

/// lhs != rhs (IEEE; true when either is NaN).
class NotEqualFloatOperation final : public FloatComparisonOperation {
    ENGINE_OBJECT(NotEqualFloatOperation, FloatComparisonOperation)

public:
    static constexpr std::string_view kLabel = "!=";
    [[nodiscard]] bool Result(float lhs, float rhs) const override { return lhs != rhs; }
};

/// lhs > rhs.
class GreaterFloatOperation final : public FloatComparisonOperation {
    ENGINE_OBJECT(GreaterFloatOperation, FloatComparisonOperation)

public:
    static constexpr std::string_view kLabel = ">";
    [[nodiscard]] bool Result(float lhs, float rhs) const override { return lhs > rhs; }
};

/// lhs < rhs.
class LessFloatOperation final : public FloatComparisonOperation {
    ENGINE_OBJECT(LessFloatOperation, FloatComparisonOperation)

public:
    static constexpr std::string_view kLabel = "<";
    [[nodiscard]] bool Result(float lhs, float rhs) const override { return lhs < rhs; }
};

/// lhs >= rhs.
class GreaterOrEqualFloatOperation final : public FloatComparisonOperation {
    ENGINE_OBJECT(GreaterOrEqualFloatOperation, FloatComparisonOperation)

public:
    static constexpr std::string_view kLabel = ">=";
    [[nodiscard]] bool Result(float lhs, float rhs) const override { return lhs >= rhs; }
};

/// lhs <= rhs.
class LessOrEqualFloatOperation final : public FloatComparisonOperation {
    ENGINE_OBJECT(LessOrEqualFloatOperation, FloatComparisonOperation)

public:
    static constexpr std::string_view kLabel = "<=";
    [[nodiscard]] bool Result(float lhs, float rhs) const override { return lhs <= rhs; }
};

/// lhs == rhs.
class EqualIntOperation final : public IntComparisonOperation {
    ENGINE_OBJECT(EqualIntOperation, IntComparisonOperation)

public:
    static constexpr std::string_view kLabel = "==";
    [[nodiscard]] bool Result(std::int32_t lhs, std::int32_t rhs) const override { return lhs == rhs; }
};

/// lhs != rhs.
class NotEqualIntOperation final : public IntComparisonOperation {
    ENGINE_OBJECT(NotEqualIntOperation, IntComparisonOperation)

public:
    static constexpr std::string_view kLabel = "!=";
    [[nodiscard]] bool Result(std::int32_t lhs, std::int32_t rhs) const override { return lhs != rhs; }
};

/// lhs > rhs.
class GreaterIntOperation final : public IntComparisonOperation {
    ENGINE_OBJECT(GreaterIntOperation, IntComparisonOperation)

public:
    static constexpr std::string_view kLabel = ">";
    [[nodiscard]] bool Result(std::int32_t lhs, std::int32_t rhs) const override { return lhs > rhs; }
};

/// lhs < rhs.
class LessIntOperation final : public IntComparisonOperation {
    ENGINE_OBJECT(LessIntOperation, IntComparisonOperation)

public:
    static constexpr std::string_view kLabel = "<";
    [[nodiscard]] bool Result(std::int32_t lhs, std::int32_t rhs) const override { return lhs < rhs; }
};

/// lhs >= rhs.
class GreaterOrEqualIntOperation final : public IntComparisonOperation {
    ENGINE_OBJECT(GreaterOrEqualIntOperation, IntComparisonOperation)

public:
    static constexpr std::string_view kLabel = ">=";
    [[nodiscard]] bool Result(std::int32_t lhs, std::int32_t rhs) const override { return lhs >= rhs; }
};

/// lhs <= rhs.
class LessOrEqualIntOperation final : public IntComparisonOperation {
    ENGINE_OBJECT(LessOrEqualIntOperation, IntComparisonOperation)

public:
    static constexpr std::string_view kLabel = "<=";
    [[nodiscard]] bool Result(std::int32_t lhs, std::int32_t rhs) const override { return lhs <= rhs; }
};

/// lhs and rhs.
class LogicANDOperation final : public LogicOperation {
    ENGINE_OBJECT(LogicANDOperation, LogicOperation)

public:
    static constexpr std::string_view kLabel = "AND";
    [[nodiscard]] bool Result(bool lhs, bool rhs) const override { return lhs && rhs; }
};

/// not (lhs and rhs).
class LogicNANDOperation final : public LogicOperation {
    ENGINE_OBJECT(LogicNANDOperation, LogicOperation)

public:
    static constexpr std::string_view kLabel = "NAND";
    [[nodiscard]] bool Result(bool lhs, bool rhs) const override { return !(lhs && rhs); }
};

/// lhs or rhs. Tree files name the class with this spelling; keep it.
class LogicORperation final : public LogicOperation {
    ENGINE_OBJECT(LogicORperation, LogicOperation)

public:
    static constexpr std::string_view kLabel = "OR";
    [[nodiscard]] bool Result(bool lhs, bool rhs) const override { return lhs || rhs; }
};

/// lhs differs from rhs. Tree files name the class with this spelling; keep it.
class LogicXORperation final : public LogicOperation {
    ENGINE_OBJECT(LogicXORperation, LogicOperation)

public:
    static constexpr std::string_view kLabel = "XOR";
    [[nodiscard]] bool Result(bool lhs, bool rhs) const override { return lhs != rhs; }
};

}  // namespace Valmora::Ostrel
