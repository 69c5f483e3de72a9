/*
 * Checks easing functions against known points of their curves. A constant table pairs the
 * one-argument form of a curve with its start/end/value form, and two cases walk it to check the
 * end points and that both forms agree. Curves that miss their ends or rest at zero, such as the
 * Expo family and Punch, stay out of the table and have cases of their own, as do clamping,
 * overshoot and angle wrapping. The cases share nothing but that table, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/toolkit/EaseHelper.h"

using namespace bloom;

namespace {

// One row of the table. The two pointer types differ in their parameters, so each initialiser
// picks the matching overload of the same name; the name is printed when a check fails.
struct Curve {
    const char* name;
    float (*normalised)(float);
    float (*ranged)(float, float, float);
};

// Curves that start at 0 and end at 1 (within float rounding); the function
// pointer types pick the one- and three-argument forms.
const std::vector<Curve> kReachingCurves{
    {"Linear", &EaseHelper::Linear, &EaseHelper::Linear},
    {"Slerp", &EaseHelper::Slerp, &EaseHelper::Slerp},
    {"Spring", &EaseHelper::Spring, &EaseHelper::Spring},
    {"EaseInQuad", &EaseHelper::EaseInQuad, &EaseHelper::EaseInQuad},
    {"EaseOutQuad", &EaseHelper::EaseOutQuad, &EaseHelper::EaseOutQuad},
    {"EaseInOutQuad", &EaseHelper::EaseInOutQuad, &EaseHelper::EaseInOutQuad},
    {"EaseInCubic", &EaseHelper::EaseInCubic, &EaseHelper::EaseInCubic},
    {"EaseOutCubic", &EaseHelper::EaseOutCubic, &EaseHelper::EaseOutCubic},
    {"EaseInOutCubic", &EaseHelper::EaseInOutCubic, &EaseHelper::EaseInOutCubic},
    {"EaseInQuart", &EaseHelper::EaseInQuart, &EaseHelper::EaseInQuart},
    {"EaseOutQuart", &EaseHelper::EaseOutQuart, &EaseHelper::EaseOutQuart},
    {"EaseInOutQuart", &EaseHelper::EaseInOutQuart, &EaseHelper::EaseInOutQuart},
    {"EaseInQuint", &EaseHelper::EaseInQuint, &EaseHelper::EaseInQuint},
    {"EaseOutQuint", &EaseHelper::EaseOutQuint, &EaseHelper::EaseOutQuint},
    {"EaseInOutQuint", &EaseHelper::EaseInOutQuint, &EaseHelper::EaseInOutQuint},
    {"EaseInSine", &EaseHelper::EaseInSine, &EaseHelper::EaseInSine},
    {"EaseOutSine", &EaseHelper::EaseOutSine, &EaseHelper::EaseOutSine},
    {"EaseInOutSine", &EaseHelper::EaseInOutSine, &EaseHelper::EaseInOutSine},
    {"EaseInCirc", &EaseHelper::EaseInCirc, &EaseHelper::EaseInCirc},
    {"EaseOutCirc", &EaseHelper::EaseOutCirc, &EaseHelper::EaseOutCirc},
    {"EaseInOutCirc", &EaseHelper::EaseInOutCirc, &EaseHelper::EaseInOutCirc},
    {"EaseInBounce", &EaseHelper::EaseInBounce, &EaseHelper::EaseInBounce},
    {"EaseOutBounce", &EaseHelper::EaseOutBounce, &EaseHelper::EaseOutBounce},
    {"EaseInOutBounce", &EaseHelper::EaseInOutBounce, &EaseHelper::EaseInOutBounce},
    {"EaseInBack", &EaseHelper::EaseInBack, &EaseHelper::EaseInBack},
    {"EaseOutBack", &EaseHelper::EaseOutBack, &EaseHelper::EaseOutBack},
    {"EaseInOutBack", &EaseHelper::EaseInOutBack, &EaseHelper::EaseInOutBack},
    {"EaseInElastic", &EaseHelper::EaseInElastic, &EaseHelper::EaseInElastic},
    {"EaseOutElastic", &EaseHelper::EaseOutElastic, &EaseHelper::EaseOutElastic},
    {"EaseInOutElastic", &EaseHelper::EaseInOutElastic, &EaseHelper::EaseInOutElastic},
};

}  // namespace

TEST(EaseHelper, CurvesRunFromStartToEnd) {
    for (const Curve& c : kReachingCurves) {
        EXPECT_NEAR(c.normalised(0), 0, 1e-6f) << c.name;
        EXPECT_NEAR(c.normalised(1), 1, 1e-6f) << c.name;
        // The range starts at 3 rather than 0, so a form that scales by the span but forgets to
        // add the start is caught.
        EXPECT_NEAR(c.ranged(3, 7, 0), 3, 1e-5f) << c.name;
        EXPECT_NEAR(c.ranged(3, 7, 1), 7, 1e-5f) << c.name;
    }
}

TEST(EaseHelper, RangedFormScalesTheNormalisedCurve) {
    for (const Curve& c : kReachingCurves) {
        // The samples include values outside 0 to 1, where both forms must clamp or extrapolate
        // alike, and 0.5, where the in-out curves change halves.
        for (float v : {-0.3f, 0.2f, 0.45f, 0.5f, 0.8f, 1.4f}) {
            float f = c.normalised(v);
            // Circle curves have no real value for some inputs outside 0 to 1, and a NaN would
            // fail the comparison below whatever the other form returned.
            if (std::isnan(f)) continue;
            // The range -2 to 6 spans 8, so a curve value of 0.25 must give -2 + 2 = 0. The span
            // is also well under 180, which keeps Slerp from going round the other way.
            EXPECT_NEAR(c.ranged(-2, 6, v), -2 + 8 * f, 1e-4f) << c.name << " at " << v;
        }
    }
}

TEST(EaseHelper, ExpoCurvesStopShortOfTheirEnds) {
    // The in curve starts at 2^-10 = 1/1024 and the out curve ends the same distance below 1; the
    // in-out form halves that miss to 1/2048. These are exact binary fractions, so plain equality
    // holds.
    EXPECT_EQ(EaseHelper::EaseInExpo(0), 0.0009765625f);  // 2^-10
    EXPECT_EQ(EaseHelper::EaseOutExpo(1), 0.9990234375f);
    EXPECT_EQ(EaseHelper::EaseInOutExpo(0), 0.00048828125f);
    EXPECT_EQ(EaseHelper::EaseInOutExpo(1), 0.99951171875f);
}

TEST(EaseHelper, ElasticEndsAreExact) {
    using Ranged = float (*)(float, float, float);
    // Naming the pointer type in each element selects the three-argument overload, which the bare
    // function name would leave ambiguous.
    for (Ranged ranged : {Ranged{&EaseHelper::EaseInElastic}, Ranged{&EaseHelper::EaseOutElastic},
                          Ranged{&EaseHelper::EaseInOutElastic}}) {
        EXPECT_EQ(ranged(0, 1, 0), 0.0f);
        EXPECT_EQ(ranged(0, 1, 1), 1.0f);
        EXPECT_EQ(ranged(0.3f, 0.9f, 0), 0.3f);
        // Written as span plus start because that sum may round differently from the literal 0.9f,
        // and the comparison is exact.
        EXPECT_EQ(ranged(0.3f, 0.9f, 1), (0.9f - 0.3f) + 0.3f);
    }
}

TEST(EaseHelper, OnlyLinearAndSpringClamp) {
    EXPECT_EQ(EaseHelper::Linear(1.5f), 1.0f);
    EXPECT_EQ(EaseHelper::Linear(-0.5f), 0.0f);
    EXPECT_EQ(EaseHelper::Spring(2.0f), 1.0f);
    // Unclamped, 1.5 is simply squared to 2.25.
    EXPECT_EQ(EaseHelper::EaseInQuad(1.5f), 2.25f);
    // Past the end of the quarter circle the root is taken of 1 - 1.5 * 1.5 = -1.25, which gives
    // NaN; -0.5 does the same to the out form.
    EXPECT_TRUE(std::isnan(EaseHelper::EaseInCirc(1.5f)));
    EXPECT_TRUE(std::isnan(EaseHelper::EaseOutCirc(-0.5f)));
}

TEST(EaseHelper, OvershootingCurvesLeaveTheRange) {
    // The minimum starts at 1 and the maxima at 0, so samples inside the curves replace them.
    float inBackMin = 1, outBackMax = 0, springMax = 0;
    for (int i = 0; i <= 1000; ++i) {
        float v = float(i) / 1000;
        inBackMin = std::min(inBackMin, EaseHelper::EaseInBack(v));
        outBackMax = std::max(outBackMax, EaseHelper::EaseOutBack(v));
        springMax = std::max(springMax, EaseHelper::Spring(v));
    }
    // The true extreme can fall between two samples 0.001 apart, which the 2e-3 tolerance absorbs.
    EXPECT_NEAR(inBackMin, -0.1f, 2e-3f);
    EXPECT_NEAR(outBackMax, 1.1f, 2e-3f);
    EXPECT_GT(springMax, 1.0f);
}

TEST(EaseHelper, BounceMeetsItsMiddle) {
    EXPECT_EQ(EaseHelper::EaseOutBounce(1), 1.0f);
    EXPECT_EQ(EaseHelper::EaseOutBounce(0), 0.0f);
    // The in and out halves must join here at 0.5 without a step.
    EXPECT_NEAR(EaseHelper::EaseInOutBounce(0.5f), 0.5f, 1e-6f);
    // The first arc lands on 1 at 1 / 2.75; the next bounce peaks at 0.75.
    EXPECT_NEAR(EaseHelper::EaseOutBounce(1 / 2.75f), 1, 1e-5f);
    EXPECT_NEAR(EaseHelper::EaseOutBounce(1.5f / 2.75f), 0.75f, 1e-5f);
}

TEST(EaseHelper, SlerpGoesTheShortWayRound) {
    struct Case {
        float start, end, value, result;
    };
    // Angles in degrees, not wrapped afterwards: 350 to 10 climbs 20, so half way is 360, while 10
    // to 350 drops 20 and gives 0. From 90 to -135 the direct way is 225 down, so it goes 135 up
    // and ends on 225.
    for (const Case& c : std::vector<Case>{
             {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 180, 0.5f, 90}, {0, 90, 0.5f, 45}, {90, -135, 1, 225}}) {
        EXPECT_NEAR(EaseHelper::Slerp(c.start, c.end, c.value), c.result, 1e-4f) << c.start << "->" << c.end;
    }
}

TEST(EaseHelper, PunchDecaysAndRestsAtItsEnds) {
    EXPECT_EQ(EaseHelper::Punch(5, 0), 0.0f);
    // An exact 0 at the end, not merely a small remainder of the oscillation.
    EXPECT_EQ(EaseHelper::Punch(5, 1), 0.0f);
    // A quarter of a 0.3 period is 0.075, where the sine is 1, leaving just the decay: 2 *
    // 2^-0.75, about 1.19.
    EXPECT_NEAR(EaseHelper::Punch(2, 0.075f), 2 * std::exp2(-0.75f), 1e-5f);
    // 0.825 lies two and a half periods later, at a trough, so magnitudes are compared rather than
    // signed values.
    EXPECT_LT(std::fabs(EaseHelper::Punch(2, 0.825f)), std::fabs(EaseHelper::Punch(2, 0.075f)));
}

TEST(EaseHelper, VectorFormsEaseEachComponent) {
    // Each component has its own start and span, so mixing up components changes the result.
    Vec3 from{0, 10, -4}, to{2, 20, 4};
    Vec3 r = EaseHelper::EaseOutCirc(from, to, 0.3f);
    EXPECT_FLOAT_EQ(r.y, EaseHelper::EaseOutCirc(10, 20, 0.3f));
    EXPECT_FLOAT_EQ(r.z, EaseHelper::EaseOutCirc(-4, 4, 0.3f));
    EXPECT_FLOAT_EQ(EaseHelper::EaseInSine(from, to, 0.6f).x, EaseHelper::EaseInSine(0, 2, 0.6f));
    EXPECT_FLOAT_EQ(EaseHelper::EaseOutSine(from, to, 0.6f).y, EaseHelper::EaseOutSine(10, 20, 0.6f));
}
