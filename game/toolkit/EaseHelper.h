// Easing curves for animating a value over normalised time (0 at the start of the
// animation, 1 at its end), all in single-precision float.
//
// Every curve C has two forms: C(value) is the normalised curve f, exactly
// C(0, 1, value); C(start, end, value) is start + (end − start) × f(value). Only
// Linear and Spring clamp `value` to 0..1; the others evaluate their formula for any
// value. The back, elastic and spring curves leave 0..1 between the ends; the expo
// curves do not reach 0 and 1 exactly (EaseInExpo(0) is 2^−10); the elastic curves
// return exactly their ends. Slerp and the bounce curves have their own
// three-argument forms, noted below.
#pragma once
#include "engine/core/Vec3.h"

namespace bloom {

struct EaseHelper {
    // Linear: value clamped to 0..1.
    static float Linear(float value);
    static float Linear(float start, float end, float value);
    // Angles in degrees the short way round: Slerp(350, 10, 0.5) is 360. The result
    // is not wrapped into 0..360; a difference of exactly 180 is not wrapped either.
    static float Slerp(float value);
    static float Slerp(float start, float end, float value);
    // Overshoots above 1 and settles back; value clamped to 0..1.
    static float Spring(float value);
    static float Spring(float start, float end, float value);

    // Quad: in, out and in-out.
    static float EaseInQuad(float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float value);
    static float EaseInOutQuad(float start, float end, float value);

    // Cubic: in, out and in-out.
    static float EaseInCubic(float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float value);
    static float EaseInOutCubic(float start, float end, float value);

    // Quart: in, out and in-out.
    static float EaseInQuart(float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float value);
    static float EaseInOutQuart(float start, float end, float value);

    // Quint: in, out and in-out.
    static float EaseInQuint(float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float value);
    static float EaseInOutQuint(float start, float end, float value);

    // Sine: in, out and in-out.
    static float EaseInSine(float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float value);
    static float EaseInOutSine(float start, float end, float value);

    // Expo: in, out and in-out.
    static float EaseInExpo(float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float value);
    static float EaseInOutExpo(float start, float end, float value);

    // Circ: in, out and in-out.
    static float EaseInCirc(float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float value);
    static float EaseInOutCirc(float start, float end, float value);

    // Bounce: out bounces at the end, in bounces at the start. The three-argument
    // in forms are built from the out form: e − EaseOutBounce(0, e, 1 − value) + start.
    static float EaseInBounce(float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float value);
    static float EaseInOutBounce(float start, float end, float value);

    // Back: in, out and in-out.
    static float EaseInBack(float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float value);
    static float EaseInOutBack(float start, float end, float value);

    // Elastic: in, out and in-out.
    static float EaseInElastic(float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float value);
    static float EaseInOutElastic(float start, float end, float value);

    // The three-argument form applied to each component.
    static Vec3 EaseInSine(Vec3 start, Vec3 end, float value);
    static Vec3 EaseOutSine(Vec3 start, Vec3 end, float value);
    static Vec3 EaseOutCirc(Vec3 start, Vec3 end, float value);

    // Decaying shake: amplitude × 2^(−10 × value) × sin(value × 2π / 0.3), and 0 at
    // exactly 0 and 1.
    static float Punch(float amplitude, float value);
};

}  // namespace bloom
