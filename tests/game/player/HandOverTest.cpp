#include <gtest/gtest.h>

#include <vector>

#include "PlayerScene.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Prefab.h"
#include "game/field/PoolManager.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// The woman at the hand-over point, the hand's anchor 20 units ahead, a pool of
// bouquets (unless a test leaves it out) and the camera still following her.
class HandOver : public ::testing::Test {
protected:
    HandOver() {
        woman.transform().SetPosition({0, 0, 100});
        hand.parentPos = &rt.scene().CreateObject("parentPos").transform();
        hand.parentPos->SetPosition({0, 0, 120});
        cam.InitTarget(woman.transform(), false);
    }
    void AddPool(int size) {
        pools = &rt.scene().CreateObject("pools").AddComponent<PoolManager>();
        pools->pools.push_back({});
        pools->pools[0].objectPrefab = &bouquet;
        pools->pools[0].poolSize = size;
        rt.Frame(kFrame);  // the pools fill before the first frame
    }
    int HandedOut() const { return int(pools->pools[0].head); }
    // Plays until the camera leaves the woman; the times at which bouquets were handed out, and then the camera's.
    std::vector<float> PlayHandOver(int rank) {
        pc.level = rank;
        std::vector<float> times;
        const float start = rt.time().time;
        int seen = 0;
        pc.SendFlowersToStack(runnerView);
        for (int frame = 0; frame < 60 * 10 && cam.isInitialized; ++frame) {
            for (; pools && seen < HandedOut(); ++seen) times.push_back(rt.time().time - start);
            rt.Frame(kFrame);
        }
        for (; pools && seen < HandedOut(); ++seen) times.push_back(rt.time().time - start);
        times.push_back(rt.time().time - start);
        return times;
    }

    FlagGuard flags;
    Runtime rt;
    GameObject& woman = rt.scene().CreateObject("woman");
    PlayerController& pc = woman.AddComponent<PlayerController>();
    StackController& hand = rt.scene().CreateObject("hand").AddComponent<StackController>();
    CameraController& cam = rt.scene().CreateObject("rig").AddComponent<CameraController>();
    Transform& runnerView = rt.scene().CreateObject("runnerView").transform();
    CodePrefab bouquet{"bouquet", [](Scene& s, Transform* parent) -> GameObject& {
                           GameObject& o = s.CreateObject("bouquet", parent);
                           o.AddComponent<StackObjects>();
                           return o;
                       }};
    PoolManager* pools = nullptr;
};

TEST_F(HandOver, RankFiveSendsSeventeenBouquetsAndTheCameraLeaves1_7SecondsAfterTheLast) {
    AddPool(20);
    const std::vector<float> times = PlayHandOver(5);
    ASSERT_EQ(times.size(), 18u);
    EXPECT_EQ(times[0], 0);  // the first one leaves at once
    for (size_t i = 1; i < 17; ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.3f, kFrame + 1e-4f) << i;
    EXPECT_NEAR(times[16], 4.8f, kFrame + 1e-4f);
    EXPECT_NEAR(times[17] - times[16], 1.7f, kFrame + 1e-4f);
}

TEST_F(HandOver, BouquetsArcOverAndLand1_6ApartFromTheAnchor) {
    AddPool(10);
    pc.level = 1;
    pc.SendFlowersToStack(runnerView);
    ASSERT_EQ(HandedOut(), 1);
    Transform& first = pools->pools[0].pooledObjects[0]->transform();
    ExpectNear(first.position(), {0, 0, 100});
    Play(rt, 1.5f);  // halfway along the curve: the quadratic's peak is half the control point's 20
    EXPECT_NEAR(first.position().y, 10, 0.5f);
    EXPECT_NEAR(first.position().z, 110, 0.5f);
    Play(rt, 3.0f);
    EXPECT_EQ(HandedOut(), 5);
    for (int i = 0; i < 5; ++i)
        ExpectNear(pools->pools[0].pooledObjects[size_t(i)]->transform().position(), {0, 0, 120 + 1.6f * float(i)});
}

TEST_F(HandOver, AThrownBouquetTurnsItsFlowersTowardsTheCameraBelowAndLandsUpright) {
    // Each bouquet shows one look; the camera stands low under the flight and sees it from below.
    CodePrefab withLook{"bouquet", [](Scene& s, Transform* parent) -> GameObject& {
                            GameObject& o = s.CreateObject("bouquet", parent);
                            o.AddComponent<StackObjects>().idObjects = {&s.CreateObject("look", &o.transform())};
                            return o;
                        }};
    pools = &rt.scene().CreateObject("pools").AddComponent<PoolManager>();
    pools->pools.push_back({});
    pools->pools[0].objectPrefab = &withLook;
    pools->pools[0].poolSize = 5;
    Transform& eye = rt.scene().CreateObject("camera").AddComponent<Camera>().transform();
    eye.SetPosition({0, 1, 108});
    rt.Frame(kFrame);
    pc.level = 1;
    pc.SendFlowersToStack(runnerView);
    const auto& first = dynamic_cast<const StackObjects&>(*pools->pools[0].pooledObjects[0]);
    const Transform& look = first.idObjects[0]->transform();
    EXPECT_EQ(look.localRotation(), Quat::Identity());  // it leaves her hand upright
    Play(rt, 1.5f);
    // Mid-flight, high over the track: its flowers point most of the way down to the camera.
    const Vec3 toCamera = eye.position() - look.position();
    EXPECT_GT(Vec3::Angle(Vec3::Up(), toCamera), 150.0f);
    EXPECT_LT(Vec3::Angle(look.up(), toCamera), 45.0f);
    Play(rt, 1.6f);  // landed on the hand
    EXPECT_EQ(look.localRotation(), Quat::Identity());
}

TEST_F(HandOver, WithoutABouquetPoolTheCameraStillMovesOn) {
    struct Case {
        const char* name;
        bool emptyPoolManager;
    };
    for (const Case c : {Case{"no pool manager", false}, Case{"no bouquet pool", true}}) {
        SCOPED_TRACE(c.name);
        if (c.emptyPoolManager) rt.scene().CreateObject("pools").AddComponent<PoolManager>();
        cam.InitTarget(woman.transform(), false);
        const std::vector<float> times = PlayHandOver(1);
        ASSERT_EQ(times.size(), 1u);
        EXPECT_NEAR(times[0], 5 * 0.3f + 1.4f, kFrame + 1e-4f);
    }
}

}  // namespace
