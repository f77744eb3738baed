/*
 * Converts field values to and from JSON, copies them between fields, and walks the fields they
 * hold, with one set of four functions per field kind. The sets sit in a constant table indexed by
 * kind, and OpsOf hands out the row for a field. Records and lists go back through the reader, the
 * writer or CopyFieldValue for their members, so nested data recurses through the same table.
 * References by id are not resolved while reading: they are queued on the reader together with the
 * field they belong to. Bad input ends in the reader's Fail with the JSON path of the offending
 * value. CloneObject and CopyPersistedFields copy whole objects by pairing up the fields that two
 * visits report.
 */
#include "engine/assets/FieldKinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/core/Errors.h"
#include "engine/core/Handle.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

using json = AssetReader::json;

// ---- shared helpers -----------------------------------------------------------------------------

namespace Detail {

// Scans linearly and returns the first match, or null when no field has that name. The pointer
// leads into the caller's vector, so the vector must stay alive and unchanged while the result is
// in use.
const CollectedField* FindField(const std::vector<CollectedField>& fields, std::string_view name) {
    for (const auto& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// Builds the tail of an unknown-field message: the list of valid names, then the suggestion for
// the mistyped one. The names are views into the collected fields, which is enough because they
// are joined into a new string before returning.
std::string KnownFields(std::string_view name, const std::vector<CollectedField>& fields) {
    std::vector<std::string_view> names;
    names.reserve(fields.size());
    for (const auto& f : fields) names.push_back(f.name);
    return "(known fields: " + JoinNames(names) + ")" + DidYouMean(name, names);
}

}  // namespace Detail

namespace {

// Reports a value of the wrong shape. It is marked as never returning, which relies on Fail not
// returning either; callers use that to carry on after the check as if the value were right.
[[noreturn]] void Expect(const AssetReader& reader, const json& value, const std::string& jsonPath,
                         const std::string& what) {
    reader.Fail(jsonPath, "expected " + what + ", found " + AssetReader::Describe(value));
}

/// The smallest magnitude that rounds to infinity as a float: halfway between the largest float
/// and 2^128. Below it a number rounds to a finite float, so the text written for the largest
/// float (3.4028235e38, a little above it) still reads back.
constexpr double kFloatOverflow = 0x1.ffffffp127;

/// Why `value` does not fit a float field: empty when it does. Any number that rounds to a
/// finite float fits; a larger one would silently become infinity.
std::string FloatProblem(const json& value) {
    if (!value.is_number()) return "expected a number, found " + AssetReader::Describe(value);
    const double number = value.get<double>();
    // Taking the magnitude covers both signs with one test. For example 1e39 is refused, while
    // 3.4028235e38 lies under the limit and rounds to the largest float.
    if (std::fabs(number) >= kFloatOverflow) {
        return fmt::format("the number {} is out of range for a 32-bit float ({} to {})", value.dump(),
                           -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    }
    return {};
}

// Returns false when the value is not an array of exactly `count` numbers, and in that case leaves
// `out` untouched. Callers depend on this to try one length after another on the same buffer. A
// number of the right type but too large does not return false; it fails at once.
bool ReadFloats(const AssetReader& reader, const json& value, float* out, std::size_t count,
                const std::string& jsonPath) {
    if (!value.is_array() || value.size() != count) return false;
    // The types are checked in a pass of their own before anything is stored. A single loop could
    // overwrite part of `out` and then return false, spoiling the defaults a caller had put there.
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (std::string problem = FloatProblem(value[i]); !problem.empty()) {
            // The path names the single element, so a bad second number in `position` is reported
            // at index 1 rather than at the array as a whole.
            reader.Fail(AssetReader::Index(jsonPath, i), problem);
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

// Accepts a '#' followed by six or eight hex digits and writes `out` only on success, so a caller
// may pass the destination field directly.
bool ReadHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned long bits = 0;
    try {
        std::size_t used = 0;
        bits = std::stoul(text.substr(1), &used, 16);
        // stoul stops at the first character it cannot use without complaint, so the count of
        // characters consumed must match the text after the '#'. "#12345G" stops after five
        // characters and is refused here.
        if (used != text.size() - 1) return false;
    } catch (...) {
        // stoul throws when it finds no digits at all; that is turned into the same false as other
        // malformed text, so the caller gives one message for both.
        return false;
    }
    // Six digits carry no alpha, so an opaque one is appended and both lengths share the unpacking
    // below. "#FF8000" becomes 0xFF8000FF, giving red 1, green 128/255 (about 0.5), blue 0 and
    // alpha 1.
    if (text.size() == 7) bits = (bits << 8) | 0xFFu;
    out = Color{static_cast<float>((bits >> 24) & 0xFF) / 255.0f,
                static_cast<float>((bits >> 16) & 0xFF) / 255.0f,
                static_cast<float>((bits >> 8) & 0xFF) / 255.0f, static_cast<float>(bits & 0xFF) / 255.0f};
    return true;
}

/// Reads a whole number into `Int`. Returns the problem, empty on success: a fraction or a
/// non-number is the wrong kind of value, a whole number beyond `Int` is out of its range. Every
/// conversion is checked before it is made, so no value wraps or hits an undefined cast.
template <class Int>
std::string ReadInteger(const json& value, Int& out, std::string_view typeName) {
    using Limits = std::numeric_limits<Int>;
    const auto outOfRange = [&] {
        return fmt::format("the number {} is out of range for a {} ({} to {})", value.dump(), typeName,
                           Limits::min(), Limits::max());
    };
    // The unsigned test must come first, because the JSON library also counts unsigned values as
    // integers. Fetched as a signed 64-bit number, a value above 2^63 - 1 would wrap to a negative
    // one and could pass the range check. For a 16-bit field, 40000 is compared with 32767 here
    // and refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max())) return outOfRange();
        out = static_cast<Int>(number);
        return {};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < Limits::min() || number > Limits::max()) return outOfRange();
        out = static_cast<Int>(number);
        return {};
    }
    // A number written with a point or exponent is accepted if it is whole: 3.0 and 1e3 give 3 and
    // 1000, whereas 3.5 is reported as the wrong kind of value.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::floor(number) != number)
            return "expected a " + std::string(typeName) + ", found " + AssetReader::Describe(value);
        // The bounds are powers of two, exact as doubles: the 64-bit maximum rounds up to 2^63,
        // which adding one leaves unchanged, and the narrower maxima plus one are exact too.
        if (number < static_cast<double>(Limits::min()) ||
            number >= static_cast<double>(Limits::max()) + 1.0) {
            return outOfRange();
        }
        out = static_cast<Int>(number);
        return {};
    }
    return "expected a " + std::string(typeName) + ", found " + AssetReader::Describe(value);
}

// Joins the conversion to the error report. `out` is the field itself, and ReadInteger assigns it
// only after its checks pass, so a refused number leaves the old value in place.
template <class Int>
void ReadIntegerField(const AssetReader& reader, Int& out, const json& value, std::string_view typeName,
                      const std::string& jsonPath) {
    if (std::string problem = ReadInteger(value, out, typeName); !problem.empty())
        reader.Fail(jsonPath, problem);
}

// The result holds views rather than copies, so it must not outlive the member names of the enum
// it was built from.
std::vector<std::string_view> EnumMemberNames(const EnumInfo& info) {
    std::vector<std::string_view> names;
    for (const auto& [n, v] : info.members) {
        (void)v;
        names.emplace_back(n);
    }
    return names;
}

std::string EnumMembers(const EnumInfo& info) {
    return JoinNames(EnumMemberNames(info));
}

/// A window of up to `kCapacity` consecutive fields of one object or record, recorded on the
/// stack: copying runs for every node and key of a runner's tree, so it must not build field
/// lists on the heap. Fields past the window are counted, not kept; the copier walks them in
/// further windows. The storage is left uninitialised: clearing it would cost more than the copy.
class FieldWindow final : public FieldVisitor {
public:
    // An object with 70 fields takes three windows, starting at 0, 32 and 64 and holding 32, 32
    // and 6 fields. Each window runs the whole visit again from the first field, so a larger
    // capacity trades stack space for fewer repeated visits.
    static constexpr std::size_t kCapacity = 32;

    // `firstField` is the index, in visiting order, of the first field to keep. Windows over the
    // same object line up only if each visit reports the fields in the same order.
    explicit FieldWindow(std::size_t firstField) : first(firstField) {}

    void Visit(std::string_view name, const FieldRef& field, std::uint32_t flags) override {
        (void)name;
        // The first comparison guards the subtraction, which is unsigned and would wrap to a huge
        // number for fields before the window.
        if (seen >= first && seen - first < kCapacity) {
            const std::size_t slot = seen - first;
            new (&storage[slot * sizeof(FieldRef)]) FieldRef(field);
            // The inline flag decides whether an object held by the field is cloned or shared when
            // the field is copied. It is noted here because the flags are not kept with the
            // FieldRef.
            deep[slot] = (flags & kFieldInline) != 0;
        }
        // Counting goes on past the end of the window, since HasMore compares this total with the
        // window's end to tell whether another pass is needed.
        ++seen;
    }

    /// Fields recorded in this window.
    [[nodiscard]] std::size_t Count() const { return seen <= first ? 0 : std::min(seen - first, kCapacity); }
    /// True when the object has fields after this window.
    [[nodiscard]] bool HasMore() const { return seen > first + kCapacity; }
    // `slot` must be below Count(); higher slots were never constructed. The launder is needed
    // because the FieldRef was created by placement new inside a byte array, and a plain cast
    // would not formally yield a pointer to it.
    [[nodiscard]] const FieldRef& Field(std::size_t slot) const {
        return *std::launder(reinterpret_cast<const FieldRef*>(&storage[slot * sizeof(FieldRef)]));
    }
    [[nodiscard]] bool IsDeep(std::size_t slot) const { return deep[slot]; }

private:
    // The records are built in raw bytes and never destroyed, which is only correct while FieldRef
    // needs no destructor. Giving it an owning member stops the build here instead of leaking.
    static_assert(std::is_trivially_copyable_v<FieldRef> && std::is_trivially_destructible_v<FieldRef>);
    std::size_t first;
    std::size_t seen = 0;
    // Uninitialised like the storage; an entry has meaning only after Visit has filled the same
    // slot.
    std::array<bool, kCapacity> deep;
    alignas(FieldRef) unsigned char storage[kCapacity * sizeof(FieldRef)];
};

/// Copies field i of the source into field i of the target, for every i both have. The two
/// visits describe an object's or a record's fields (`VisitFields`).
template <class VisitSource, class VisitTarget>
void CopyVisitedFields(VisitSource&& visitSource, VisitTarget&& visitTarget) {
    for (std::size_t first = 0;; first += FieldWindow::kCapacity) {
        FieldWindow from(first);
        visitSource(from);
        FieldWindow to(first);
        visitTarget(to);
        const std::size_t count = std::min(from.Count(), to.Count());
        for (std::size_t i = 0; i < count; ++i) CopyFieldValue(from.Field(i), to.Field(i), from.IsDeep(i));
        // The walk stops as soon as either side has no field beyond this window. With exactly 32
        // fields on both sides HasMore is false, so no empty second pass is made.
        if (!from.HasMore() || !to.HasMore()) return;
    }
}

/// A kind whose value is a plain `T`: copied by assignment, holding no fields of its own.
template <class T>
struct PlainValue {
    static void Copy(const FieldRef& source, const FieldRef& target, bool deep) {
        (void)deep;
        // Both fields must really hold a `T`; CopyFieldValue asserts that their kinds match before
        // dispatching here.
        target.As<T>() = source.As<T>();
    }
    static void VisitNested(const FieldRef& field, std::uint32_t flags, FieldVisitor& visit) {
        (void)field;
        (void)flags;
        (void)visit;
    }
};

/// A kind that holds no fields of its own.
struct NoNestedFields {
    static void VisitNested(const FieldRef& field, std::uint32_t flags, FieldVisitor& visit) {
        (void)field;
        (void)flags;
        (void)visit;
    }
};

}  // namespace

// ---- the kinds ----------------------------------------------------------------------------------
//
// One description per kind: how a file spells its value (read, write), how it is copied, and the
// fields it holds. The reader's and writer's own state is theirs; these reach it as friends.

template <FieldKind Kind>
struct FieldKindIo;

template <>
struct FieldKindIo<FieldKind::Bool> : PlainValue<bool> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        // Numbers are not taken as truth values: 0 and 1 are refused like any other non-boolean.
        if (!value.is_boolean()) Expect(reader, value, jsonPath, "true or false");
        field.As<bool>() = value.get<bool>();
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) { return json(field.As<bool>()); }
};

