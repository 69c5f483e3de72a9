/*
 * Checks vector and transform helpers against hand-worked geometry: component replacement, angles,
 * distances to lines, rounding, curves and turning towards a target. Pure vector cases use
 * literals, while cases that need a Transform place objects in a Runtime of their own. Angles are
 * in degrees and yaw turns +z towards +x. The look-at case depends on the global frame time, which
 * it sets before the calls and puts back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Runtime.h"
#include "game/toolkit/TransformExtentions.h"
#include "game/toolkit/VectorExtentions.h"

using namespace bloom;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The transform belongs to the scene of rt, so the reference is good only while that Runtime
// lives. Callers hold several at once and tell them apart by reference, since all of them are
// named "point".
Transform& Placed(Runtime& rt, Vec3 position) {
    Transform& t = rt.scene().CreateObject("point").transform();
    t.SetPosition(position);
    return t;
}

}  // namespace

TEST(VectorExtentions, WithReplacesOneComponent) {
    Runtime rt;
    Vec3 v{1, 5, 7};
    const Transform& high = Placed(rt, {-3, 9, 4});
    EXPECT_EQ(VectorExtentions::WithX(v, 2), (Vec3{2, 5, 7}));
    // Given a whole vector, the helper takes just the matching component from it.
    EXPECT_EQ(VectorExtentions::WithZ(v, Vec3{8, 8, 8}), (Vec3{1, 5, 8}));
    // Only the height of the object is taken.
    EXPECT_EQ(VectorExtentions::WithY(v, high), (Vec3{1, 9, 7}));
    // An empty optional leaves x as it was, and the omitted z is left alone too.
    EXPECT_EQ(VectorExtentions::With(v, std::nullopt, 0.5f), (Vec3{1, 0.5f, 7}));
}

TEST(VectorExtentions, ToAngleCoversMinus90To270) {
    struct Case {
        Vec2 v;
        float degrees;
    };
    // Angles below the x axis do not read evenly: straight down is 270, but one step to the right
    // gives -45. The zero vector has no direction and reads as 180.
    for (const Case& c : std::vector<Case>{{{1, 0}, 0},
                                           {{0, 1}, 90},
                                           {{-1, 0}, 180},
                                           {{0, -1}, 270},
                                           {{1, -1}, -45},
                                           {{0, 0}, 180},
                                           {{-2, 2}, 135}}) {
        EXPECT_NEAR(VectorExtentions::ToAngle(c.v), c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
    }
    // Not wrapped: a quarter turn clockwise reads as 270.
    EXPECT_NEAR(VectorExtentions::AngleTo({1, 0}, {0, -1}), 270, 1e-3f);
}

// The turn is counter-clockwise. The tolerance is needed because the cosine of 90 degrees is not
// exactly 0 in floating point.
TEST(VectorExtentions, RotateTurnsXTowardsY) {
    Vec2 r = VectorExtentions::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
}

TEST(VectorExtentions, LineDistanceUsesDirectionUnscaled) {
    // The line runs along z through the origin, so the point is 3 away. Doubling the direction
    // doubles the answer to 6; callers of this overload must pass a unit vector to get a true
    // distance, while the Ray overload gives 3 either way.
    Vec3 point{0, 3, 5};
    EXPECT_NEAR(VectorExtentions::DistanceToLine(point, {}, {0, 0, 1}), 3, 1e-5f);
    EXPECT_NEAR(VectorExtentions::DistanceToLine(point, {}, {0, 0, 2}), 6, 1e-5f);
    EXPECT_NEAR(VectorExtentions::DistanceToLine(point, Ray({}, {0, 0, 2})), 3, 1e-5f);
    // Here the length of the direction cancels out: the offset (-1, 3, 5) dotted with (0, 0, 2) is
    // 10, divided by the squared length 4 is 2.5, and 2.5 * 2 puts z at 5. A zero direction gives
    // back the line's own point.
    ExpectNear(VectorExtentions::NearestPointOnLine(point, {1, 0, 0}, {0, 0, 2}), {1, 0, 5});
    EXPECT_EQ(VectorExtentions::NearestPointOnLine(point, {1, 0, 0}, {}), (Vec3{1, 0, 0}));
}

TEST(VectorExtentions, ToIntRoundsHalvesToEvenOrFloors) {
    Vec3 v{2.5f, -1.5f, 0.7f};
    // 2.5 goes to 2 and not 3, which tells rounding to even from rounding away from zero. Flooring
    // gives the same x and y, so z is what separates the two modes.
    EXPECT_EQ(VectorExtentions::ToInt(v, true), (Vec3Int{2, -2, 1}));
    EXPECT_EQ(VectorExtentions::ToInt(v, false), (Vec3Int{2, -2, 0}));
}

TEST(TransformExtentions, MiddlePositionExtrapolatesBeyondTarget) {
    Runtime rt;
    const Transform& from = Placed(rt, {0, 0, 0});
    const Transform& to = Placed(rt, {2, 0, 4});
    ExpectNear(TransformExtentions::GetMiddlePosition(from, to, 0.5f), {1, 0, 2});
    // The fraction is not clamped: 2 doubles the offset past the target, and -1 below steps the
    // same distance behind the start.
    ExpectNear(TransformExtentions::GetMiddlePosition(from, to, 2), {4, 0, 8});
    ExpectNear(TransformExtentions::GetMiddlePosition(from, Vec3{0, 10, 0}, -1), {0, -10, 0});
}

TEST(TransformExtentions, QuadraticPointBlendsStartControlAndEnd) {
    Vec3 s{0, 0, 0}, a{4, 8, 0}, e{8, 0, 4};
    EXPECT_EQ(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 0), s);
    ExpectNear(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 1), e);
    // The weights at one half are 0.25, 0.5 and 0.25, which puts the point at (4, 4, 1).
    ExpectNear(TransformExtentions::GetQuadraticMiddlePoint(s, a, e, 0.5f), s * 0.25f + a * 0.5f + e * 0.25f);
    // The cubic curve ends on its last point and starts on its first.
    ExpectNear(TransformExtentions::GetCubicMiddlePoint(s, a, e, {1, 1, 1}, 1), {1, 1, 1});
    EXPECT_EQ(TransformExtentions::GetCubicMiddlePoint(s, a, e, {1, 1, 1}, 0), s);
}

TEST(TransformExtentions, QuadraticPathLeavesOutStartAndEndsOnEnd) {
    Runtime rt;
    const Transform& start = Placed(rt, {0, 0, 0});
    Vec3 a{0, 4, 4}, e{0, 0, 8};
    // Zero points is a valid request for an empty path, unlike the negative count at the end,
    // which throws.
    EXPECT_TRUE(TransformExtentions::GetQuadraticPath(start, a, e, 0).empty());
    std::vector<Vec3> one = TransformExtentions::GetQuadraticPath(start, a, e, 1);
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0], e);
    std::vector<Vec3> four = TransformExtentions::GetQuadraticPath(Vec3{}, a, e, 4);
    ASSERT_EQ(four.size(), 4u);
    // Point i sits at (i + 1) / 4, so the fractions are 0.25, 0.5, 0.75 and 1: the start is left
    // out and the last point is the end.
    for (int i = 0; i < 4; ++i)
        ExpectNear(four[size_t(i)], TransformExtentions::GetQuadraticMiddlePoint(Vec3{}, a, e, 0.25f * float(i + 1)));
    EXPECT_THROW(TransformExtentions::GetQuadraticPath(Vec3{}, a, e, -1), std::invalid_argument);
}

TEST(TransformExtentions, PointsAroundSpreadEvenlyFromLocalForward) {
    Runtime rt;
    Transform& centre = Placed(rt, {10, 0, 0});
    centre.SetEulerAngles({0, 90, 0});  // facing world +x
    // The first point lies straight ahead at +x; each further quarter turn about up goes on to -z,
    // -x and +z.
    std::vector<Vec3> expected{{12, 0, 0}, {10, 0, -2}, {8, 0, 0}, {10, 0, 2}};
    for (int j = 0; j < 4; ++j)
        ExpectNear(TransformExtentions::GetPointAround(centre, centre.up(), 360.0f / 4 * float(j), 2, true),
                   expected[size_t(j)]);
    // World forward instead of the object's; a zero axis means no turn.
    ExpectNear(TransformExtentions::GetPointAround(centre, {}, 90, 2, false), {10, 0, 2});
}

TEST(TransformExtentions, MiddleOfNoPointsIsNotANumber) {
    Runtime rt;
    std::vector<Transform*> points{&Placed(rt, {0, 0, 0}), &Placed(rt, {2, 4, 6})};
    ExpectNear(TransformExtentions::GetMiddlePointOfArray(points), {1, 2, 3});
    // Averaging an empty list divides a zero sum by a zero count, so callers must check for an
    // empty list themselves.
    Vec3 none = TransformExtentions::GetMiddlePointOfArray({});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

TEST(TransformExtentions, SlowLookAtTurnsByFrameTimeTimesSpeed) {
    Runtime rt;
    Transform& t = Placed(rt, {0, 0, 0});
    // Frame time is shared by the whole process, so it is restored at the end. The checks between
    // are EXPECT, which carry on after a failure; an ASSERT there would return early and skip the
    // restore.
    float saved = Time::Now().deltaTime;
    Time::Now().deltaTime = 0.1f;
    // The fraction turned is 0.1 * 5 = 0.5 of the 90 degrees between +z and +x. With speed 100 it
    // would be 10, which is limited to the full turn.
    TransformExtentions::SlowLookAt(t, Vec3{10, 0, 0}, 5);  // half way: 45 degrees
    EXPECT_NEAR(t.eulerAngles().y, 45, 1e-2f);
    TransformExtentions::SlowLookAt(t, Vec3{10, 0, 0}, 100);  // fraction clamped to 1
    EXPECT_NEAR(t.eulerAngles().y, 90, 1e-2f);
    Time::Now().deltaTime = saved;
}
