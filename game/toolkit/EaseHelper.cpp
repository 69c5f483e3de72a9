/*
 * Computes easing curves, which turn a progress value into a fraction, and stretches that fraction
 * over a start and an end. The shapes are one-argument functions in the unnamed namespace; the
 * public quad to elastic methods call one of them and, when given a range, pass the result to
 * Scaled. Bounce, Slerp, Spring and Punch combine their terms in their own way. Nothing is stored
 * between calls, so a result depends on the arguments alone. Only Linear and Spring clamp the
 * progress; the others evaluate their formula on whatever value they get.
 */
#include "EaseHelper.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace bloom {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Back overshoot s and its in-out stretch s × 1.525.
constexpr float kBack = 1.70158f;
// InBack dips to about -0.1 with the plain s. The stretched s about doubles that dip, so once
// InOutBack halves its curve the dip is about -0.1 again.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic period and its phase shift (period / 4).
constexpr float kPeriod = 0.3f;
constexpr float kShift = 0.075f;

// f is not clamped, so a curve that leaves 0..1 also leaves the range: 10 to 20 at f = 1.1 gives
// 21. An end below start works the same way, downwards.
float Scaled(float start, float end, float f) {
    float e = end - start;
    return start + e * f;
}

// Bounce table; the third limit is compared in double, as the curves were tuned.
float Bounce(float v) {
    // 7.5625 is 2.75 squared, so this first parabola reaches exactly 1 at v = 1/2.75, where the
    // next arc takes over. All four arcs share that factor.
    if (v < 1.0f / 2.75f) return 7.5625f * v * v;
    if (v < 2.0f / 2.75f) {
        // Measured from the middle of the arc, where the curve is lowest at 0.75. Each edge lies
        // 0.5/2.75 away, which adds 0.25 and brings it back to 1, so the arcs join without a jump.
        float w = v - 1.5f / 2.75f;
        return 7.5625f * w * w + 0.75f;
    }
    if (double(v) < 2.5 / 2.75) {
        float w = v - 2.25f / 2.75f;
        return 7.5625f * w * w + 0.9375f;
    }
    // The last arc dips to 0.984375 and reaches 1 at v = 1.
    float w = v - 2.625f / 2.75f;
    return 7.5625f * w * w + 0.984375f;
}

float Cube(float x) { return x * x * x; }
float Fourth(float x) { return x * x * x * x; }
float Fifth(float x) { return x * x * x * x * x; }
// Turns w into radians, one full sine per kPeriod. The quarter-period shift makes the sine -1 at w
// = 0, which is what lets InElastic arrive at 1 and OutElastic leave from 0.
float ElasticAngle(float w) { return (w - kShift) * kTwoPi / kPeriod; }