template <>
struct FieldKindIo<FieldKind::Int16> : PlainValue<std::int16_t> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        ReadIntegerField(reader, field.As<std::int16_t>(), value, "16-bit integer", jsonPath);
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        return json(field.As<std::int16_t>());
    }
};

template <>
struct FieldKindIo<FieldKind::Int32> : PlainValue<std::int32_t> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t flags, const json& value,
                     const std::string& jsonPath) {
        // Only a field flagged as a layer mask may be spelled as an array. The same field still
        // accepts a plain number, which is also what Write produces; an array for an unflagged
        // field falls through and fails as a non-integer.
        if ((flags & kFieldLayerMask) != 0 && value.is_array()) {
            field.As<std::int32_t>() = reader.ReadLayerList(value, jsonPath);
            return;
        }
        ReadIntegerField(reader, field.As<std::int32_t>(), value, "32-bit integer", jsonPath);
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        return json(field.As<std::int32_t>());
    }
};

template <>
struct FieldKindIo<FieldKind::Int64> : PlainValue<std::int64_t> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        ReadIntegerField(reader, field.As<std::int64_t>(), value, "64-bit integer", jsonPath);
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        return json(field.As<std::int64_t>());
    }
};

template <>
struct FieldKindIo<FieldKind::Float> : PlainValue<float> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        // The writer spells the infinities as text (JSON has no number for them); a number too
        // large for a float is refused rather than silently made infinite.
        if (value.is_string() && value.get_ref<const std::string&>() == "inf") {
            field.As<float>() = std::numeric_limits<float>::infinity();
        } else if (value.is_string() && value.get_ref<const std::string&>() == "-inf") {
            field.As<float>() = -std::numeric_limits<float>::infinity();
        } else if (std::string problem = FloatProblem(value); !problem.empty()) {
            reader.Fail(jsonPath, problem);
        } else {
            field.As<float>() = value.get<float>();
        }
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        return AssetWriter::FloatJson(field.As<float>());
    }
};

