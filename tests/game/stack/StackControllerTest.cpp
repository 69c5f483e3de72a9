/*
 * Drives the hand and its stack of bouquets through running, losing and finishing, and checks the
 * state they leave behind. The tests fill the stack from the hand outwards, then mostly call a
 * bouquet's trigger handler directly with a volume whose collider is off, so that the contact
 * happens at a known moment. Controller and bouquets share one list, in which index 0 is the held
 * bouquet. Time passes in frames of 1/60 s, so tweens and waits are checked by running to or just
 * past their end. The running flag is static, so the scene sets it when built and clears it when
 * destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RunnerScene.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Prefab.h"
#include "game/levelend/LevelEnd.h"
#include "game/player/CameraController.h"
#include "game/player/TouchHandler.h"

using namespace bloom;
using namespace bloom::test;

TEST(StackController, ObstacleThrowsHitBouquetAndEveryOneAheadFromTheFarEnd) {
    RunnerScene s;
    auto b = s.Stacked(5);  // A..E
    // The sideways spread lets the clamp come into play: E starts at x = 2, so a sideways draw
    // above 1.3 is cut off at 3.3.
    for (int i = 0; i < 5; ++i) b[size_t(i)]->transform().SetPosition({0.5f * float(i), 0, 1.6f * float(i)});
    const uint64_t seed = 77;
    Random::Global().Seed(seed);

    b[2]->OnTriggerEnter(s.Aside("Obstacle"));

    EXPECT_EQ(s.stack, (std::vector<StackObjects*>{b[0], b[1]}));
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(b[size_t(i)]->isCollected);
        EXPECT_FALSE(b[size_t(i)]->col->enabled()) << "no pick-up during the flight";
    }
    // Replaying the draws in the order E, D, C gives where each lands.
    Random replay(seed);
    std::vector<Vec3> landing(5);
    // All throws draw from one generator, so the replay must match both the order of the bouquets
    // and the order within a throw, forward distance before sideways shift. Swapping either gives
    // every landing the wrong numbers.
    for (int i : {4, 3, 2}) {
        const Vec3 p = b[size_t(i)]->transform().position();
        const float ahead = replay.Range(8.0f, 12.0f);
        const float x = std::clamp(p.x + replay.Range(-2.0f, 2.0f), -3.3f, 3.3f);
        landing[size_t(i)] = {x, p.y, p.z + ahead};
    }
    s.Run(1.05f);
    for (int i = 2; i < 5; ++i) {
        const Vec3 at = b[size_t(i)]->transform().position();
        EXPECT_NEAR(at.x, landing[size_t(i)].x, 1e-4) << i;
        EXPECT_NEAR(at.z, landing[size_t(i)].z, 1e-4) << i;
        EXPECT_TRUE(b[size_t(i)]->col->enabled()) << "landed and collectable";
        EXPECT_TRUE(b[size_t(i)]->canCollect);
    }
}

// Kind 1 puts the hand in pose 2. Losing the held bouquet must not reset that pose, even though
// nothing is left in the hand.
TEST(StackController, HeldBouquetHitEmptiesTheStackAndKeepsThePose) {
    RunnerScene s;
    auto b = s.Stacked(3);
    b[0]->SetID(1);  // held kind 1: Bottle
    ASSERT_EQ(s.hand.currentAnimID, 2);

    b[0]->OnTriggerEnter(s.Aside("Obstacle"));

    EXPECT_TRUE(s.stack.empty());
    EXPECT_EQ(s.hand.currentAnimID, 2);
    EXPECT_TRUE(s.anim.GetBool("Bottle"));
}

TEST(StackController, ADropAlsoTakesABouquetShrinkingIntoTheEnd) {
    RunnerScene s;
    auto b = s.Stacked(3);
    // The end volume marks C as no longer collected but leaves it in the list until its shrink is
    // over. The drop that follows therefore meets an entry that is already on its way out, and
    // must still clear the list and throw B.
    b[2]->OnTriggerEnter(s.Aside("End"));  // still listed while it shrinks

    b[0]->OnTriggerEnter(s.Aside("Obstacle"));
    EXPECT_TRUE(s.stack.empty());
    EXPECT_FALSE(b[1]->isCollected) << "thrown, not left behind";
}

TEST(StackController, LosingTheLastBouquetBeforeTheLevelEndFailsTheLevel) {
    // A hit removes the bouquet at that index and those ahead of it, so index 0 empties the stack
    // while index 1 of 3 leaves one. An empty stack fails the level only if the level end has not
    // begun, which the last row covers.
    struct Case {
        const char* name;
        int stacked, hit;  // bouquets, and the one the obstacle meets
        bool atLevelEnd, fails;
    } cases[] = {
        {"held bouquet hit: all gone", 3, 0, false, true},
        {"one ahead hit: the held ones stay", 3, 1, false, false},
        {"the only bouquet hit", 1, 0, false, true},
        {"emptied after the level end began", 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerScene s;
        // Declared after the scene, so it is destroyed first and unhooks itself as the event sink
        // before the scene is torn down.
        EventLog phases("phase");
        auto b = s.Stacked(c.stacked);
        s.hand.StartRun();
        if (c.atLevelEnd) s.hand.OnLevelEnd();

        b[size_t(c.hit)]->OnTriggerEnter(s.Aside("Obstacle"));
        EXPECT_EQ(phases.Has("Fail"), c.fails);
        EXPECT_EQ(GameManager::isRunning, !c.fails);
        EXPECT_EQ(s.hand.isActive, !c.fails) << "a failed hand runs no further";
    }
}

TEST(StackController, RunsForwardOnlyWhileActiveAndRunningAtItsSpeedFactor) {
    RunnerScene s;
    auto z = [&] { return s.anchorObj.transform().position().z; };
    // The scene has already set the running flag, so standing still here shows that the flag alone
    // does not move the hand.
    s.Run(0.5f);
    EXPECT_EQ(z(), 0) << "not started";

    s.hand.StartRun();
    EXPECT_TRUE(s.handObj.activeSelf());
    s.Run(1.0f);
    EXPECT_NEAR(z(), 11, 1e-3);

    // The base speed is 11 per second. At factor 2, half a second adds 11 * 2 * 0.5 = 11, which
    // takes z from 11 to 22.
    s.hand.SetLevelEndSpeed(2);
    s.Run(0.5f);
    EXPECT_NEAR(z(), 22, 1e-3);

    GameManager::isRunning = false;
    s.Run(0.5f);
    EXPECT_NEAR(z(), 22, 1e-3);
}

TEST(StackController, PoseSwitchesItsBooleansAndTweensTheHandDepth) {
    RunnerScene s;
    s.hand.SetAnimation(1);
    EXPECT_FALSE(s.anim.GetBool("Grab"));
    EXPECT_TRUE(s.anim.GetBool("Push"));
    // Six frames see the depth tween through, so the exact target can be compared. It also leaves
    // no tween alive that could blur the count checked after the repeated call.
    s.Run(0.1f);
    EXPECT_FLOAT_EQ(s.handObj.transform().localPosition().z, -0.79f);

    s.hand.SetAnimation(1);
    EXPECT_EQ(s.rt.tweens().activeCount(), 0) << "the pose shown starts nothing";

    s.hand.SetAnimation(2);
    EXPECT_FALSE(s.anim.GetBool("Push"));
    EXPECT_TRUE(s.anim.GetBool("Bottle"));
    s.Run(0.1f);
    EXPECT_FLOAT_EQ(s.handObj.transform().localPosition().z, 0.073f);
}

namespace {

// The level end's anchors and a camera riding on the hand's anchor.
struct FinishScene : RunnerScene {
    LevelEnd& end;
    CameraController& cam = rt.scene().CreateObject("Camera").AddComponent<CameraController>();
    // Each piece is one bare object under the parent it is given, so the column's child count
    // gives the number of pieces directly.
    CodePrefab money{"money", [](Scene& sc, Transform* parent) -> GameObject& { return sc.CreateObject("$", parent); }};

    explicit FinishScene(int endPoints = 0) : end(LoadLevelEnd(100, endPoints)) {
        hand.prefabMoney = &money;
        cam.transform().SetParent(&anchorObj.transform());
        rt.Frame(kFrame);  // the level end lays itself out
    }
};

}  // namespace

TEST(StackController, TheFirstBouquetAtTheFinishEndsSteeringCentresTheHandAndPullsTheViewBack) {
    FinishScene s(1);
    TouchHandler& touch = s.rt.scene().CreateObject("touch").AddComponent<TouchHandler>();
    touch.canPlay = true;
    s.anchorObj.transform().SetPosition({2, 0, 0});
    s.cam.transform().SetLocalPosition({0, 7, -8});
    auto b = s.Stacked(3);
    b[0]->SetID(1);  // held kind 1: Bottle

    // The bouquet farthest from the hand arrives first. The total is 3, so it counts the stack
    // including the one now leaving, and the pose returns to Grab although the Bottle bouquet is
    // still held.
    b[2]->OnTriggerEnter(s.Aside("Finish"));
    EXPECT_FALSE(touch.canPlay);
    EXPECT_EQ(s.hand.totalCount, 3);
    EXPECT_TRUE(s.anim.GetBool("Grab"));

    s.Run(0.5f);
    EXPECT_GT(s.anchorObj.transform().position().x, 0.01f) << "still on its way to the middle";
    s.Run(0.1f);
    EXPECT_NEAR(s.anchorObj.transform().position().x, 0, 1e-5);
    // By now 1.4 s have passed since the finish was met, enough for the camera's local offset to
    // go from (0, 7, -8) to its end value.
    s.Run(0.8f);
    EXPECT_NEAR(Vec3::Distance(s.cam.transform().localPosition(), {0, 11, -12}), 0, 1e-4) << "the end offset";
}

TEST(StackController, MoneyColumnIsSizedByTheBouquetsAtTheLevelEnd) {
    struct Case {
        int bouquets;
        int pieces;
        float rise;
        float duration;
    };
    // The rise is one spacing more than the pieces: 113 * 0.428225 = 48.389425 for 112 of them,
    // and 11 spacings for 10. The duration is 0.01 s per piece for the tall column, but the short
    // one takes 0.5 s rather than 0.1 s.
    for (Case c : {Case{6, 112, 48.389425f, 1.12f}, Case{0, 10, 11 * 0.428225f, 0.5f}}) {
        SCOPED_TRACE(c.bouquets);
        FinishScene s;
        EventLog phases("phase");
        s.Stacked(c.bouquets);
        s.hand.StartRun();
        if (c.bouquets > 0) s.hand.OnLevelEnd();
        Transform& m = *s.end.GetMoneyPos();
        Transform& rest = *s.end.GetHandEndPos();
        const float y0 = m.position().y;

        s.hand.OnFinished();
        EXPECT_FALSE(GameManager::isRunning);
        EXPECT_FALSE(s.hand.isActive);
        EXPECT_EQ(s.cam.transform().parent(), nullptr);
        EXPECT_TRUE(phases.Has("Finishing"));

        s.Run(1.0f);
        EXPECT_NEAR((s.handObj.transform().position() - rest.position()).Magnitude(), 0, 1e-4);
        EXPECT_FLOAT_EQ(s.handObj.transform().localScale().x, 4);

        s.Run(0.5f);  // the pay-out wait
        EXPECT_EQ(s.hand.totalCount, c.bouquets);
        ASSERT_EQ(m.childCount(), c.pieces + 1) << "the pieces and the hand riding on them";
        EXPECT_EQ(s.handObj.transform().parent(), &m);
        EXPECT_EQ(s.cam.target, &m);
        // Pieces hang downwards from the column's origin, the first at 0, so the last of 112 sits
        // 111 spacings below it. Moving the origin up then brings the whole column into view with
        // the hand on it.
        EXPECT_NEAR(m.GetChild(c.pieces - 1)->localPosition().y, -0.428225f * float(c.pieces - 1), 1e-4);

        // The rise ends 0.5 s + duration after the column is built; the level completes 0.7 s later.
        float risen = -1, completed = -1;
        for (float t = RunnerScene::kFrame; t < 4 && completed < 0; t += RunnerScene::kFrame) {
            s.rt.Frame(RunnerScene::kFrame);
            if (risen < 0 && std::abs(m.position().y - (y0 + c.rise)) < 1e-4f) risen = t;
            if (phases.Has("Success")) completed = t;
        }
        // For 112 pieces this means 0.5 + 1.12 = 1.62 s and completion near 2.32 s; for 10 pieces,
        // 1.0 s and 1.7 s. The tolerance is a little over one frame, since both moments are only
        // seen at frame ends.
        EXPECT_NEAR(risen, 0.5f + c.duration, 0.02f);
        EXPECT_NEAR(completed - risen, 0.7f, 0.02f);
    }
}

TEST(StackController, OnlyTheLastBouquetLeavingForTheEndDoublesTheSpeed) {
    for (const char* tag : {"Finish", "Multiplier", "Obstacle", "End"}) {
        SCOPED_TRACE(tag);
        // Two end points give both bouquets a place at the finish. With fewer, one would stay
        // stacked and the list would not empty.
        FinishScene s(2);
        auto b = s.Stacked(2);
        Collider& v = s.Aside(tag);

        b[1]->OnTriggerEnter(v);
        EXPECT_EQ(s.hand.levelEndSpeed, 1) << "one bouquet is still stacked";
        b[0]->OnTriggerEnter(v);
        // The end volume's shrink needs this time before the bouquet drops out of the list; the
        // other three tags need no wait for that.
        s.Run(0.2f);
        EXPECT_TRUE(s.stack.empty());
        const bool leftForTheEnd = std::string(tag) == "Finish" || std::string(tag) == "Multiplier";
        EXPECT_EQ(s.hand.levelEndSpeed, leftForTheEnd ? 2 : 1);
    }
}
