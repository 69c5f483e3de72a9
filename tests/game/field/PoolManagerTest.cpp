/*
 * Checks how the pool manager makes its pools, finds one by class and hands out its objects, and
 * then how a pooled bullet flies. Probe and SubProbe count the calls the pool makes on them, and
 * Requests turns a series of draws into child indices, so a test can compare the order with a
 * plain list. Pools do not exist until the first frame has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FieldFixture.h"
#include "game/field/BulletPoolObject.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// A pooled object that counts what the pool calls on it.
struct Probe : PoolObject {
    int created = 0;
    int spawned = 0;
    void OnDeactivate() override { gameObject().SetActive(false); }
    void OnSpawn() override {
        ++spawned;
        gameObject().SetActive(true);
    }
    // Goes inactive at once, so that a new object waits out of play until it is spawned.
    void OnCreated() override {
        ++created;
        OnDeactivate();
    }
    std::string_view TypeName() const override { return "Probe"; }
};
// Derived from Probe, so a class match must be exact to tell them apart.
struct SubProbe : Probe {
    std::string_view TypeName() const override { return "SubProbe"; }
};

template <class T>
const CodePrefab& PrefabOf() {
    // Pools are given the prefab's address, so it is a static, one for each T, and outlives them.
    static const CodePrefab prefab("test/probe", [](Scene& scene, Transform* parent) -> GameObject& {
        // Parenting to the given transform is what makes the objects children of the manager,
        // which Child and Requests rely on.
        GameObject& o = scene.CreateObject("probe", parent);
        o.AddComponent<T>();
        return o;
    });
    return prefab;
}

// This lookup also finds a SubProbe, unlike the pool's own GetObject, which wants the exact class.
Probe& Child(PoolManager& pm, int i) { return *pm.transform().GetChild(i)->gameObject().GetComponent<Probe>(); }

// Which child of the pool manager each of `n` requests for T returned (-1: none).
template <class T>
std::vector<int> Requests(PoolManager& pm, int n) {
    std::vector<int> got;
    for (int r = 0; r < n; ++r) {
        PoolObject* o = pm.GetObject<T>();
        int index = -1;
        // Compares addresses, so a null result matches no child and leaves -1.
        for (int i = 0; i < pm.transform().childCount(); ++i)
            if (&Child(pm, i) == o) index = i;
        got.push_back(index);
    }
    return got;
}

}  // namespace

TEST(PoolManager, MakesEveryPoolBeforeItsFirstFrameAsInactiveChildrenCreatedOnce) {
    Runtime rt;
    PoolManager& pm = MakePools(rt, {{&PrefabOf<Probe>(), 3}, {&PrefabOf<SubProbe>(), 2}});
    EXPECT_EQ(pm.transform().childCount(), 0);
    EXPECT_EQ(pm.GetObject<Probe>(), nullptr);  // no pools yet, and asking makes none

    rt.Frame(1.0f / 60);
    ASSERT_EQ(pm.transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Probe& p = Child(pm, i);
        // Children follow the order of the pool list: 0 to 2 are Probes, 3 and 4 SubProbes.
        EXPECT_EQ(typeid(p) == typeid(SubProbe), i >= 3);
        EXPECT_FALSE(p.gameObject().activeSelf());
        EXPECT_EQ(p.created, 1);
        EXPECT_EQ(p.spawned, 0);
    }
    // A second frame must neither add objects nor create the old ones again.
    rt.Frame(1.0f / 60);
    EXPECT_EQ(pm.transform().childCount(), 5);
    EXPECT_EQ(Child(pm, 0).created, 1);
}

TEST(PoolManager, HandsOutInStrictRotationReadyingEachObjectEveryTime) {
    struct Case {
        int poolSize;
        int requests;
        std::vector<int> order;
        int firstSpawns;
    };
    // Nothing is handed back between requests, so the ring gives out objects that are still in
    // play. Four requests to a pool of three reach child 0 twice; three requests to a pool of one
    // reach it three times.
    const Case cases[] = {
        {3, 4, {0, 1, 2, 0}, 2},
        {1, 3, {0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poolSize);
        Runtime rt;
        PoolManager& pm = MakePools(rt, {{&PrefabOf<Probe>(), c.poolSize}});
        rt.Frame(1.0f / 60);
        EXPECT_EQ(Requests<Probe>(pm, c.requests), c.order);
        EXPECT_EQ(Child(pm, 0).spawned, c.firstSpawns);
        EXPECT_TRUE(Child(pm, 0).gameObject().activeSelf());
    }
}

TEST(PoolManager, OnlyTheExactClassMatchesAndAMissingClassGetsNoneChangingNothing) {
    Runtime rt;
    PoolManager& pm = MakePools(rt, {{&PrefabOf<SubProbe>(), 1}, {&PrefabOf<Probe>(), 2}});
    rt.Frame(1.0f / 60);

    EXPECT_EQ(pm.GetObject<Flower>(), nullptr);
    // The common base class does not match either, although every pooled object derives from it.
    EXPECT_EQ(pm.GetObject<PoolObject>(), nullptr);
    // Requests that found no pool must not have spawned anything.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Child(pm, i).spawned, 0);

    // The SubProbe pool comes first but does not serve Probe; the Probe ring still starts at its head.
    EXPECT_EQ(Requests<Probe>(pm, 3), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Requests<SubProbe>(pm, 1), std::vector<int>{0});
}

TEST(PoolManager, OfTwoPoolsOfOneClassOnlyTheFirstIsEverUsed) {
    Runtime rt;
    PoolManager& pm = MakePools(rt, {{&PrefabOf<Probe>(), 2}, {&PrefabOf<Probe>(), 2}});
    rt.Frame(1.0f / 60);
    // Children 2 and 3 belong to the second pool, and six requests never reach them.
    EXPECT_EQ(Requests<Probe>(pm, 6), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(Child(pm, 2).spawned + Child(pm, 3).spawned, 0);
}

TEST(BulletPoolObject, WaitsInactiveThenFliesAlongItsForwardAtTwentyUnitsPerSecond) {
    static const CodePrefab bullet("test/bullet", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& o = scene.CreateObject("bullet", parent);
        o.AddComponent<BulletPoolObject>();
        return o;
    });
    Runtime rt;
    PoolManager& pm = MakePools(rt, {{&bullet, 1}});
    rt.Frame(0.1f);
    GameObject& b = pm.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(b.activeSelf());
    // An inactive bullet does not fly, so this frame leaves it at the origin.
    rt.Frame(0.1f);
    EXPECT_EQ(b.transform().position(), Vec3{});

    ASSERT_EQ(pm.GetObject<BulletPoolObject>(), b.GetComponent<BulletPoolObject>());
    EXPECT_TRUE(b.activeSelf());
    b.transform().SetEulerAngles({0, 90, 0});  // facing +x
    // Five frames of 0.1 s make 0.5 s, and at 20 units per second that is 10 units.
    for (int i = 0; i < 5; ++i) rt.Frame(0.1f);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(b.transform().position().z, 0, 1e-4);
}