template <>
struct FieldKindIo<FieldKind::Double> : PlainValue<double> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        if (!value.is_number()) Expect(reader, value, jsonPath, "a number");
        field.As<double>() = value.get<double>();
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) { return json(field.As<double>()); }
};

template <>
struct FieldKindIo<FieldKind::String> : NoNestedFields {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t flags, const json& value,
                     const std::string& jsonPath) {
        // Text is required as such; a number or null is not converted, so the failure comes before
        // the field is changed.
        if (!value.is_string()) Expect(reader, value, jsonPath, "a text");
        field.SetString(value.get_ref<const std::string&>());
        if ((flags & kFieldMessageName) != 0)
            reader.CheckMessageName(value.get_ref<const std::string&>(), jsonPath);
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) { return json(field.GetString()); }
    static void Copy(const FieldRef& source, const FieldRef& target, bool) {
        // Two fields of one text type copy by that type (a shared text is shared, not copied).
        if (source.stringOps && source.stringOps == target.stringOps) {
            source.stringOps->copy(source.data, target.data);
        } else {
            target.SetString(source.GetString());
        }
    }
};

template <>
struct FieldKindIo<FieldKind::Vector2> : PlainValue<Vector2> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        // Left uninitialised on purpose of the flow below: ReadFloats fills both entries when it
        // returns true, and Expect does not return otherwise.
        float v[2];
        if (!ReadFloats(reader, value, v, 2, jsonPath)) Expect(reader, value, jsonPath, "an array [x, y]");
        field.As<Vector2>() = Vector2{v[0], v[1]};
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        const auto& v = field.As<Vector2>();
        return json::array({AssetWriter::FloatJson(v.x), AssetWriter::FloatJson(v.y)});
    }
};

