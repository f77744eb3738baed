/*
 * Builds keyed curves and samples them with cubic Hermite segments. Sampling rests on the keys
 * being in time order: SetKeys sorts after replacing them, AddKey inserts at the sorted place, and
 * MoveKey goes back through AddKey. Evaluate first folds an outside time into the keyed span with
 * WrapTime, then finds the two keys around it and blends their values and tangents.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"

namespace Engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

/// `value` modulo `length`, in [0, length).
float PositiveModulo(float value, float length) {
    const float r = std::fmod(value, length);
    return r < 0.0f ? r + length : r;
}

}  // namespace

void Keyframe::VisitFields(FieldVisitor& visit) {
    visit.Field("time", time);
    visit.Field("value", value);
    visit.Field("inTangent", inTangent);
    visit.Field("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) {
    SetKeys(std::move(keyframes));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the result is one key that holds
    // valueStart everywhere; valueEnd is dropped.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    // With both inner tangents flat the curve starts and ends slowly: from (0, 0) to (1, 1), time
    // 0.25 gives about 0.156 instead of 0.25.
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keyframes) {
    keys = std::move(keyframes);
    SortKeys();
}

void AnimationCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierKey);
    if (at != keys.end() && at->time == key.time) return -1;
    // Taken before the insert, which may reallocate the keys and leave the iterator dangling.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= GetLength()) return -1;
    for (int i = 0; i < GetLength(); ++i) {
        // The clash is looked for before the erase, so a refused move leaves the curve as it was.
        if (i != index && keys[static_cast<std::size_t>(i)].time == key.time) return -1;
    }
    keys.erase(keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= GetLength()) return;
    keys.erase(keys.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
    const float start = keys.front().time;
    const float end = keys.back().time;
    const float length = end - start;
    const bool before = time < start;
    if (!before && time <= end) return time;
    const CurveWrapMode mode = before ? preWrapMode : postWrapMode;
    // A span of no length (or a time that is not a number) has nothing to repeat.
    if (mode == CurveWrapMode::Clamp || !(length > 0.0f) || !std::isfinite(time)) return before ? start : end;
    // With keys from 0 to 2, time 5 becomes 1 and time -0.5 becomes 1.5.
    if (mode == CurveWrapMode::Loop) return start + PositiveModulo(time - start, length);
    // One round trip is twice the span, and its second half is mirrored: with keys from 0 to 2,
    // time 3 has phase 3 and becomes 1.
    float phase = PositiveModulo(time - start, 2.0f * length);
    if (phase > length) phase = 2.0f * length - phase;
    return start + phase;
}

float AnimationCurve::Evaluate(float time) const {
    const std::size_t count = keys.size();
    if (count == 0) return 0.0f;
    if (count == 1) return keys.front().value;
    // Scores and eases are sampled inside the keyed span far more often than outside it.
    const float t = time >= keys.front().time && time <= keys.back().time ? time : WrapTime(time);
    // Returning here also keeps the searches below in bounds, since the last key is now later than
    // t.
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t closes the segment. Designers' curves have a handful of keys,
    // for which a forward scan beats a binary search.
    std::size_t next = 1;
    if (count <= 8) {
        while (keys[next].time <= t) ++next;
    } else {
        next = static_cast<std::size_t>(
            std::upper_bound(keys.begin(), keys.end(), t,
                             [](float value, const Keyframe& key) { return value < key.time; }) -
            keys.begin());
        if (next == 0) return keys.front().value;
    }
    const Keyframe& from = keys[next - 1];
    const Keyframe& to = keys[next];
    // Above zero even where keys share a time, because from is at or before t and to is after it.
    const float span = to.time - from.time;
    const float m0 = from.outTangent * span;
    const float m1 = to.inTangent * span;
    // An infinite tangent makes a step; the formula below would turn it into infinity or NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return from.value;
    const float s = (t - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Halfway, at s = 0.5, the four weights are 0.5, 0.125, 0.5 and -0.125.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * to.value + (s3 - s2) * m1;
}

void AnimationCurve::VisitFields(FieldVisitor& visit) {
    visit.Field("keys", keys);
    visit.Field("preWrapMode", preWrapMode);
    visit.Field("postWrapMode", postWrapMode);
}

}  // namespace Engine
