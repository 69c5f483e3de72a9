/*
 * Checks what a single bouquet does over its life: being picked up, converted, following, thrown,
 * and leaving at the finish, on a cube or at the end. Most tests call the trigger handlers
 * directly with volumes that meet nothing by themselves, while one run lets real volumes and the
 * moving hand do the work. A bouquet's place in the shared list decides much of the outcome, since
 * the one at index 0 sets the hand's pose and later ones follow their predecessor. Scale, flight
 * and follow checks depend on elapsed frames, so the durations passed to the scene are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include "RunnerScene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Haptics.h"
#include "game/levelend/LevenEndTrigger.h"
#include "game/stack/ConverterMachine.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// Runs `so` through machines numbered `ids`, in order.
void PassMachines(RunnerScene& s, StackObjects& so, std::initializer_list<int> ids) {
    // Each machine gets its number before its handler runs, because the handler compares that
    // number with the bouquet's kind. The disabled collider keeps the physics step from triggering
    // a second conversion later.
    for (int id : ids) {
        BoxCollider& v = s.Aside("Machine");
        v.gameObject().AddComponent<ConverterMachine>().id = id;
        v.gameObject().GetComponent<ConverterMachine>()->OnTriggerEnter(*so.col);
    }
}

}  // namespace

TEST(StackObjects, MachinesConvertOnlyTheKindJustBelowTheirNumber) {
    struct Case {
        std::initializer_list<int> machines;
        int kind;
    };
    // Machine n turns kind n - 1 into n. In the last row, 1 makes kind 1, 3 is ignored because it
    // needs kind 2, and 2 then makes kind 2. Starting from kind 0, the final kind equals the
    // number of conversions, so the same number serves for the haptic count.
    for (const Case& c : {Case{{2}, 0}, Case{{1, 2}, 2}, Case{{1, 1}, 1}, Case{{1, 3, 2}, 2}}) {
        SCOPED_TRACE(c.kind);
        RunnerScene s;
        StackObjects& so = s.Bouquet("loose", {}, 3);  // machines convert loose bouquets too
        so.psConvert = &so.gameObject().AddComponent<ParticleSystem>();
        // Without this the system could already be playing on its own, and the check for a burst
        // would prove nothing in the row without a conversion.
        so.psConvert->playOnAwake = false;
        so.OnCreated();
        so.OnSpawn();
        PassMachines(s, so, c.machines);
        EXPECT_EQ(so.id, c.kind);
        EXPECT_EQ(so.psConvert->isPlaying(), c.kind > 0) << "a burst with each conversion, none without";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(so.idObjects[size_t(i)]->activeSelf(), i == c.kind) << i;
        // The cast relies on the runtime's haptics being the recording kind; with another
        // implementation it would be undefined behaviour.
        auto& haptics = static_cast<RecordingHaptics&>(s.rt.haptics());
        EXPECT_EQ(haptics.lightCount(), c.kind) << "one light pulse per conversion";
    }
}

TEST(StackObjects, AMachineShowsOnlyTheSignOfTheKindItMakes) {
    // Number 1 shows the sign at index 0. Number 3 points at the empty slot, so the other four
    // must all be off, and 7 lies beyond the five signs, so again none shows.
    for (int id : {1, 3, 7}) {
        RunnerScene s;
        GameObject& machine = s.rt.scene().CreateObject("Machine");
        ConverterMachine& m = machine.AddComponent<ConverterMachine>();
        m.id = id;
        for (int k = 0; k < 5; ++k) m.signs.push_back(&s.rt.scene().CreateObject("Sign", &machine.transform()));
        m.signs[2] = nullptr;  // a sign left out is no trouble
        s.rt.Frame(RunnerScene::kFrame);
        for (int k = 0; k < 5; ++k) {
            if (m.signs[size_t(k)]) {
                EXPECT_EQ(m.signs[size_t(k)]->activeSelf(), k + 1 == id) << id << " " << k;
            }
        }
    }
}

TEST(StackObjects, OnlyTheHeldBouquetSetsTheHandPose) {
    struct Case {
        int from;
        bool held;
        int pose;
    };
    // Each machine raises the kind by one, and the new kind picks the pose: kinds 1 and 3 give
    // pose 2, kind 4 gives pose 1. The last row converts a bouquet that is not held, so pose 0
    // stays.
    for (Case c : {Case{0, true, 2}, Case{2, true, 2}, Case{3, true, 1}, Case{0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << (c.held ? " held" : " ahead"));
        RunnerScene s;
        StackObjects& kinded = s.Bouquet("kinded");
        kinded.id = c.from;
        // One bouquet collected beforehand takes index 0, which pushes the tested one to index 1
        // and out of the hand.
        if (!c.held) s.Stacked(1);
        kinded.OnCollected();
        EXPECT_EQ(s.hand.currentAnimID, 0) << "joining the stack changes no pose";

        PassMachines(s, kinded, {c.from + 1});
        EXPECT_EQ(s.hand.currentAnimID, c.pose);
        EXPECT_TRUE(s.anim.GetBool(s.hand.handAnimKeys[size_t(c.pose)]));
    }
}

TEST(StackObjects, ConversionPopsFromNothingAndARestartBeginsAgain) {
    RunnerScene s;
    StackObjects& so = *s.Stacked(1)[0];
    PassMachines(s, so, {1});
    EXPECT_EQ(so.transform().localScale().x, 0);
    // Halfway through the 0.3 s bounce the scale is at 3.5, above the 2.9962 it settles on.
    // Converting again at this point catches the first bounce while it is still running.
    s.Run(0.15f);
    EXPECT_FLOAT_EQ(so.transform().localScale().x, 3.5f);

    PassMachines(s, so, {2});
    EXPECT_EQ(so.transform().localScale().x, 0) << "the running bounce was killed where it stood";
    s.Run(0.3f);
    EXPECT_FLOAT_EQ(so.transform().localScale().x, 2.9962f);
    EXPECT_FALSE(so.t.IsActive());
}

TEST(StackObjects, BounceWaveRunsBackToTheHandOneBouquetPerTenthOfASecond) {
    RunnerScene s;
    auto b = s.Stacked(4);
    PassMachines(s, *b[3], {1});

    // A value of -1 means not seen bouncing yet. Only the first frame with an active tween is
    // stored, so a bounce that lasts several frames does not overwrite its own start.
    float started[3] = {-1, -1, -1};
    for (int frame = 1; frame <= 30; ++frame) {
        s.rt.Frame(RunnerScene::kFrame);
        for (int i = 0; i < 3; ++i)
            if (started[i] < 0 && b[size_t(i)]->t.IsActive()) started[i] = float(frame) * RunnerScene::kFrame;
    }
    // The wave starts from the converted bouquet at index 3 and reaches its neighbour first, so
    // the start times grow as the index falls towards the hand.
    EXPECT_NEAR(started[2], 0.1f, 0.02f);
    EXPECT_NEAR(started[1], 0.2f, 0.02f);
    EXPECT_NEAR(started[0], 0.3f, 0.02f);
    EXPECT_EQ(b[0]->id, 0) << "the wave bounces, it does not convert";
}

TEST(StackObjects, FollowsTheOneBeforeWithASidewaysLagAndFixedSpacing) {
    RunnerScene s;
    auto b = s.Stacked(2);
    s.hand.StartRun();
    s.anchorObj.transform().SetPosition({2, 1, 5});

    s.rt.Frame(RunnerScene::kFrame);
    // The anchor is read after the frame because the hand moves forward during it. The bouquets
    // are placed from the moved position, so an earlier reading would be one step short in z.
    const Vec3 anchor = s.anchorObj.transform().position();
    EXPECT_EQ(b[0]->transform().position(), anchor) << "the held bouquet sits on the anchor";
    const Vec3 second = b[1]->transform().position();
    // The step is 15 * 1/60 = 0.25 of the gap, so x goes from 0 to 0.5 while the anchor stands at
    // 2.
    EXPECT_NEAR(second.x, 2 * 0.25f, 1e-5) << "a quarter of the way at 15 per second";
    EXPECT_FLOAT_EQ(second.y, anchor.y);
    EXPECT_FLOAT_EQ(second.z, anchor.z + 1.6f);

    // Here 15 * 0.1 = 1.5, which has to be capped at 1. Uncapped, x would go from 0.5 to 2.75 and
    // overshoot the anchor.
    s.rt.Frame(0.1f);  // a long frame catches up at once
    EXPECT_FLOAT_EQ(b[1]->transform().position().x, 2);
}

TEST(StackObjects, ALooseBouquetFollowsFromTheFrameAfterEachPickUpHoweverLongItLay) {
    // Lying loose it sleeps through the update passes; a pick-up wakes it, in its first pooled life and its next.
    RunnerScene s;
    s.AddCollector();
    auto b = s.Stacked(1);
    s.hand.StartRun();
    StackObjectCollector& collector = *s.anchorObj.GetComponentInChildren<StackObjectCollector>();
    StackObjects& loose = s.Bouquet("loose", RunnerScene::kAside + Vec3{1, 0, 0});
    // Exact comparison works because the follower's z is expected to be set by this same sum in
    // the same frame. It also shows that there is no frame of delay, since a stale position would
    // differ by one step of the hand.
    auto followsTheHand = [&] {
        const Vec3 p = loose.transform().position(), held = b[0]->transform().position();
        return p.z == held.z + 1.6f && p.y == held.y;
    };
    // The first round covers a bouquet that was never pooled, the second the same object after it
    // was deactivated and spawned again.
    for (int round = 0; round < 2; ++round) {
        const Vec3 lying = loose.transform().position();
        for (int i = 0; i < 30; ++i) s.rt.Frame(RunnerScene::kFrame);
        EXPECT_EQ(loose.transform().position(), lying) << "round " << round << ": a loose one stays where it lies";
        collector.OnTriggerEnter(*loose.col);
        s.rt.Frame(RunnerScene::kFrame);
        EXPECT_TRUE(followsTheHand()) << "round " << round;
        s.rt.Frame(RunnerScene::kFrame);
        EXPECT_TRUE(followsTheHand()) << "round " << round;
        // Back to the pool and out again, aside, as the pool hands bouquets out once more.
        loose.OnDeactivate();
        loose.transform().SetPosition(RunnerScene::kAside + Vec3{1, 0, 0});
        loose.OnSpawn();
    }
}

TEST(StackObjects, PickUpsJoinTheFarEndAndLooseBouquetsIgnoreTheTrack) {
    RunnerScene s;
    s.AddCollector();
    auto b = s.Stacked(2);
    StackObjects& byHand = s.Bouquet("byHand", RunnerScene::kAside);
    StackObjects& byBouquet = s.Bouquet("byBouquet", RunnerScene::kAside);
    StackObjects& gone = s.Bouquet("gone", RunnerScene::kAside);
    gone.canCollect = false;

    StackObjectCollector& collector = *s.anchorObj.GetComponentInChildren<StackObjectCollector>();
    collector.OnTriggerEnter(*byHand.col);
    // The bouquet that touches the loose one is the held one, yet the newcomer goes to the end of
    // the list and follows byHand, not b[0].
    b[0]->OnTriggerEnter(*byBouquet.col);
    b[0]->OnTriggerEnter(*gone.col);
    collector.OnTriggerEnter(*gone.col);
    EXPECT_EQ(s.stack, (std::vector<StackObjects*>{b[0], b[1], &byHand, &byBouquet}));
    EXPECT_EQ(byHand.previousOne, b[1]);
    EXPECT_EQ(byBouquet.previousOne, &byHand);
    byBouquet.OnCollected();
    EXPECT_EQ(byBouquet.previousOne, &byHand) << "a stacked one keeps its place, never following itself";

    StackObjects& loose = s.Bouquet("loose", RunnerScene::kAside + Vec3{10, 0, 0});
    // These tags throw, send off or shrink a stacked bouquet. The wait afterwards is longer than
    // the 0.15 s shrink, so a wrongly started one would have switched the object off by the check.
    for (const char* tag : {"Obstacle", "Finish", "Multiplier", "End"}) loose.OnTriggerEnter(s.Aside(tag));
    s.Run(0.2f);
    EXPECT_TRUE(loose.canCollect);
    EXPECT_TRUE(loose.gameObject().activeSelf());
    EXPECT_EQ(s.stack.size(), 4u);
}

TEST(StackObjects, AtTheEndAStackedBouquetShrinksAwayIntoThePool) {
    RunnerScene s;
    auto b = s.Stacked(2);
    b[1]->OnTriggerEnter(s.Aside("End"));
    EXPECT_FALSE(b[1]->isCollected);
    EXPECT_FALSE(b[1]->canCollect);
    EXPECT_EQ(s.stack.size(), 2u) << "listed until it has shrunk";

    // Only when the shrink is complete does the bouquet leave the list and go inactive. Removing
    // it earlier would let a drop during the shrink miss it.
    s.Run(0.15f);
    EXPECT_EQ(b[1]->transform().localScale().x, 0);
    EXPECT_FALSE(b[1]->gameObject().activeSelf());
    EXPECT_EQ(s.stack, (std::vector<StackObjects*>{b[0]}));
}

TEST(StackObjects, SurplusBouquetsPassTheFinishAndTakeOneCubeEach) {
    RunnerScene s;
    s.AddCollector();
    // There are two end points for five bouquets. The two farthest ahead reach the finish first
    // and take them, which leaves three for the cubes.
    LevelEnd& end = s.LoadLevelEnd(20, 2);
    s.Volume("Finish", {0, 0, 12}, {8, 4, 1});
    s.Volume("End", {0, 0, 20 + 61}, {8, 4, 1});
    auto b = s.Stacked(5);
    s.hand.StartRun();

    // At 11 per second the hand covers 15.4, past the finish at 12, while the front one of the
    // remaining three is at 15.4 + 3.2 = 18.6, short of the level end at 20.
    s.Run(1.4f);  // every bouquet has passed the finish, none has reached a cube
    EXPECT_FALSE(b[4]->isCollected);
    EXPECT_FALSE(b[3]->isCollected);
    EXPECT_EQ(s.stack, (std::vector<StackObjects*>{b[0], b[1], b[2]})) << "no end point left for these";
    EXPECT_EQ(s.hand.totalCount, 5);

    // Each arriving bouquet uses up one cube, so the three fill x1 to x3 in turn. The last one
    // leaving empties the list and doubles the speed.
    s.Run(2.0f);
    EXPECT_TRUE(s.stack.empty());
    std::vector<LevenEndTrigger*> cubes;
    s.rt.scene().FindAll(cubes);
    ASSERT_EQ(cubes.size(), 10u);
    for (size_t i = 0; i < cubes.size(); ++i) EXPECT_EQ(cubes[i]->isUsed, i < 3) << "cube x" << i + 1;
    EXPECT_EQ(end.lastUsedMultiplier, 3);
    EXPECT_EQ(s.hand.levelEndSpeed, 2);

    // The hand is at least at 3.4 * 11 = 37.4 by now, and 3 s at 22 per second would carry it 66
    // further, well past the end volume at 81.
    s.Run(3.0f);
    EXPECT_FALSE(s.hand.isActive) << "the hand met the end";
    EXPECT_FALSE(GameManager::isRunning);
}

TEST(StackObjects, AThrowStaysUntouchableForItsOneSecondFlightAndLandsOnTheTrack) {
    // The sideways draw is at most 2 either way, so 5.4 lands between 3.4 and 7.4 before clamping.
    // The result is thus exactly 3.3 whatever the generator gives.
    for (float x : {5.4f, -5.4f}) {  // any sideways draw would land it off the track
        SCOPED_TRACE(x);
        RunnerScene s;
        StackObjects& so = *s.Stacked(1)[0];
        so.transform().SetPosition({x, 0, 0});
        so.OnTriggerEnter(s.Aside("Obstacle"));

        s.Run(0.95f);
        EXPECT_FALSE(so.col->enabled()) << "still in the air";
        s.Run(0.1f);
        EXPECT_TRUE(so.col->enabled());
        const Vec3 at = so.transform().position();
        EXPECT_FLOAT_EQ(at.x, x > 0 ? 3.3f : -3.3f);
        EXPECT_NEAR(at.y, 0, 1e-4);
        EXPECT_GE(at.z, 8 - 1e-4);
        EXPECT_LE(at.z, 12 + 1e-4);
    }
}

TEST(StackObjects, ABouquetLeavingForTheLevelEndArrivesOnTimeAndNeverRejoins) {
    struct Case {
        const char* tag;
        float time;  // seconds to its place
        Vec3 place;
    };
    // A cube: a side step 2 ahead to x = -1. The finish: a flight to the end point (the level end is at 500).
    for (Case c : {Case{"Multiplier", 0.25f, {-1, 0, 3.6f}}, Case{"Finish", 1.4f, {0, 0, 700}}}) {
        SCOPED_TRACE(c.tag);
        RunnerScene s;
        s.AddCollector();
        s.LoadLevelEnd(500, 1);
        auto b = s.Stacked(2);
        b[1]->OnTriggerEnter(s.Aside(c.tag));
        EXPECT_FALSE(b[1]->isCollected);
        EXPECT_FALSE(b[1]->canCollect);
        EXPECT_EQ(s.stack, (std::vector<StackObjects*>{b[0]}));

        // The two checks bracket the arrival by 0.05 s on either side: 0.2 s and 0.3 s for the
        // cube, 1.35 s and 1.45 s for the finish.
        s.Run(c.time - 0.05f);
        EXPECT_GT(Vec3::Distance(b[1]->transform().position(), c.place), 0.01f) << "not there yet";
        s.Run(0.1f);
        EXPECT_NEAR(Vec3::Distance(b[1]->transform().position(), c.place), 0, 1e-3);

        // Neither the hand nor a stacked bouquet takes it back.
        s.anchorObj.GetComponentInChildren<StackObjectCollector>()->OnTriggerEnter(*b[1]->col);
        b[0]->OnTriggerEnter(*b[1]->col);
        EXPECT_EQ(s.stack, (std::vector<StackObjects*>{b[0]}));
        EXPECT_FALSE(b[1]->isCollected);
    }
}

TEST(StackObjects, WhenABouquetLeavesForTheLevelEndTheRestCloseUpBehindTheHand) {
    struct Case {
        size_t leaving;
        const char* tag;
    };
    // The held bouquet flies to an end point; one further on steps aside onto a cube.
    for (Case c : {Case{0, "Finish"}, Case{1, "Multiplier"}}) {
        SCOPED_TRACE(c.tag);
        RunnerScene s;
        s.LoadLevelEnd(500, 1);
        auto b = s.Stacked(3);
        s.hand.StartRun();
        b[c.leaving]->OnTriggerEnter(s.Aside(c.tag));
        s.Run(0.5f);

        // The ones left trail the hand along the track, 1.6 apart, rather than following the one that left.
        ASSERT_EQ(s.stack.size(), 2u);
        // Spacing is measured from the new index in the list, not from where a bouquet stood
        // before, so a follower still tied to the one that left would show up as a wrong z.
        const Vec3 anchor = s.anchorObj.transform().position();
        for (size_t i = 0; i < s.stack.size(); ++i) {
            const Vec3 at = s.stack[i]->transform().position();
            EXPECT_NEAR(at.y, anchor.y, 1e-4) << i;
            EXPECT_NEAR(at.z, anchor.z + 1.6f * float(i), 1e-3) << i;
        }
    }
}