template <>
struct FieldKindIo<FieldKind::Vector3> : PlainValue<Vector3> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        float v[3];
        if (!ReadFloats(reader, value, v, 3, jsonPath)) Expect(reader, value, jsonPath, "an array [x, y, z]");
        field.As<Vector3>() = Vector3{v[0], v[1], v[2]};
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        const auto& v = field.As<Vector3>();
        return json::array(
            {AssetWriter::FloatJson(v.x), AssetWriter::FloatJson(v.y), AssetWriter::FloatJson(v.z)});
    }
};

template <>
struct FieldKindIo<FieldKind::Quaternion> : PlainValue<Quaternion> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        float v[4];
        // The array length selects the meaning: four numbers are the components, three are Euler
        // angles in degrees, so [0, 90, 0] is a quarter turn given as the second angle. The object
        // form {"euler": [0, 90, 0]} gives the same result. Write emits four numbers, so a saved
        // rotation is never read back as angles.
        if (ReadFloats(reader, value, v, 4, jsonPath)) {
            field.As<Quaternion>() = Quaternion{v[0], v[1], v[2], v[3]};
        } else if (ReadFloats(reader, value, v, 3, jsonPath)) {
            field.As<Quaternion>() = Quaternion::Euler(v[0], v[1], v[2]);
        } else if (value.is_object() && value.size() == 1 && value.contains("euler") &&
                   ReadFloats(reader, value["euler"], v, 3, AssetReader::Member(jsonPath, "euler"))) {
            field.As<Quaternion>() = Quaternion::Euler(v[0], v[1], v[2]);
        } else {
            Expect(reader, value, jsonPath, "a quaternion [x, y, z, w] or Euler angles [x, y, z] in degrees");
        }
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        const auto& v = field.As<Quaternion>();
        return json::array({AssetWriter::FloatJson(v.x), AssetWriter::FloatJson(v.y),
                            AssetWriter::FloatJson(v.z), AssetWriter::FloatJson(v.w)});
    }
};

