/*
 * Turns a typed blackboard key into a plain, fixed-size value and that value into display text.
 * Capture tests the key's class at run time and copies what it holds into a tagged record.
 * Formatting needs only that record, so it can run later, without the key or the scene object it
 * pointed to. The kind written by the first half decides which fields the second half reads.
 */
#include "studio/LiveRecord.h"

#include <fmt/format.h>

#include "blackboard/Keys.h"
#include "engine/scene/GameObject.h"

namespace Valmora::Ostrel::Studio {

namespace {

// Components not passed become 0, so a float of 1.5 is stored as {1.5, 0, 0, 0}.
void Numbers(LiveValue& out, LiveValue::Kind kind, float a, float b = 0.0f, float c = 0.0f, float d = 0.0f) {
    out.kind = kind;
    out.numbers[0] = a;
    out.numbers[1] = b;
    out.numbers[2] = c;
    out.numbers[3] = d;
}

}  // namespace

void CaptureLiveValue(const Key& key, LiveValue& out) {
    // Clears leftovers when `out` is reused: equality compares every field, including those the
    // kind does not use. It also makes None the result when no branch below sets a kind.
    out = LiveValue{};
    // Subclasses first where one key class derives from another (a self key is a transform key).
    if (const auto* flag = dynamic_cast<const BoolKey*>(&key)) {
        out.kind = LiveValue::Kind::Bool;
        out.integer = flag->GetValue() ? 1 : 0;
    } else if (const auto* integer = dynamic_cast<const IntKey*>(&key)) {
        out.kind = LiveValue::Kind::Integer;
        out.integer = integer->GetValue();
    } else if (const auto* wide = dynamic_cast<const LongKey*>(&key)) {
        out.kind = LiveValue::Kind::Integer;
        out.integer = wide->GetValue();
    } else if (const auto* narrow = dynamic_cast<const ShortKey*>(&key)) {
        out.kind = LiveValue::Kind::Integer;
        out.integer = narrow->GetValue();
    } else if (const auto* real = dynamic_cast<const FloatKey*>(&key)) {
        Numbers(out, LiveValue::Kind::Float, real->GetValue());
    } else if (const auto* vector2 = dynamic_cast<const Vector2Key*>(&key)) {
        const Engine::Vector2 v = vector2->GetValue();
        Numbers(out, LiveValue::Kind::Vector2, v.x, v.y);
    } else if (const auto* vector3 = dynamic_cast<const Vector3Key*>(&key)) {
        const Engine::Vector3 v = vector3->GetValue();
        Numbers(out, LiveValue::Kind::Vector3, v.x, v.y, v.z);
    } else if (const auto* rotation = dynamic_cast<const QuaternionKey*>(&key)) {
        const Engine::Quaternion q = rotation->GetValue();
        Numbers(out, LiveValue::Kind::Quaternion, q.x, q.y, q.z, q.w);
    } else if (const auto* text = dynamic_cast<const StringKey*>(&key)) {
        // A key without a value stays None, which keeps it distinct from an empty text.
        if (text->HasValue()) {
            out.kind = LiveValue::Kind::Text;
            // The array keeps 47 characters and the terminator: a 60-character text is stored as
            // its first 47 with `cut` true, while one of exactly 47 is whole.
            out.cut = CopyText(out.text, text->GetValue());
        }
    } else if (const auto* transform = dynamic_cast<const TransformKey*>(&key)) {
        // An empty reference also stays None. Otherwise only the name is copied, so no pointer to
        // the scene object is kept.
        if (const Engine::Transform* held = transform->GetValue().Get()) {
            out.kind = LiveValue::Kind::Object;
            out.cut = CopyText(out.text, held->GetGameObject().GetName());
        }
    }
}

std::string FormatLiveValue(const LiveValue& value) {
    const float* n = value.numbers;
    switch (value.kind) {
        case LiveValue::Kind::None:
            return "none";
        case LiveValue::Kind::Bool:
            return value.integer ? "true" : "false";
        case LiveValue::Kind::Integer:
            return fmt::format("{}", value.integer);
        case LiveValue::Kind::Float:
            // Without a precision, fmt writes the shortest text that reads back as the same float:
            // 1.5 gives "1.5". The vectors below use fixed decimals, so (1, 2) gives "(1.00,
            // 2.00)".
            return fmt::format("{}", n[0]);
        case LiveValue::Kind::Vector2:
            return fmt::format("({:.2f}, {:.2f})", n[0], n[1]);
        case LiveValue::Kind::Vector3:
            return fmt::format("({:.2f}, {:.2f}, {:.2f})", n[0], n[1], n[2]);
        case LiveValue::Kind::Quaternion:
            return fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f})", n[0], n[1], n[2], n[3]);
        case LiveValue::Kind::Text:
            return fmt::format("\"{}{}\"", value.text, value.cut ? "…" : "");
        case LiveValue::Kind::Object:
            // No quotes here, so an object called Door reads differently from the text "Door".
            return fmt::format("{}{}", value.text, value.cut ? "…" : "");
    }
    // Reached only if `kind` holds a value outside the enumerators, since every case returns.
    return "none";
}

}  // namespace Valmora::Ostrel::Studio
