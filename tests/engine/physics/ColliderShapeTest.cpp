#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SphereCollider.h"

using namespace bloom;

TEST(ColliderShape, OverlapIsExactForTurnedBoxesAndSpheres) {
    const Vec3 half{0.5f, 0.5f, 0.5f};
    const ColliderShape unit = ColliderShape::Box({0, 0, 0}, Quat::Identity(), half);
    // A unit box turned 45 degrees about up: a diamond seen from above.
    auto diamond = [&](Vec3 at) { return ColliderShape::Box(at, Quat::Euler(0, 45, 0), half); };
    // Two unit boxes whose edges cross: one turned about right (a top edge along
    // x at y = 0.707), one turned about forward (a bottom edge along z), only the
    // cross of those edges can part them. The pair is turned as a whole so that
    // the parting direction is no world axis.
    const Quat tilt = Quat::Euler(30, 40, 10);
    const ColliderShape ridge = ColliderShape::Box({0, 0, 0}, tilt * Quat::Euler(45, 0, 0), half);
    auto keel = [&](float y) { return ColliderShape::Box(tilt * Vec3{0, y, 0}, tilt * Quat::Euler(0, 0, 45), half); };
    struct Case {
        const char* what;
        ColliderShape a, b;
        bool overlaps;
    };
    // Every "false" case has overlapping bounds, so only the exact test tells.
    const Case cases[] = {
        {"diamond reaching the side", unit, diamond({1.2f, 0, 0}), true},
        {"diamond off the corner", unit, diamond({1.05f, 0, 1.05f}), false},
        {"faces touching", unit, ColliderShape::Box({1, 0, 0}, Quat::Identity(), half), true},
        {"crossed edges touching", ridge, keel(1.35f), true},
        {"crossed edges apart", ridge, keel(1.5f), false},
        {"sphere off the corner", unit, ColliderShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        {"sphere at the face", unit, ColliderShape::Sphere({0.95f, 0.2f, 0}, 0.5f), true},
        {"sphere inside", unit, ColliderShape::Sphere({0.1f, 0, 0}, 0.1f), true},
        {"sphere off the diamond's face", diamond({0, 0, 0}), ColliderShape::Sphere({0.6f, 0, 0.6f}, 0.3f), false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.a.bounds().Intersects(c.b.bounds())) << c.what;
        EXPECT_EQ(ColliderShape::Overlap(c.a, c.b), c.overlaps) << c.what;
        EXPECT_EQ(ColliderShape::Overlap(c.b, c.a), c.overlaps) << c.what << " (swapped)";
    }
    EXPECT_TRUE(ColliderShape::Overlap(ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({0, 2, 0}, 1)));
    EXPECT_FALSE(ColliderShape::Overlap(ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({0, 2.01f, 0}, 1)));
}

TEST(BoxCollider, FollowsTheObjectsRotationAndScaleInTheContactPass) {
    struct Hits : Behaviour {
        int enters = 0;
        std::string_view TypeName() const override { return "Hits"; }
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    Runtime rt;
    // A bar 1 wide and 8 long along its own x, with a ball 3 ahead on z.
    GameObject& bar = rt.scene().CreateObject("bar");
    bar.AddComponent<BoxCollider>().SetSize({8, 1, 1});
    bar.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& ball = rt.scene().CreateObject("ball");
    ball.transform().SetPosition({0, 0, 3});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    Hits& hits = ball.AddComponent<Hits>();

    rt.physics().Step();
    EXPECT_EQ(hits.enters, 0);
    bar.transform().SetEulerAngles({0, 90, 0});  // now it lies along z
    rt.physics().Step();
    EXPECT_EQ(hits.enters, 1);
    EXPECT_NEAR(bar.GetComponent<BoxCollider>()->bounds().max.z, 4, 1e-4);

    // Shrunk through its parent the bar ends at z = 2 and lets the ball go.
    GameObject& holder = rt.scene().CreateObject("holder");
    holder.transform().SetLocalScale({0.5f, 1, 1});
    bar.transform().SetParent(&holder.transform(), false);
    rt.physics().Step();
    EXPECT_FALSE(rt.physics().InContact(*bar.GetComponent<Collider>(), *ball.GetComponent<Collider>()));
}

namespace {

// The same shape with its shortcut turned off: the exact tests then project
// onto its axes as they would for any turned box.
ColliderShape AsTurned(ColliderShape s) {
    s.aligned = false;
    return s;
}

// The answer of the general test, against which the shortcuts are held.
bool GeneralOverlap(const ColliderShape& a, const ColliderShape& b) {
    return ColliderShape::Overlap(AsTurned(a), AsTurned(b));
}

}  // namespace

TEST(ColliderShape, BoxesAlongTheWorldAxesAnswerAsTheGeneralTestAtTheirEdges) {
    const Quat none = Quat::Identity();
    auto box = [&](Vec3 at, Vec3 half) { return ColliderShape::Box(at, none, half); };
    EXPECT_TRUE(box({}, {1, 1, 1}).aligned);
    EXPECT_FALSE(ColliderShape::Box({}, Quat::Euler(0, 0.001f, 0), {1, 1, 1}).aligned);
    const float inf = std::numeric_limits<float>::infinity();
    const float next = std::nextafter(2.0f, 3.0f);
    struct Case {
        const char* what;
        ColliderShape a, b;
    };
    const Case cases[] = {
        {"faces touching", box({}, {1, 1, 1}), box({2, 0, 0}, {1, 1, 1})},
        {"one step past touching", box({}, {1, 1, 1}), box({next, 0, 0}, {1, 1, 1})},
        // The general test lets near-parallel faces a millionth of the sizes closer.
        {"inside the allowance", box({}, {1, 1, 1}), box({2.0000015f, 0, 0}, {1, 1, 1})},
        {"past the allowance", box({}, {1, 1, 1}), box({2.00001f, 0, 0}, {1, 1, 1})},
        {"allowance of a long neighbour", box({}, {0.1f, 0.1f, 0.1f}), box({0.2001f, 0, 0}, {0.1f, 1000, 1000})},
        {"edges touching", box({}, {1, 1, 1}), box({2, 2, 2}, {1, 1, 1})},
        {"far from the origin", box({1e5f, 0, -1e5f}, {0.3f, 0.3f, 0.3f}), box({1e5f + 0.6f, 0, -1e5f}, {0.3f, 0.3f, 0.3f})},
        {"flat box", box({}, {1, 0, 1}), box({0, 1, 0}, {1, 1, 1})},
        {"one inside the other", box({}, {5, 5, 5}), box({1, 1, 1}, {0.1f, 0.1f, 0.1f})},
        {"apart on z only", box({}, {1, 1, 1}), box({0, 0, 3}, {1, 1, 1})},
        {"at infinity", box({}, {1, 1, 1}), box({inf, 0, 0}, {1, 1, 1})},
        {"not a number", box({}, {1, 1, 1}), box({std::nanf(""), 0, 0}, {1, 1, 1})},
        {"infinite size", box({}, {inf, 1, 1}), box({5, 0, 0}, {1, 1, 1})},
        {"turned neighbour touching", box({}, {1, 1, 1}),
         ColliderShape::Box({1 + std::sqrt(2.0f), 0, 0}, Quat::Euler(0, 45, 0), {1, 1, 1})},
        {"sphere touching a face", box({}, {1, 1, 1}), ColliderShape::Sphere({1.5f, 0, 0}, 0.5f)},
        {"sphere one step off a face", box({}, {1, 1, 1}), ColliderShape::Sphere({std::nextafter(1.5f, 2.0f), 0, 0}, 0.5f)},
        {"sphere at infinity", box({}, {1, 1, 1}), ColliderShape::Sphere({0, -inf, 0}, 0.5f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColliderShape::Overlap(c.a, c.b), GeneralOverlap(c.a, c.b)) << c.what;
        EXPECT_EQ(ColliderShape::Overlap(c.b, c.a), GeneralOverlap(c.b, c.a)) << c.what << " (swapped)";
    }
    // What the table stands on.
    EXPECT_TRUE(ColliderShape::Overlap(cases[0].a, cases[0].b));
    EXPECT_TRUE(ColliderShape::Overlap(cases[2].a, cases[2].b));
    EXPECT_FALSE(ColliderShape::Overlap(cases[3].a, cases[3].b));
    EXPECT_FALSE(ColliderShape::Overlap(cases[9].a, cases[9].b));
}

TEST(ColliderShape, BoxesAlongTheWorldAxesAnswerAsTheGeneralTestForRandomNearTouches) {
    // Offsets within a few steps of the float of touching on each axis, where
    // the last bits of every sum decide; sizes from flat to a thousand times
    // their neighbour's, so that every one of the fifteen axes gets to decide.
    std::mt19937 rnd(16);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rnd); };
    auto size = [&] {
        switch (rnd() % 4) {
            case 0: return 0.0f;
            case 1: return uniform(0, 0.01f);
            case 2: return uniform(100, 1000);
            default: return uniform(0, 2);
        }
    };
    auto turn = [&] {
        switch (rnd() % 3) {
            case 0: return Quat::Identity();
            case 1: return Quat::Euler(0, uniform(-90, 90), 0);
            default: return Quat::Euler(uniform(-90, 90), uniform(-90, 90), uniform(-90, 90));
        }
    };
    int overlaps = 0, apart = 0, inAllowance = 0, aligned = 0;
    for (int n = 0; n < 200000; ++n) {
        const Vec3 ha{size(), size(), size()}, hb{size(), size(), size()};
        const Vec3 at{uniform(-1000, 1000), uniform(-1000, 1000), uniform(-1000, 1000)};
        Vec3 d;
        for (int k = 0; k < 3; ++k) {
            float touch = ha[k] + hb[k];
            for (int step = int(rnd() % 64) - 32; step > 0; --step) touch = std::nextafter(touch, INFINITY);
            for (int step = int(rnd() % 64) - 32; step < 0; ++step) touch = std::nextafter(touch, 0.0f);
            d[k] = rnd() % 4 == 0 ? uniform(-touch, touch) : (rnd() % 2 ? touch : -touch);
        }
        const ColliderShape a = ColliderShape::Box(at, turn(), ha);
        const ColliderShape b = rnd() % 4 == 0 ? ColliderShape::Sphere(at + d, size())
                                               : ColliderShape::Box(at + d, turn(), hb);
        const bool general = GeneralOverlap(a, b);
        ASSERT_EQ(ColliderShape::Overlap(a, b), general) << "case " << n;
        ASSERT_EQ(ColliderShape::Overlap(b, a), GeneralOverlap(b, a)) << "case " << n << " (swapped)";
        (general ? overlaps : apart) += 1;
        if (a.aligned && b.aligned && b.kind == ColliderShape::Kind::Box) {
            ++aligned;
            const Bounds ba = a.bounds(), bb = b.bounds();
            const bool intervals = ba.min.x <= bb.max.x && bb.min.x <= ba.max.x && ba.min.y <= bb.max.y &&
                                   bb.min.y <= ba.max.y && ba.min.z <= bb.max.z && bb.min.z <= ba.max.z;
            inAllowance += int(general && !intervals);
        }
    }
    // Both answers are common, and the allowance for parallel faces is reached.
    EXPECT_GT(overlaps, 10000);
    EXPECT_GT(apart, 10000);
    EXPECT_GT(aligned, 5000);
    EXPECT_GT(inAllowance, 50);
}
