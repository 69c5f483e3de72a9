// Easing curves for tweens: pure functions from the time fraction of a tween
// to the fraction of its change, and their names as scene data spells them.
#pragma once
#include <cmath>
#include <optional>
#include <string_view>

#include "../core/Mathf.h"

namespace bloom {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The pieces the curves are made of.
namespace easing {

inline constexpr float HalfPi = Mathf::PI * 0.5f;

inline float Pow(float t, int n) {
    float r = t;
    while (--n > 0) r *= t;
    return r;
}
inline float InPow(float t, int n) { return Pow(t, n); }
inline float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// Both halves are the in and out curves squeezed into half the time.
inline float InOutPow(float t, int n) {
    return t < 0.5f ? 0.5f * Pow(2.0f * t, n) : 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

inline float OutBounce(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Overshoot of the back curves: about 10% past the ends.
inline constexpr float Back = 1.70158f;
inline constexpr float BackInOut = Back * 1.525f;
// Elastic curves ring with a period of 0.3 of the tween (0.45 for in-out).
inline constexpr float ElasticFreq = 2.0f * Mathf::PI / 3.0f;
inline constexpr float ElasticInOutFreq = 2.0f * Mathf::PI / 4.5f;

}  // namespace easing

// The eased fraction for time fraction t. t is clamped to 0..1; 0 gives exactly
// 0 and 1 exactly 1. Back and elastic curves leave 0..1 in between. Inline, so
// that the tween pass runs the curve of each tween without a call.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
    using namespace easing;
    // t strictly inside 0..1 in one unsigned compare of its bits: zero, negatives (-0 too) and NaNs fall outside.
    if (Mathf::Bits(t) - 1u >= 0x3f7fffffu) [[unlikely]]
        return t > 0.0f ? 1.0f : 0.0f;  // NaN counts as the start
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, 10.0f - 20.0f * t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            float u = 2.0f * t;
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - u * u))
                            : 0.5f * (1.0f + std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)));
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticFreq);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticFreq) + 1.0f;
        case Ease::InOutElastic: {
            float s = std::sin((20.0f * t - 11.125f) * ElasticInOutFreq);
            return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * s
                            : 0.5f * std::pow(2.0f, 10.0f - 20.0f * t) * s + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((Back + 1.0f) * t - Back);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + u * u * ((Back + 1.0f) * u + Back);
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (t < 0.5f) return 0.5f * u * u * ((BackInOut + 1.0f) * u - BackInOut);
            u -= 2.0f;
            return 0.5f * (u * u * ((BackInOut + 1.0f) * u + BackInOut) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    return t;
}

// The ease called `name` ("OutQuad", "Linear", …, case-sensitive), or none.
std::optional<Ease> EaseFromName(std::string_view name);
// The name of an ease, as EaseFromName reads it.
std::string_view EaseName(Ease ease);

}  // namespace bloom
