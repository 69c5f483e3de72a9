// Heap allocations of whole shipped levels, played in-process on autopilot,
// from the first Walking frame to the level's end: Success, or Fail where the
// autopilot loses the level (the counting operator new of this test program,
// see tests/engine/AllocationTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "engine/core/Observe.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectStorage.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "tests/engine/AllocationCount.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;

namespace {

// The allocation count at each phase the level enters from the first Walking
// frame on, so that a failure names the phase an allocation happened in.
struct PhaseWatch : ObserverSink {
    struct Mark {
        std::string phase;
        long count;
    };
    std::vector<Mark> marks;
    PhaseWatch() { marks.reserve(16); }  // so that the watch itself allocates nothing while the level runs
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind != "phase" || (marks.empty() && e.name != "Walking") || ended()) return;
        marks.push_back({std::string(e.name), alloc_count::Count()});
    }
    bool ended() const { return !marks.empty() && (marks.back().phase == "Success" || marks.back().phase == "Fail"); }
    // "Walking 0, HandingOver 2, …": allocations from each phase's start to the next one's.
    std::string PerPhase() const {
        std::string out;
        for (size_t i = 0; i + 1 < marks.size(); ++i)
            out += (i ? ", " : "") + marks[i].phase + " " + std::to_string(marks[i + 1].count - marks[i].count);
        return out;
    }
    long InPlay() const { return marks.back().count - marks.front().count; }
};

}  // namespace

// Everything a level's play needs is made before its first frame: the money
// column's pieces, room for the stack, the bouquets' flights, the waits, the
// contacts and the interface lists, sized from what the level holds. So from
// the first Walking frame to the level's end nothing is allocated at all.
TEST(LevelAllocation, AWholeLevelAllocatesNothingFromTheFirstWalkingFrameToItsEnd) {
    if (!ObjectStorage::Pooled())
        GTEST_SKIP() << "a sanitizer build keeps scene objects' memory on the heap, where each list's growth allocates";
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
        ASSERT_GT(alloc_count::Count(), 0) << "the counting operator new is not in use";
        EXPECT_EQ(watch.InPlay(), 0) << watch.PerPhase();
    }
}
