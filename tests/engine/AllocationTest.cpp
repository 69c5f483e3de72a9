#include <gtest/gtest.h>

#include <string>

#include "CountingNew.h"  // counts the heap allocations of this whole test program
#include "SteadyScene.h"
#include "engine/anim/Animator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tw.h"

using namespace bloom;

TEST(Allocation, SteadyFramesOfABusyLevelAllocateNothing) {
    steady::SteadyScene scene;
    scene.Run(240);  // two rounds: every list and pool has reached its size
    const steady::Tally before = scene.tally;
    const long allocationsBefore = alloc_count::Count();
    ASSERT_GT(allocationsBefore, 0) << "the counting operator new is not in use";
    scene.Run(600);
    const long allocations = alloc_count::Count() - allocationsBefore;
    EXPECT_EQ(allocations, 0);

    // Ten seconds of everything the scene runs really happened.
    const steady::Tally& now = scene.tally;
    EXPECT_GT(now.contacts - before.contacts, 2000);
    EXPECT_NEAR(double(now.ticks - before.ticks), 100, 1);
    EXPECT_EQ(now.frameEnds - before.frameEnds, 600);
    EXPECT_EQ(now.animationEvents - before.animationEvents, 10);
    EXPECT_EQ(now.tweenUpdates - before.tweenUpdates, 600);
    EXPECT_GT(scene.particles->particleCount(), 30);
    EXPECT_EQ(scene.rt.tweens().activeCount(), 18 + 3);
}

namespace {

struct Blinker : Behaviour {
    int blinks = 0;
    std::string_view TypeName() const override { return "Blinker"; }
    static Routine Blink(Blinker* self) {
        co_await WaitForSeconds{0.05f};
        ++self->blinks;
    }
};

}  // namespace

TEST(Allocation, RoutinesStartedAgainReuseTheFramesOfEndedOnes) {
    Runtime rt;
    Blinker& host = rt.scene().CreateObject("host").AddComponent<Blinker>();
    auto round = [&] {
        for (int i = 0; i < 3; ++i) StartRoutine(host, Blinker::Blink(&host));
        rt.Frame(0.1f);
        rt.Frame(0.1f);
    };
    round();  // makes the frames and the scheduler's lists
    const long before = alloc_count::Count();
    for (int i = 0; i < 5; ++i) round();
    EXPECT_EQ(alloc_count::Count() - before, 0);
    EXPECT_EQ(host.blinks, 18);
}

TEST(Allocation, AWokenAnimatorTakesItsFirstParametersWithoutAllocating) {
    // A pooled object's animator is set for the first time in the middle of play.
    Runtime rt;
    Animator& animator = rt.scene().CreateObject("flower").AddComponent<Animator>();
    const std::string names[] = {"None", "Open", "Close", "Wilt"};
    const long before = alloc_count::Count();
    for (const std::string& n : names) {
        animator.SetTrigger(n);
        animator.SetFloat(n, 1);
        animator.SetBool(n, true);
        animator.SetInteger(n, 2);
    }
    EXPECT_EQ(alloc_count::Count() - before, 0);
    EXPECT_EQ(animator.stateName(), "Wilt");
}

TEST(Allocation, PathTweensMadeAgainReuseTheListsOfFinishedOnes) {
    Runtime rt;
    Transform& flyer = rt.scene().CreateObject("flyer").transform();
    const Vec3 longPath[] = {{0, 2, 1}, {0, 3, 2}, {0, 2, 3}, {0, 0, 4}};
    const Vec3 shortPath[] = {{1, 1, 0}, {2, 0, 0}};
    auto round = [&](std::span<const Vec3> path) {
        Tw::Path(flyer, path, 0.1f).SetEase(Ease::Linear);
        for (int i = 0; i < 8; ++i) rt.Frame(1.0f / 60.0f);
    };
    round(longPath);  // the first path makes its lists
    const long before = alloc_count::Count();
    round(shortPath);
    round(longPath);
    EXPECT_EQ(alloc_count::Count() - before, 0);
    EXPECT_NEAR(Vec3::Distance(flyer.position(), {0, 0, 4}), 0, 1e-5);  // still flown to its end
}