template <>
struct FieldKindIo<FieldKind::Color> : PlainValue<Color> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        // The alpha default of 1 matters for the three-number form. The attempt with four numbers
        // returns false before storing anything, so [1, 0, 0] keeps that 1 and becomes an opaque
        // colour.
        float v[4] = {0, 0, 0, 1};
        if (ReadFloats(reader, value, v, 4, jsonPath) || ReadFloats(reader, value, v, 3, jsonPath)) {
            // The branch body is empty because the condition has already done the work:
            // ReadHexColor writes straight into the field when it succeeds.
            field.As<Color>() = Color{v[0], v[1], v[2], v[3]};
        } else if (value.is_string() && ReadHexColor(value.get<std::string>(), field.As<Color>())) {
        } else {
            Expect(reader, value, jsonPath, "a colour [r, g, b, a] or \"#RRGGBB\"");
        }
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        const auto& v = field.As<Color>();
        return json::array({AssetWriter::FloatJson(v.r), AssetWriter::FloatJson(v.g),
                            AssetWriter::FloatJson(v.b), AssetWriter::FloatJson(v.a)});
    }
};

template <>
struct FieldKindIo<FieldKind::Enum> : NoNestedFields {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        // An enum value can be a member name, a list of names for a flags enum, or a whole number.
        // The number is gathered as 64 bits whatever the enum's own width and stored once at the
        // end, so a failure on the way leaves the field alone.
        const EnumInfo& info = *field.enumInfo;
        std::int64_t number = 0;
        if (value.is_string()) {
            if (!info.ValueOf(value.get<std::string>(), number)) {
                reader.Fail(jsonPath, "unknown member \"" + value.get<std::string>() + "\" of " +
                                          std::string(info.typeName) + " (members: " + EnumMembers(info) +
                                          ")" + DidYouMean(value.get<std::string>(), EnumMemberNames(info)));
            }
        } else if (info.isFlags && value.is_array()) {
            // The named bits are joined with OR, so order and repeats make no difference and an
            // empty array gives 0. With members A = 1 and C = 4, ["A", "C"] becomes 5.
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::int64_t bit = 0;
                if (!value[i].is_string() || !info.ValueOf(value[i].get<std::string>(), bit)) {
                    reader.Fail(AssetReader::Index(jsonPath, i),
                                "expected a member of " + std::string(info.typeName) +
                                    " (members: " + EnumMembers(info) + ")" +
                                    (value[i].is_string()
                                         ? DidYouMean(value[i].get<std::string>(), EnumMemberNames(info))
                                         : std::string()));
                }
                number |= bit;
            }
        } else if (value.is_number_integer()) {
            // A number need not match a member. This is the counterpart of Write, which falls back
            // to a bare number for values it cannot name.
            if (std::string problem = ReadInteger(value, number, "64-bit integer"); !problem.empty()) {
                reader.Fail(jsonPath, problem);
            }
        } else {
            Expect(reader, value, jsonPath,
                   "a member name of " + std::string(info.typeName) + " (" + EnumMembers(info) + ")");
        }
        field.SetEnum(number);
    }
    static json Write(AssetWriter&, const FieldRef& field, std::uint32_t) {
        const std::int64_t number = field.GetEnum();
        // An exact name wins over a list, so a combination that has its own member is written as
        // that single name.
        if (const auto* n = field.enumInfo->NameOf(number)) return json(std::string(*n));
        if (field.enumInfo->isFlags) {
            // A combination of bits is written as the list of its members, as it is read.
            json bits = json::array();
            std::int64_t named = 0;
            for (const auto& [memberName, memberValue] : field.enumInfo->members) {
                // A zero-valued member is skipped because its mask test would succeed for any
                // number. Members that cover several bits are listed when all their bits are set,
                // possibly beside the single-bit ones; reading the list back still gives the same
                // number.
                if (memberValue != 0 && (number & memberValue) == memberValue) {
                    bits.push_back(std::string(memberName));
                    named |= memberValue;
                }
            }
            // The list is used only if it accounts for the full value. With A = 1, B = 2 and C =
            // 4, 5 is written as ["A", "C"], but 9 has an unnamed bit, so it is written as 9
            // instead of losing the 8.
            if (named == number) return bits;
        }
        return json(number);
    }
    static void Copy(const FieldRef& source, const FieldRef& target, bool) {
        // Going through the 64-bit form keeps this independent of the integer type that stores the
        // enum.
        target.SetEnum(source.GetEnum());
    }
};

