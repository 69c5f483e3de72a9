/*
 * Checks pooled flowers: how they change animation state, how trigger volumes bring them out and
 * collect them, how a circle of objects is laid out and how the space key flips a bloom flag.
 * FlowerPool makes a ring of flowers and runs one frame so that they exist. A test then draws a
 * flower itself, calls a trigger handler by hand, or steps frames so that the contact pass calls
 * it. Outcomes are read from the flowers by ring index, from the woman's count and from a log of
 * object and trigger names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "game/field/FlowerBloom.h"
#include "game/field/FlowerCircle.h"
#include "game/field/FlowerCollector.h"
#include "game/field/FlowerTrigger.h"

using namespace bloom;
using namespace bloom::test;

namespace {

constexpr float kFrame = 1.0f / 60;
using Log = std::vector<std::string>;

// A flower pool of `size`, made, its flowers named flower0, flower1, … in ring order.
PoolManager& FlowerPool(Runtime& rt, int size) {
    PoolManager& pm = MakePools(rt, {{&FlowerPrefab(), size}});
    // The pool's objects are made in this frame, not by MakePools, so without it there would be no
    // children to name.
    rt.Frame(kFrame);
    for (int i = 0; i < pm.transform().childCount(); ++i)
        pm.transform().GetChild(i)->gameObject().name = "flower" + std::to_string(i);
    return pm;
}
// Child order is also the order in which the pool hands flowers out, so in a fresh pool index 0 is
// the first flower drawn.
Flower& PooledFlower(PoolManager& pm, int i) {
    return *pm.transform().GetChild(i)->gameObject().GetComponent<Flower>();
}

// Holds no flower of its own; it marks a spot where one drawn from the pool is to appear.
GameObject& Placement(Scene& scene, const char* name, Vec3 at) {
    GameObject& o = scene.CreateObject(name);
    o.tag = "FlowerPlacement";
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>().SetTrigger(true);
    return o;
}

// The box is given in the parent's space, so a volume hung on the woman travels with her. A center
// of {0, 0, 5} with a size of {8, 2, 10} spans x from -4 to 4 and z from 0 to 10 ahead of her.
BoxCollider& Volume(Scene& scene, const char* name, Transform* parent, Vec3 center, Vec3 size) {
    BoxCollider& box = scene.CreateObject(name, parent).AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetCenter(center);
    box.SetSize(size);
    return box;
}

}  // namespace

TEST(Flower, FiresTheTriggerOfEachNewStateAndNothingForTheStateItHolds) {
    struct Case {
        const char* what;
        void (*before)(Flower&);
        Log onSpawn;
    };
    // onSpawn lists what the second spawn fires. A flower left in None is spawned into the state
    // it already holds, so that log is empty, while an opened or closed one fires None once.
    const Case cases[] = {
        {"None", [](Flower&) {}, {}},
        {"Open", [](Flower& f) { f.Open(); }, {"flower0:None"}},
        {"Close", [](Flower& f) { f.Close(); }, {"flower0:None"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        PoolManager& pm = FlowerPool(rt, 1);
        TriggerLog log;
        Flower& flower = *pm.GetObject<Flower>();
        c.before(flower);
        c.before(flower);  // a second time fires nothing more
        // Empties the log, so the check below sees just the triggers of the next spawn.
        log.Take();
        // With a pool of one the ring comes straight back to the same flower, which is how a
        // flower in a chosen state gets spawned again.
        ASSERT_EQ(pm.GetObject<Flower>(), &flower);
        EXPECT_EQ(log.Take(), c.onSpawn);
        EXPECT_EQ(flower.AnimState(), Flower::AnimStates::None);
    }
}

TEST(Flower, IsCountedForTheWomanOncePerSpawnAndThenLeavesPlay) {
    Runtime rt;
    Woman woman(rt.scene());
    PoolManager& pm = FlowerPool(rt, 1);
    Flower& flower = *pm.GetObject<Flower>();
    flower.Open();

    flower.Collect();
    // The flower is already marked as collected, so this call must leave the count at 1.
    flower.Collect();
    EXPECT_EQ(woman.flowers(), 1);
    EXPECT_TRUE(flower.isCollected);
    EXPECT_FALSE(flower.gameObject().activeSelf());
    EXPECT_EQ(flower.AnimState(), Flower::AnimStates::None);

    // Spawning clears the collected mark, so the same flower can count again and bring the total
    // to 2.
    pm.GetObject<Flower>();
    EXPECT_FALSE(flower.isCollected);
    EXPECT_TRUE(flower.gameObject().activeSelf());
    flower.Collect();
    EXPECT_EQ(woman.flowers(), 2);
}

// The woman walks up the track with her collecting volume and, ahead of her,
// the volume that makes flowers appear; the real contact pass drives it all.
TEST(FlowerField, FlowersAppearAheadOfTheWomanCloseBehindHerAndAreCollectedOnHerPath) {
    Runtime rt;
    Woman woman(rt.scene());
    Transform& her = woman.go.transform();
    // This box reaches half a unit to either side of her, so it meets the placement at x 0 but not
    // the one at x 3, which the wider sight box does cover.
    Volume(rt.scene(), "collector", &her, {}, {1, 2, 1}).gameObject().AddComponent<FlowerCollector>();
    Volume(rt.scene(), "sight", &her, {0, 0, 5}, {8, 2, 10}).gameObject().AddComponent<FlowerTrigger>();
    PoolManager& pm = FlowerPool(rt, 4);
    Placement(rt.scene(), "onPath", {0, 0, 12});
    Placement(rt.scene(), "aside", {3, 0, 14});
    GameObject& obstacle = rt.scene().CreateObject("obstacle");
    obstacle.tag = "Obstacle";
    obstacle.transform().SetPosition({0, 0, 20});
    obstacle.AddComponent<BoxCollider>();

    TriggerLog log;
    // Moves 0.1 units per frame, far less than the depth of either volume, so the contact pass
    // sees each overlap begin and end. One long jump would skip over them.
    auto walkTo = [&](float z) {
        while (her.position().z < z) {
            her.Translate({0, 0, 0.1f});
            rt.Frame(kFrame);
        }
    };
    // At z 8 the sight box reaches z 18 and has met both placements. The nearer one, at z 12, was
    // met first and so took flower0.
    walkTo(8);
    EXPECT_EQ(log.Take(), (Log{"flower0:Open", "flower1:Open"}));
    EXPECT_EQ(PooledFlower(pm, 0).transform().position(), (Vec3{0, 0, 12}));
    EXPECT_EQ(PooledFlower(pm, 1).transform().position(), (Vec3{3, 0, 14}));

    // By z 17 the collector has passed over flower0, and the back edge of the sight box, level
    // with her, has left flower1 behind at z 14. That one closes but stays active.
    walkTo(17);
    EXPECT_EQ(log.Take(), (Log{"flower0:None", "flower1:Close"}));
    EXPECT_TRUE(PooledFlower(pm, 0).isCollected);
    EXPECT_FALSE(PooledFlower(pm, 0).gameObject().activeSelf());
    EXPECT_TRUE(PooledFlower(pm, 1).gameObject().activeSelf());
    EXPECT_EQ(woman.flowers(), 1);

    // Walking into the obstacle at z 20 costs her the flower she had gathered.
    walkTo(21);
    EXPECT_EQ(woman.player.AnimState(), PlayerController::AnimStates::Obstacle);
    EXPECT_EQ(woman.flowers(), 0);
}

TEST(FlowerTrigger, APlacementEnteredTwiceGetsTwoOpenFlowers) {
    Runtime rt;
    PoolManager& pm = FlowerPool(rt, 3);
    FlowerTrigger& trigger = rt.scene().CreateObject("sight").AddComponent<FlowerTrigger>();
    Collider& point = *Placement(rt.scene(), "point", {2, 0, 7}).GetComponent<Collider>();
    // Entries are not remembered per placement: two calls draw flowers 0 and 1 to the same spot,
    // and the third stays in the pool.
    trigger.OnTriggerEnter(point);
    trigger.OnTriggerEnter(point);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PooledFlower(pm, i).transform().position(), (Vec3{2, 0, 7}));
        EXPECT_EQ(PooledFlower(pm, i).AnimState(), Flower::AnimStates::Open);
    }
    EXPECT_FALSE(PooledFlower(pm, 2).gameObject().activeSelf());

    // Something tagged "Flower" that is no flower leaves without effect.
    GameObject& fake = rt.scene().CreateObject("fake");
    fake.tag = "Flower";
    trigger.OnTriggerExit(fake.AddComponent<SphereCollider>());
}

// A level without a flower pool must not crash where flowers would appear.
TEST(FlowerTrigger, WithoutAFlowerPoolAPlacementGrowsNothing) {
    // Covers both ways to lack a pool: no manager at all, and a manager whose list is empty.
    for (bool hasManager : {false, true}) {
        SCOPED_TRACE(hasManager);
        Runtime rt;
        if (hasManager) MakePools(rt, {});
        FlowerTrigger& trigger = rt.scene().CreateObject("sight").AddComponent<FlowerTrigger>();
        rt.Frame(kFrame);
        const size_t objects = rt.scene().objects().size();
        trigger.OnTriggerEnter(*Placement(rt.scene(), "point", {0, 0, 5}).GetComponent<Collider>());
        // The one extra object is the placement itself.
        EXPECT_EQ(rt.scene().objects().size(), objects + 1);
    }
}

TEST(FlowerCircle, LaysOutEachRingInOrderAroundItsForwardAxis) {
    static const CodePrefab petal("test/petal", [](Scene& scene, Transform* parent) -> GameObject& {
        return scene.CreateObject("petal", parent);
    });
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("circle");
    o.transform().SetPosition({1, 0, 2});
    o.transform().SetEulerAngles({0, 30, 0});
    FlowerCircle& circle = o.AddComponent<FlowerCircle>();
    circle.prefab = &petal;
    // A rule holds a distance and a count. The count need not be whole: 2.5 gives steps of 360 /
    // 2.5 = 144 degrees, and the indices below 2.5 are 0, 1 and 2, hence three petals. A count of
    // 0 gives none.
    circle.rules = {{3, 4}, {5, 0}, {2, 2.5f}};
    rt.Frame(kFrame);

    struct Point {
        float distance, angle;
    };
    const Point expected[] = {{3, 0}, {3, 90}, {3, 180}, {3, 270}, {2, 0}, {2, 144}, {2, 288}};
    ASSERT_EQ(o.transform().childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Adds the circle's own turn of 30 degrees. Angles run from +z towards +x, so x takes the
        // sine: the petal at 90 degrees on the first ring stands at 120, about (3.6, 0, 0.5).
        const float a = (30 + expected[i].angle) * 3.14159265f / 180;
        const Vec3 p = o.transform().GetChild(i)->position();
        EXPECT_NEAR(p.x, 1 + expected[i].distance * std::sin(a), 1e-4);
        EXPECT_NEAR(p.y, 0, 1e-4);
        EXPECT_NEAR(p.z, 2 + expected[i].distance * std::cos(a), 1e-4);
    }
}

TEST(FlowerBloom, EachSpacePressGivesTheAnimatorTheHeldValueThenFlipsIt) {
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("flower");
    FlowerBloom& bloom = o.AddComponent<FlowerBloom>();
    bloom.flowerAnim = &o.AddComponent<Animator>();
    bloom.bloom = true;

    rt.Frame(kFrame);
    EXPECT_TRUE(bloom.bloom);  // no press, no change
    // The flag starts true, so the animator gets true and the flag turns false, then the reverse,
    // then the first again.
    for (bool expected : {true, false, true}) {
        rt.input().KeyDown(Key::Space);
        rt.Frame(kFrame);
        EXPECT_EQ(bloom.flowerAnim->GetBool("bloom"), expected);
        EXPECT_EQ(bloom.bloom, !expected);
        // The key must come up before the next round, or the next KeyDown would not be a new
        // press.
        rt.input().KeyUp(Key::Space);
        rt.Frame(kFrame);  // held or released: only the press counts
        EXPECT_EQ(bloom.bloom, !expected);
    }
}
