#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"

namespace Engine {

class FieldVisitor;

/// What a curve does with a time outside the span of its keys.
enum class CurveWrapMode : std::int32_t {
    Clamp = 0,     ///< holds the value of the nearest end key
    Loop = 1,      ///< repeats the keyed span
    PingPong = 2,  ///< plays the keyed span forwards, then backwards, and so on
};

/// One key of an `AnimationCurve`: the value at a time and the slopes into and out of it.
///
/// A tangent is a slope (value per unit of time). An infinite tangent makes the segment on that
/// side a step: the curve holds the earlier key's value until the later key's time.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    void VisitFields(FieldVisitor& visit);
};

/// A value over time, given by keys and interpolated between them with cubic Hermite segments.
///
/// Designers shape scoring and easing with it; it is a persisted field (`keys`, `preWrapMode`,
/// `postWrapMode`), written in JSON as
/// `{"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...], "postWrapMode": "Loop"}`.
/// Keys are kept sorted by time. A curve without keys is 0 everywhere; a curve with one key is
/// that key's value everywhere. Evaluation allocates nothing.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    /// A straight line from (`timeStart`, `valueStart`) to (`timeEnd`, `valueEnd`), clamped beyond.
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd,
                                               float valueEnd);
    /// A smooth S from (`timeStart`, `valueStart`) to (`timeEnd`, `valueEnd`): flat tangents at both
    /// ends, clamped beyond.
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                                  float valueEnd);
    /// The same value at every time.
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at `time`.
    [[nodiscard]] float Evaluate(float time) const;

    /// Inserts `key` in time order; returns its index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    /// Replaces the key at `index` (re-sorting when its time changes); returns its new index, or
    /// -1 when `index` is out of range or another key has the new time.
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at `index`; nothing when out of range.
    void RemoveKey(int index);

    [[nodiscard]] const std::vector<Keyframe>& GetKeys() const { return keys; }
    /// Replaces every key; they are sorted by time.
    void SetKeys(std::vector<Keyframe> keyframes);
    [[nodiscard]] int GetLength() const { return static_cast<int>(keys.size()); }

    [[nodiscard]] CurveWrapMode GetPreWrapMode() const { return preWrapMode; }
    void SetPreWrapMode(CurveWrapMode mode) { preWrapMode = mode; }
    [[nodiscard]] CurveWrapMode GetPostWrapMode() const { return postWrapMode; }
    void SetPostWrapMode(CurveWrapMode mode) { postWrapMode = mode; }

    /// Sorts the keys by time.
    void SortKeys();
    /// A file may list keys in any order.
    void OnFieldsRead() { SortKeys(); }

    void VisitFields(FieldVisitor& visit);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    /// `time` brought into the keyed span by the wrap mode of the side it lies on.
    [[nodiscard]] float WrapTime(float time) const;

    std::vector<Keyframe> keys;
    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;
};

inline bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent;
}

}  // namespace Engine

ENGINE_ENUM(Engine::CurveWrapMode, {"Clamp", Engine::CurveWrapMode::Clamp},
            {"Loop", Engine::CurveWrapMode::Loop}, {"PingPong", Engine::CurveWrapMode::PingPong})