template <>
struct FieldKindIo<FieldKind::ObjectRef> : NoNestedFields {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t flags, const json& value,
                     const std::string& jsonPath) {
        std::shared_ptr<Object> resolved;
        // The reader gets the first say, before any of the spellings below is examined, so it can
        // give a value a different meaning for this field. When it returns true the rest is
        // bypassed, apart from the type check made by `set`.
        if (reader.ResolveObject(field, flags, value, jsonPath, resolved)) {
            if (!field.objectOps->set(field.data, resolved)) {
                reader.Fail(jsonPath,
                            "expected a " + field.type->Name() + ", found a " + resolved->GetType().Name());
            }
            return;
        }
        if (value.is_null()) {
            field.objectOps->set(field.data, nullptr);
            return;
        }
        if (value.is_string()) {
            std::shared_ptr<Object> asset = reader.LoadReferencedAsset(value.get<std::string>(), jsonPath);
            // The path may name an existing asset of the wrong class; `set` reports that by
            // returning false, and the message then gives both types.
            if (!field.objectOps->set(field.data, asset)) {
                reader.Fail(jsonPath, "expected a " + field.type->Name() + " asset, but \"" +
                                          value.get<std::string>() + "\" holds a " + asset->GetType().Name());
            }
            return;
        }
        // An object with a "type" member is an inline object even if it also has "ref", so the two
        // forms are told apart by the absence of "type".
        if (value.is_object() && value.contains("ref") && !value.contains("type")) {
            if (value.size() != 1) reader.Fail(jsonPath, "a reference {\"ref\": id} takes no other members");
            // The target may be defined later in the file, so the reference is queued. The entry
            // keeps the FieldRef, which means the field's storage must not move before the queue
            // is processed.
            reader.pendingObjects.push_back(
                AssetReader::PendingObjectRef{field, AssetReader::IdText(value["ref"]), jsonPath});
            return;
        }
        if (value.is_object()) {
            // The field's declared type goes along as the expected type of the object described
            // inline.
            std::shared_ptr<Object> object = reader.ReadObject(value, *field.type, jsonPath);
            field.objectOps->set(field.data, object);
            return;
        }
        Expect(reader, value, jsonPath,
               "an asset path, an object {\"type\": ...}, a reference {\"ref\": id} or null for a " +
                   field.type->Name());
    }
    static json Write(AssetWriter& writer, const FieldRef& field, std::uint32_t flags) {
        std::shared_ptr<Object> value = field.objectOps->get(field.data);
        json out;
        // The steps run from most specific to most general: the writer's own hook, then null, then
        // an asset's path, then the object written inline. The hook also receives null values, so
        // it must cope with them. Testing the path before writing inline keeps an asset a
        // reference to its file rather than a second copy of its contents.
        if (writer.objectWriter && writer.objectWriter(field, flags, value.get(), out)) return out;
        if (!value) return json(nullptr);
        if (std::string path = AssetDatabase::GetPath(*value); !path.empty()) return json(path);
        return writer.WriteObject(*value);
    }
    static void Copy(const FieldRef& source, const FieldRef& target, bool deep) {
        std::shared_ptr<Object> value = source.objectOps->get(source.data);
        // A shallow copy makes both fields share one object. A deep copy gives the target its own
        // clone, or null if CloneObject could not create one.
        if (deep && value) value = CloneObject(*value);
        target.objectOps->set(target.data, value);
    }
};