float InQuad(float v) { return v * v; }
float OutQuad(float v) { return -v * (v - 2); }
float InOutQuad(float v) {
    // The in-out curves double v so that each half spans one unit of u: the first is the In curve
    // at half height, the second its mirror image. Here v = 0.25 gives 0.125 and v = 0.75 gives
    // 0.875.
    float u = 2 * v;
    if (u < 1) return 0.5f * u * u;
    return -0.5f * ((u - 1) * (u - 3) - 1);
}
float InCubic(float v) { return Cube(v); }
float OutCubic(float v) { return Cube(v - 1) + 1; }
float InOutCubic(float v) {
    float u = 2 * v;
    if (u < 1) return 0.5f * Cube(u);
    // u - 2 runs from -1 to 0 here, so the sum runs from 1 to 2 and the halved result from 0.5 to
    // 1.
    return 0.5f * (Cube(u - 2) + 2);
}
float InQuart(float v) { return Fourth(v); }
// An even power loses the sign of v - 1, hence the negation that the cubic and quintic versions do
// without: v = 0.5 gives -(0.0625 - 1) = 0.9375.
float OutQuart(float v) { return -(Fourth(v - 1) - 1); }
float InOutQuart(float v) {
    float u = 2 * v;
    if (u < 1) return 0.5f * Fourth(u);
    return -0.5f * (Fourth(u - 2) - 2);
}
float InQuint(float v) { return Fifth(v); }
float OutQuint(float v) { return Fifth(v - 1) + 1; }
float InOutQuint(float v) {
    float u = 2 * v;
    if (u < 1) return 0.5f * Fifth(u);
    return 0.5f * (Fifth(u - 2) + 2);
}
float InSine(float v) { return 1 - std::cos(v * kHalfPi); }
float OutSine(float v) { return std::sin(v * kHalfPi); }
float InOutSine(float v) { return -0.5f * (std::cos(v * kPi) - 1); }
// Reaches 1 at v = 1 but starts at 2^-10, about 0.001, rather than 0. OutExpo mirrors this:
// exactly 0 at the start, about 0.999 at the end.
float InExpo(float v) { return std::exp2(10 * (v - 1)); }
float OutExpo(float v) { return 1 - std::exp2(-10 * v); }
float InOutExpo(float v) {
    float u = 2 * v;
    if (u < 1) return 0.5f * std::exp2(10 * (u - 1));
    return 0.5f * (2 - std::exp2(-10 * (u - 1)));
}
// Needs v within -1..1; beyond that the root's argument is negative and the result is NaN. OutCirc
// has the same limit on v - 1, so it accepts 0..2.
float InCirc(float v) { return -(std::sqrt(1 - v * v) - 1); }
float OutCirc(float v) {
    float w = v - 1;
    return std::sqrt(1 - w * w);
}
float InOutCirc(float v) {
    float u = 2 * v;
    if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
    float w = u - 2;
    return 0.5f * (std::sqrt(1 - w * w) + 1);
}
// Negative until v passes kBack / (kBack + 1), about 0.63: v = 0.5 gives about -0.088. OutBack
// mirrors it and gives about 1.088 there.
float InBack(float v) { return v * v * ((kBack + 1) * v - kBack); }
float OutBack(float v) {
    float w = v - 1;
    return w * w * ((kBack + 1) * w + kBack) + 1;
}
float InOutBack(float v) {
    float u = 2 * v;
    if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
    float w = u - 2;
    return 0.5f * (w * w * ((kBackInOut + 1) * w + kBackInOut) + 2);
}
float InElastic(float v) {
    // The formula alone would give about -0.0005 at v = 0, so both ends are returned exactly.
    if (v == 0) return 0;
    if (v == 1) return 1;
    float w = v - 1;
    return -(std::exp2(10 * w) * std::sin(ElasticAngle(w)));
}
float OutElastic(float v) {
    if (v == 0) return 0;
    if (v == 1) return 1;
    return std::exp2(-10 * v) * std::sin(ElasticAngle(v)) + 1;
}
float InOutElastic(float v) {
    if (v == 0) return 0;
    float u = 2 * v;
    if (u == 2) return 1;
    // Both halves meet at w = 0, where the sine is -1 and each formula gives 0.5.
    float w = u - 1;
    if (u < 1) return -0.5f * (std::exp2(10 * w) * std::sin(ElasticAngle(w)));
    return 0.5f * std::exp2(-10 * w) * std::sin(ElasticAngle(w)) + 1;
}

}  // namespace

float EaseHelper::Linear(float value) { return Linear(0, 1, value); }
float EaseHelper::Linear(float start, float end, float value) { return Scaled(start, end, Mathf::Clamp01(value)); }

float EaseHelper::Slerp(float value) { return Slerp(0, 1, value); }
float EaseHelper::Slerp(float start, float end, float value) {
    // Treats the values as degrees and takes the shorter way round; a difference of exactly 180
    // goes direct. The result is not wrapped: 350 to 10 travels +20 and ends at 370, while 10 to
    // 350 ends at -10.
    float d = end - start;
    if (d < -180) return (360 - start + end) * value + start;
    if (d > 180) return start - (360 - end + start) * value;
    return d * value + start;
}

float EaseHelper::Spring(float value) { return Spring(0, 1, value); }
float EaseHelper::Spring(float start, float end, float value) {
    // The clamp also protects std::pow below, which gives NaN for a negative base with a
    // fractional exponent.
    float c = Mathf::Clamp01(value);
    // The sine term swings around the plain progress and fades as c nears 1, while the first
    // factor speeds up the start. The curve gives 0 at 0 and 1 at 1 but overshoots between: c =
    // 0.5 gives about 1.05.
    float f = (1 + 1.2f * (1 - c)) * (c + std::sin(c * kPi * (0.2f + 2.5f * Cube(c))) * std::pow(1 - c, 2.2f));
    return Scaled(start, end, f);
}

