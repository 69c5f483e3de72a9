/*
 * Checks the easing curves as functions from time to progress: all of them for their end points
 * and for finding each curve again by its name, and a selection for exact values along the way.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace bloom;

TEST(EaseCurve, EveryCurveRunsContinuouslyFromZeroToOneAndKnowsItsName) {
    // Relies on the enum values having no gaps; a curve added after InOutBounce would not be
    // visited.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        const std::string_view name = EaseName(e);
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(EaseFromName(name), e);
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // No jump at either end: a tween must not snap on its first or last frame.
        EXPECT_NEAR(Evaluate(e, 0.0001f), 0.0f, 0.02f);
        // The margin leaves room for curves that are steep at an end: OutCirc at 0.0001 is already
        // at 0.0141.
        EXPECT_NEAR(Evaluate(e, 0.9999f), 1.0f, 0.02f);
        // In-out curves pass the middle at half.
        if (name.starts_with("InOut")) {
            EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
        }
    }
}

TEST(EaseCurve, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // In and Out curves mirror each other: InBounce gives 1 - 0.765625 = 0.234375. The Back curves
    // pass outside 0..1, so only time may be clamped, not the result.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Time outside 0..1 is clamped.
    EXPECT_EQ(Evaluate(Ease::OutBack, 1.5f), 1.0f);
    // Squaring -2 without the clamp would give 4.
    EXPECT_EQ(Evaluate(Ease::InQuad, -2.0f), 0.0f);
}

// A name has to match in full and in case; a longer name that begins with a known one finds
// nothing.
TEST(EaseCurve, UnknownNamesAreNone) {
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    EXPECT_FALSE(EaseFromName("outquad"));
    EXPECT_FALSE(EaseFromName(""));
    EXPECT_FALSE(EaseFromName("OutQuadratic"));
}