template <>
struct FieldKindIo<FieldKind::SceneRef> : NoNestedFields {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        if (value.is_null()) {
            field.sceneOps->set(field.data, nullptr);
            return;
        }
        if (value.is_object() && value.contains("ref")) {
            std::string component;
            // Members are checked one by one so that a misspelt key is reported at its own path.
            // `component` stays empty when the reference names none.
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it.key() == "ref") continue;
                if (it.key() != "component" || !it.value().is_string()) {
                    reader.Fail(AssetReader::Member(jsonPath, it.key()),
                                "a scene reference takes \"ref\" and an optional \"component\"");
                }
                component = it.value().get<std::string>();
            }
            // Queued like object references, but in a separate list and with the component name
            // carried along; the field is not assigned here.
            reader.pendingScene.push_back(
                AssetReader::PendingSceneRef{field, AssetReader::IdText(value["ref"]), component, jsonPath});
            return;
        }
        Expect(reader, value, jsonPath, "a scene reference {\"ref\": id} or null");
    }
    // Scene objects belong to scenes, not to files: a reference is written as none.
    static json Write(AssetWriter&, const FieldRef&, std::uint32_t) { return json(nullptr); }
    static void Copy(const FieldRef& source, const FieldRef& target, bool) {
        // The target ends up referring to the same scene object as the source. Copying a tree this
        // way does not redirect its references to the copied objects.
        Handle<SceneObject> value = source.sceneOps->get(source.data);
        target.sceneOps->set(target.data, value.Get());
    }
};

template <>
struct FieldKindIo<FieldKind::Struct> {
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t, const json& value,
                     const std::string& jsonPath) {
        if (!value.is_object()) Expect(reader, value, jsonPath, "an object");
        // This list must stay alive for the whole loop, since `member` points into it.
        const auto fields = CollectFields(field);
        // The loop follows the file's keys, not the record's fields: a key with no field is an
        // error, while a field the file leaves out is not touched and keeps its present value.
        for (auto it = value.begin(); it != value.end(); ++it) {
            const CollectedField* member = Detail::FindField(fields, it.key());
            if (!member) {
                reader.Fail(AssetReader::Member(jsonPath, it.key()),
                            "unknown field \"" + it.key() + "\" " + Detail::KnownFields(it.key(), fields));
            }
            reader.ReadField(member->field, member->flags, it.value(),
                             AssetReader::Member(jsonPath, it.key()));
        }
        // Called after the members have been read, so the record can derive or check values from
        // them together. References that were queued may still be unset at this point.
        if (field.structOps->fieldsRead) field.structOps->fieldsRead(field.data);
    }
    static json Write(AssetWriter& writer, const FieldRef& field, std::uint32_t) {
        json out = json::object();
        for (const auto& member : CollectFields(field))
            out[std::string(member.name)] = writer.WriteField(member.field, member.flags);
        return out;
    }
    // The deep argument is ignored: within a record each member's own inline flag decides. A list
    // of records therefore does not pass its deep setting on to the objects inside them.
    static void Copy(const FieldRef& source, const FieldRef& target, bool) {
        // Members are paired by position, so two different record types would have unrelated
        // fields matched up.
        ENGINE_ASSERT(source.structOps == target.structOps, "copying a record into a record of another type");
        CopyVisitedFields([&](FieldVisitor& visitor) { source.structOps->visit(source.data, visitor); },
                          [&](FieldVisitor& visitor) { target.structOps->visit(target.data, visitor); });
    }
    static void VisitNested(const FieldRef& field, std::uint32_t, FieldVisitor& visit) {
        field.structOps->visit(field.data, visit);
    }
};

template <>
struct FieldKindIo<FieldKind::List> {
    // The elements take the list's flags: a list of key fields holds key fields.
    static void Read(AssetReader& reader, const FieldRef& field, std::uint32_t flags, const json& value,
                     const std::string& jsonPath) {
        if (!value.is_array()) Expect(reader, value, jsonPath, "an array");
        // Sized once, before any element is read. Elements may queue references that hold on to
        // their address, and growing the list step by step could move them.
        field.listOps->resize(field.data, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            reader.ReadField(field.listOps->element(field.data, i), flags, value[i],
                             AssetReader::Index(jsonPath, i));
        }
    }
    static json Write(AssetWriter& writer, const FieldRef& field, std::uint32_t flags) {
        json out = json::array();
        const std::size_t count = field.listOps->size(field.data);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(writer.WriteField(field.listOps->element(field.data, i), flags));
        return out;
    }
    // Unlike a record, a list hands its deep setting to each element, because the elements have no
    // flags of their own: an inline list of objects gets clones, another list shares them.
    static void Copy(const FieldRef& source, const FieldRef& target, bool deep) {
        const std::size_t count = source.listOps->size(source.data);
        target.listOps->resize(target.data, count);
        for (std::size_t i = 0; i < count; ++i) {
            CopyFieldValue(source.listOps->element(source.data, i), target.listOps->element(target.data, i),
                           deep);
        }
    }
    static void VisitNested(const FieldRef& field, std::uint32_t flags, FieldVisitor& visit) {
        const std::size_t count = field.listOps->size(field.data);
        // Elements have no name, so an empty one is passed, together with the flags of the list
        // itself.
        for (std::size_t i = 0; i < count; ++i) visit.Visit({}, field.listOps->element(field.data, i), flags);
    }
};

