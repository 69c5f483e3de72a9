#include <gtest/gtest.h>

#include "CountingNew.h"  // counts the heap allocations of this whole test program
#include "SteadyScene.h"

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
