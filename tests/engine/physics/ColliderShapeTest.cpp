#include <gtest/gtest.h>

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