float EaseHelper::EaseOutBounce(float value) { return EaseOutBounce(0, 1, value); }
float EaseHelper::EaseOutBounce(float start, float end, float value) { return (end - start) * Bounce(value) + start; }
float EaseHelper::EaseInBounce(float value) { return EaseInBounce(0, 1, value); }
float EaseHelper::EaseInBounce(float start, float end, float value) {
    float e = end - start;
    // The out-bounce played backwards and subtracted from the full distance. It runs from 0 to e
    // so that start is added only once: 10 to 20 at 0.25 gives about 10.27.
    return e - EaseOutBounce(0, e, 1 - value) + start;
}
float EaseHelper::EaseInOutBounce(float value) { return EaseInOutBounce(0, 1, value); }
float EaseHelper::EaseInOutBounce(float start, float end, float value) {
    float e = end - start;
    float u = 2 * value;
    // The first half is an in-bounce over half the distance, written out with u as its progress.
    // The second is an out-bounce from the midpoint, which is exactly where value = 0.5 lands.
    if (value < 0.5f) return (e - EaseOutBounce(0, e, 1 - u)) * 0.5f + start;
    return e * 0.5f + EaseOutBounce(0, e, u - 1) * 0.5f + start;
}

// From here to the elastic curves, the bare form returns the fraction itself, which is what a
// range of 0 to 1 would give.
float EaseHelper::EaseInQuad(float value) { return InQuad(value); }
float EaseHelper::EaseInQuad(float start, float end, float value) { return Scaled(start, end, InQuad(value)); }
float EaseHelper::EaseOutQuad(float value) { return OutQuad(value); }
float EaseHelper::EaseOutQuad(float start, float end, float value) { return Scaled(start, end, OutQuad(value)); }
float EaseHelper::EaseInOutQuad(float value) { return InOutQuad(value); }
float EaseHelper::EaseInOutQuad(float start, float end, float value) { return Scaled(start, end, InOutQuad(value)); }
float EaseHelper::EaseInCubic(float value) { return InCubic(value); }
float EaseHelper::EaseInCubic(float start, float end, float value) { return Scaled(start, end, InCubic(value)); }
float EaseHelper::EaseOutCubic(float value) { return OutCubic(value); }
float EaseHelper::EaseOutCubic(float start, float end, float value) { return Scaled(start, end, OutCubic(value)); }
float EaseHelper::EaseInOutCubic(float value) { return InOutCubic(value); }
float EaseHelper::EaseInOutCubic(float start, float end, float value) { return Scaled(start, end, InOutCubic(value)); }
float EaseHelper::EaseInQuart(float value) { return InQuart(value); }
float EaseHelper::EaseInQuart(float start, float end, float value) { return Scaled(start, end, InQuart(value)); }
float EaseHelper::EaseOutQuart(float value) { return OutQuart(value); }
float EaseHelper::EaseOutQuart(float start, float end, float value) { return Scaled(start, end, OutQuart(value)); }
float EaseHelper::EaseInOutQuart(float value) { return InOutQuart(value); }
float EaseHelper::EaseInOutQuart(float start, float end, float value) { return Scaled(start, end, InOutQuart(value)); }
float EaseHelper::EaseInQuint(float value) { return InQuint(value); }
float EaseHelper::EaseInQuint(float start, float end, float value) { return Scaled(start, end, InQuint(value)); }
float EaseHelper::EaseOutQuint(float value) { return OutQuint(value); }
float EaseHelper::EaseOutQuint(float start, float end, float value) { return Scaled(start, end, OutQuint(value)); }
float EaseHelper::EaseInOutQuint(float value) { return InOutQuint(value); }
float EaseHelper::EaseInOutQuint(float start, float end, float value) { return Scaled(start, end, InOutQuint(value)); }
float EaseHelper::EaseInSine(float value) { return InSine(value); }
float EaseHelper::EaseInSine(float start, float end, float value) { return Scaled(start, end, InSine(value)); }
float EaseHelper::EaseOutSine(float value) { return OutSine(value); }
float EaseHelper::EaseOutSine(float start, float end, float value) { return Scaled(start, end, OutSine(value)); }
float EaseHelper::EaseInOutSine(float value) { return InOutSine(value); }
float EaseHelper::EaseInOutSine(float start, float end, float value) { return Scaled(start, end, InOutSine(value)); }
float EaseHelper::EaseInExpo(float value) { return InExpo(value); }
float EaseHelper::EaseInExpo(float start, float end, float value) { return Scaled(start, end, InExpo(value)); }
float EaseHelper::EaseOutExpo(float value) { return OutExpo(value); }
float EaseHelper::EaseOutExpo(float start, float end, float value) { return Scaled(start, end, OutExpo(value)); }
float EaseHelper::EaseInOutExpo(float value) { return InOutExpo(value); }
float EaseHelper::EaseInOutExpo(float start, float end, float value) { return Scaled(start, end, InOutExpo(value)); }
float EaseHelper::EaseInCirc(float value) { return InCirc(value); }
float EaseHelper::EaseInCirc(float start, float end, float value) { return Scaled(start, end, InCirc(value)); }
float EaseHelper::EaseOutCirc(float value) { return OutCirc(value); }
float EaseHelper::EaseOutCirc(float start, float end, float value) { return Scaled(start, end, OutCirc(value)); }
float EaseHelper::EaseInOutCirc(float value) { return InOutCirc(value); }
float EaseHelper::EaseInOutCirc(float start, float end, float value) { return Scaled(start, end, InOutCirc(value)); }
float EaseHelper::EaseInBack(float value) { return InBack(value); }
float EaseHelper::EaseInBack(float start, float end, float value) { return Scaled(start, end, InBack(value)); }
float EaseHelper::EaseOutBack(float value) { return OutBack(value); }
// May pass end before settling on it: 10 to 20 at 0.5 gives about 20.88.
float EaseHelper::EaseOutBack(float start, float end, float value) { return Scaled(start, end, OutBack(value)); }
float EaseHelper::EaseInOutBack(float value) { return InOutBack(value); }
float EaseHelper::EaseInOutBack(float start, float end, float value) { return Scaled(start, end, InOutBack(value)); }
float EaseHelper::EaseInElastic(float value) { return InElastic(value); }
float EaseHelper::EaseInElastic(float start, float end, float value) { return Scaled(start, end, InElastic(value)); }
float EaseHelper::EaseOutElastic(float value) { return OutElastic(value); }
float EaseHelper::EaseOutElastic(float start, float end, float value) { return Scaled(start, end, OutElastic(value)); }
float EaseHelper::EaseInOutElastic(float value) { return InOutElastic(value); }
float EaseHelper::EaseInOutElastic(float start, float end, float value) {
    return Scaled(start, end, InOutElastic(value));
}

