/*
 * Turns linear progress into eased progress: the input is clamped to [0, 1] and one switch picks
 * the curve. Simple curves are computed in place, while bounce, elastic and flash go through the
 * helpers. The in-bounce forms mirror the one out-bounce curve, and the flash variants bend the
 * time handed to one shared wave. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {
namespace {

constexpr float kPi = Mathf::kPi;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes the elastic swing start at rest; an amplitude below 1 would not reach
// the end value, so it counts as 1.
void ElasticShape(const EaseParameters& p, float& amplitude, float& period, float& shift) {
    // The callers divide by the period, so zero or a negative value falls back to 0.3.
    period = p.period > 0.0f ? p.period : 0.3f;
    amplitude = std::max(1.0f, p.amplitude);
    // An amplitude of at least 1 keeps the argument of asin within its domain. With amplitude 1
    // and period 0.3 the shift is a quarter period, 0.075.
    shift = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}

float InElastic(float t, const EaseParameters& p) {
    // The ends are returned exactly because the wave has not died out there: the default shape
    // would give about -0.0005 at t = 0.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float a, period, s;
    ElasticShape(p, a, period, s);
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / period));
}

float OutElastic(float t, const EaseParameters& p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float a, period, s;
    ElasticShape(p, a, period, s);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float InOutElastic(float t, const EaseParameters& p) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float a, period, s;
    ElasticShape(p, a, period, s);
    // Maps t to -1..1. At u = 0 the sine is -1/a, so both branches give 0.5 and the halves join.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * 2.0f * kPi / period);
    if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

float FlashCurve(float u, int flashes) {
    if (u <= 0.0f || u >= 1.0f) return u <= 0.0f ? 0.0f : 1.0f;
    const int n = std::max(1, flashes);
    // An odd number of half waves makes the curve finish at 1. With 3 flashes there are 5, so it
    // reaches 1 at u = 1/5, 3/5 and 1.
    return 0.5f - 0.5f * std::cos(kPi * static_cast<float>(2 * n - 1) * u);
}

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParameters& p) {
    // The circular cases rely on this too: t above 1 would put a negative number under their
    // square roots.
    t = Mathf::Clamp01(t);
    const float s = p.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
        case Ease::InExpo:
            // Without the test, t = 0 would give 2^-10, about 0.001, instead of 0.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            return InElastic(t, p);
        case Ease::OutElastic:
            return OutElastic(t, p);
        case Ease::InOutElastic:
            return InOutElastic(t, p);
        case Ease::InBack:
            return (s + 1.0f) * t * t * t - s * t * t;
        // With the default overshoot this peaks near 1.1 at about t = 0.58, then falls back to 1.
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float c = s * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Flash:
            return FlashCurve(t, p.flashes);
        case Ease::InFlash:
            return FlashCurve(t * t, p.flashes);
        case Ease::OutFlash:
            return FlashCurve(1.0f - (1.0f - t) * (1.0f - t), p.flashes);
        case Ease::InOutFlash:
            return FlashCurve(EvaluateEase(Ease::InOutQuad, t), p.flashes);
    }
    // Reached only by a value outside the enumeration, which is treated as linear.
    return t;
}

}  // namespace Engine