// ---- the table ----------------------------------------------------------------------------------

namespace {

// Takes the four functions of one kind's description, including those inherited from PlainValue or
// NoNestedFields. A description that lacks one of them fails to compile here.
template <FieldKind Kind>
constexpr FieldKindOps RowOf() {
    using Io = FieldKindIo<Kind>;
    return FieldKindOps{Kind, &Io::Read, &Io::Write, &Io::Copy, &Io::VisitNested};
}

// A new kind needs a FieldKindIo specialisation above and a row at the position equal to its enum
// value. The two assertions below catch a row that is absent or misplaced.
constexpr FieldKindOps kKinds[] = {
    RowOf<FieldKind::Bool>(),       RowOf<FieldKind::Int16>(),    RowOf<FieldKind::Int32>(),
    RowOf<FieldKind::Int64>(),      RowOf<FieldKind::Float>(),    RowOf<FieldKind::Double>(),
    RowOf<FieldKind::String>(),     RowOf<FieldKind::Vector2>(),  RowOf<FieldKind::Vector3>(),
    RowOf<FieldKind::Quaternion>(), RowOf<FieldKind::Color>(),    RowOf<FieldKind::Enum>(),
    RowOf<FieldKind::ObjectRef>(),  RowOf<FieldKind::SceneRef>(), RowOf<FieldKind::Struct>(),
    RowOf<FieldKind::List>(),
};

// OpsOf indexes without searching, so a swapped pair of rows would treat one kind's memory as
// another's. Checking at compile time that row i holds kind i rules that out.
constexpr bool RowsInKindOrder() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(std::size(kKinds) == kFieldKindCount, "every field kind needs its row");
static_assert(RowsInKindOrder(), "the rows are indexed by kind");

}  // namespace

const FieldKindOps& OpsOf(FieldKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The index is checked because the kind is an enum value that a bad cast or uninitialised
    // FieldRef could put outside the table.
    ENGINE_ASSERT(index < std::size(kKinds), "a field of no known kind");
    return kKinds[index];
}

// ---- copying ------------------------------------------------------------------------------------

void CopyFieldValue(const FieldRef& source, const FieldRef& target, bool deep) {
    // The copy function casts both sides to the source's type, so differing kinds would
    // reinterpret the target's memory.
    ENGINE_ASSERT(source.kind == target.kind, "copying a field into a field of another kind");
    OpsOf(source.kind).copy(source, target, deep);
}

void CopyPersistedFields(Object& source, Object& target) {
    // The types are compared by identity, so even a derived class is refused as a partner of its
    // base. The check comes before any copying, which leaves the target unchanged when it throws.
    // State that VisitFields does not report is not copied and keeps the target's value.
    if (&source.GetType() != &target.GetType()) {
        throw InvalidOperationError("Cannot copy the fields of a " + source.GetType().Name() + " into a " +
                                    target.GetType().Name() + ".");
    }
    CopyVisitedFields([&](FieldVisitor& visitor) { source.VisitFields(visitor); },
                      [&](FieldVisitor& visitor) { target.VisitFields(visitor); });
}

std::shared_ptr<Object> CloneObject(const Object& source) {
    std::shared_ptr<Object> copy = source.GetType().Create();
    // A type that cannot create an instance yields null, which callers must expect.
    if (!copy) return nullptr;
    // The cast is needed because visiting hands out writable references to fields and so takes a
    // non-const object; the source side is used for reading. Objects held in inline fields are
    // cloned in turn through CopyFieldValue, while those in other fields end up shared between the
    // source and the copy.
    CopyPersistedFields(const_cast<Object&>(source), *copy);
    return copy;
}

}  // namespace Engine