// The vector forms ease each axis with the same value, so the point moves along the straight line
// from start to end and only its speed varies.
Vec3 EaseHelper::EaseInSine(Vec3 start, Vec3 end, float value) {
    return {EaseInSine(start.x, end.x, value), EaseInSine(start.y, end.y, value), EaseInSine(start.z, end.z, value)};
}
Vec3 EaseHelper::EaseOutSine(Vec3 start, Vec3 end, float value) {
    return {EaseOutSine(start.x, end.x, value), EaseOutSine(start.y, end.y, value), EaseOutSine(start.z, end.z, value)};
}
Vec3 EaseHelper::EaseOutCirc(Vec3 start, Vec3 end, float value) {
    return {EaseOutCirc(start.x, end.x, value), EaseOutCirc(start.y, end.y, value), EaseOutCirc(start.z, end.z, value)};
}

float EaseHelper::Punch(float amplitude, float value) {
    // Without this test a small remainder, just under a thousandth of the amplitude, would be left
    // at value = 1.
    if (value == 0 || value == 1) return 0;
    // A decaying sine around 0, so the result is an offset rather than a position. Its first swing
    // is the largest: at a quarter period, value = 0.075, it is about 0.59 of the amplitude.
    return amplitude * std::exp2(-10 * value) * std::sin(value * kTwoPi / kPeriod);
}

}  // namespace bloom
