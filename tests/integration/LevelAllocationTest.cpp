// Heap allocations of whole shipped levels, played in-process on autopilot,
// from the first Walking frame to the level's end: Success, or Fail where the
// autopilot loses the level (the counting operator new of this test program,
// see tests/engine/AllocationTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "engine/core/Observe.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "tests/engine/AllocationCount.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;

namespace {

// The allocation count when the first Walking frame began and when the level ended.
struct PhaseWatch : ObserverSink {
    std::string phase;
    long walkingBegan = -1, endedAt = -1;
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind != "phase") return;
        phase.assign(e.name);
        if (phase == "Walking" && walkingBegan < 0) walkingBegan = alloc_count::Count();
        if (ended()) endedAt = alloc_count::Count();
    }
    bool ended() const { return phase == "Success" || phase == "Fail"; }
};

}  // namespace

// The money column, the level end, the bouquets' flights and the autopilot's
// steering all run on what the level made before its first frame. What is
// left is the first use of lists that then keep their room: the stack of
// bouquets and the money anchor's children growing to their size, the node
// lists of the first flight paths in the air at once, the contact lists, and
// the routine frames of the first delayed actions. Each level stays within
// this figure (level 1 to 6 measured 90 to 131); a column or a level end built
// in play again would cost thousands.
TEST(LevelAllocation, AWholeLevelAllocatesOnlyWhereListsFirstGrow) {
    constexpr long kMostInPlay = 150;
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        GameManager::canStart = false;
        GameManager::isRunning = false;
        test::TempFolder save;
        app::Options options;
        options.headless = true;
        options.saveDir = save.path.string();
        auto game = std::make_unique<app::GameSession>(options);
        app::Autopilot pilot(*game, 1.0f, options.seed);
        game->runtime().SetInputCallback([&] { pilot.Feed(game->runtime().input()); });
        game->runtime().store().SetInt(SaveLoadManager::KEY_LEVEL, level);

        PhaseWatch watch;
        {
            Observe::Scope observing(watch);
            game->Start();
            const float began = Time::Now().time;
            while (!watch.ended() && Time::Now().time - began < 300) game->Frame(1.0f / 60);
        }
        game.reset();
        GameManager::canStart = false;
        GameManager::isRunning = false;

        ASSERT_TRUE(watch.ended());
        ASSERT_GE(watch.walkingBegan, 0);
        ASSERT_GT(alloc_count::Count(), 0) << "the counting operator new is not in use";
        EXPECT_LE(watch.endedAt - watch.walkingBegan, kMostInPlay) << watch.phase;
    }
}
