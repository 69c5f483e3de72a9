#include "Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "../core/Mathf.h"

namespace bloom {

namespace {

constexpr float HalfPi = Mathf::PI * 0.5f;

float Pow(float t, int n) {
    float r = t;
    while (--n > 0) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// Both halves are the in and out curves squeezed into half the time.
float InOutPow(float t, int n) { return t < 0.5f ? 0.5f * Pow(2.0f * t, n) : 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n); }

float OutBounce(float t) {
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
constexpr float Back = 1.70158f;
constexpr float BackInOut = Back * 1.525f;
// Elastic curves ring with a period of 0.3 of the tween (0.45 for in-out).
constexpr float ElasticFreq = 2.0f * Mathf::PI / 3.0f;
constexpr float ElasticInOutFreq = 2.0f * Mathf::PI / 4.5f;

constexpr std::array<std::pair<Ease, std::string_view>, 31> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN counts as the start
    if (t >= 1.0f) return 1.0f;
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

std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& [ease, n] : Names)
        if (n == name) return ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (auto& [e, n] : Names)
        if (e == ease) return n;
    return "Linear";
}

}  // namespace bloom
