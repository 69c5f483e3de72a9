// Whole levels of the shipped content played through the input path, as a
// finger would: the autopilot taps, drags and presses the panels' buttons, and
// the tests read what the game showed, reported and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LevelPlay.h"
#include "engine/platform/FileKeyValueStore.h"
#include "game/flow/LevelHandler.h"
#include "game/flow/SaveLoadManager.h"
#include "game/player/PlayerController.h"

using namespace bloom;
using bloom::test::LevelPlay;
using bloom::test::PlaySetup;
using bloom::test::SeenEvent;
using bloom::test::SeenLevel;

namespace {

constexpr int kHandMadeLevels = 6;  // the first levels of the play order, played here in full
constexpr size_t kShippedLevels = 60;
// Phases are seen on frame boundaries, and every wait or tween in a chain ends on the first frame at
// or after its time, so a chain of them may run late by a frame, and never early.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kOneFrame = kFrame + 1e-9;
constexpr double kTwoFrames = 2 * kFrame + 1e-9;

// One run of every hand-made level in order on a fresh save, at full skill; played once and shared,
// since each test below reads a different part of the same run.
struct WholeRun {
    bool inTime = false;
    std::vector<SeenEvent> events;
    std::vector<SeenLevel> levels;
    size_t levelsInPlayOrder = 0;
    int savedLevels = -1;  // "levels" as the save folder holds it after the run
};

const WholeRun& EveryLevelOnce() {
    static const WholeRun run = [] {
        WholeRun r;
        LevelPlay play;
        r.inTime = play.Play(kHandMadeLevels);
        r.events = play.events();
        r.levels = play.levels();
        if (LevelHandler::I) r.levelsInPlayOrder = LevelHandler::I->allLevels.size();
        r.savedLevels = FileKeyValueStore(play.session().saveDir()).GetInt(SaveLoadManager::KEY_LEVEL, -1);
        return r;
    }();
    return run;
}

int RankOf(const std::string& label) {
    const auto& names = PlayerController::levelName;
    return int(std::find(names.begin(), names.end(), label) - names.begin());
}

}  // namespace

TEST(LevelPlay, EveryHandMadeLevelEndsInSuccessOnAutopilot) {
    const WholeRun& run = EveryLevelOnce();
    EXPECT_GE(run.levelsInPlayOrder, kShippedLevels);
    ASSERT_TRUE(run.inTime) << "a level did not end within " << LevelPlay::kLevelTimeLimit << " s";
    ASSERT_EQ(run.levels.size(), size_t(kHandMadeLevels));
    const std::vector<std::string> order{"Ready", "Intro", "Walking", "HandingOver", "Running", "Finishing", "Success"};
    for (size_t i = 0; i < run.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const SeenLevel& level = run.levels[i];
        EXPECT_TRUE(level.succeeded);
        EXPECT_EQ(level.phase.count("Fail"), 0u);
        // Each phase began once, in the order of a level's life.
        for (size_t p = 0; p + 1 < order.size(); ++p) EXPECT_GT(level.Between(order[p], order[p + 1]), 0.0) << order[p];
        EXPECT_LE(level.Between("Ready", "Success"), LevelPlay::kLevelTimeLimit);
    }
}

TEST(LevelPlay, EachHandMadeLevelStartedOnItsOwnEndsInSuccessOnAutopilot) {
    // Started from a save that has it next, as a player coming back to it (or a benchmark) does, a level
    // meets its moving obstacles at other moments than after the levels before it in one run. Level 3's
    // sliding hedge sweeps all but the edge of the track while a long stack passes it: a careful hand
    // keeps to the edge rather than dragging its far bouquets across the hedge's path.
    for (int saved = 0; saved < kHandMadeLevels; ++saved) {
        SCOPED_TRACE("level " + std::to_string(saved + 1));
        PlaySetup setup;
        setup.savedLevels = saved;
        LevelPlay play(setup);
        ASSERT_TRUE(play.Play(1));
        ASSERT_EQ(play.levels().size(), 1u);
        EXPECT_EQ(play.levels()[0].number, saved + 1);
        EXPECT_TRUE(play.levels()[0].succeeded);
    }
}

TEST(LevelPlay, PhasesFollowTheirTimingsFromTapToSuccess) {
    const WholeRun& run = EveryLevelOnce();
    ASSERT_EQ(run.levels.size(), size_t(kHandMadeLevels));
    for (size_t i = 0; i < run.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const SeenLevel& level = run.levels[i];
        ASSERT_TRUE(level.succeeded);

        // The tap starts the Intro; the camera glides 2.3 s, waits 0.5 s, then the player steers.
        EXPECT_TRUE(level.tapAtStart);
        EXPECT_NEAR(level.Between("Intro", "Walking"), 2.3 + 0.5, kOneFrame);
        EXPECT_GE(level.Between("Intro", "Walking"), 2.3 + 0.5 - 1e-9);

        // The hand-over: a 0.5 s turn, a 3 s walk, 1.4 s idle, one bouquet every 0.3 s, 1.4 s, then
        // the camera's 2 s glide to the runner view. The rank on her label sets the bouquets:
        // rank x 3 + 2, and that many ride on the hand when the runner starts. A chain of one wait
        // per bouquet: its frame boundaries add up to two frames at most.
        const int rank = RankOf(level.rankAtHandOver);
        EXPECT_EQ(rank, level.rankLevelAtHandOver) << level.rankAtHandOver;
        const int bouquets = rank * 3 + 2;
        EXPECT_EQ(level.bouquetsAtRunning, bouquets);
        EXPECT_NEAR(level.Between("HandingOver", "Running"), 0.5 + 3 + 1.4 + 0.3 * bouquets + 1.4 + 2, kTwoFrames);
        EXPECT_GE(level.Between("HandingOver", "Running"), 0.5 + 3 + 1.4 + 0.3 * bouquets + 1.4 + 2 - 1e-9);

        // The end: the hand flies 1 s, waits 0.5 s, the money column rises after 0.5 s for
        // (totalCount x 17 + 10) x 0.01 s kept within 0.5..2, and 0.7 s later the level is won.
        ASSERT_GE(level.totalCount, 0);
        const double rise = std::clamp((level.totalCount * 17 + 10) * 0.01, 0.5, 2.0);
        EXPECT_NEAR(level.Between("Finishing", "Success"), 1 + 0.5 + 0.5 + rise + 0.7, kOneFrame);
        EXPECT_GE(level.Between("Finishing", "Success"), 1 + 0.5 + 0.5 + rise + 0.7 - 1e-9);
    }
}

TEST(LevelPlay, TheRunnerHalfKeepsTheInGameViewAndTheStackFillsTheCubesFromTheFirst) {
    const WholeRun& run = EveryLevelOnce();
    ASSERT_EQ(run.levels.size(), size_t(kHandMadeLevels));
    for (size_t i = 0; i < run.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const SeenLevel& level = run.levels[i];
        EXPECT_TRUE(level.inGameViewAtRunning) << "the main menu came back for the runner half";
        // Each cube takes one bouquet, so the bouquets left reach from x1 on without a gap.
        ASSERT_EQ(level.cubesUsed.size(), 10u);
        const size_t used = size_t(std::count(level.cubesUsed.begin(), level.cubesUsed.end(), 'U'));
        EXPECT_GT(used, 0u);
        EXPECT_EQ(level.cubesUsed, std::string(used, 'U') + std::string(10 - used, '.'));
    }
}

TEST(LevelPlay, AnalyticsReportEachLevelInOrderWithItsNumber) {
    const WholeRun& run = EveryLevelOnce();
    std::vector<std::pair<std::string, std::string>> seen, expected;
    for (const SeenEvent& e : run.events)
        if (e.kind == "analytics") seen.emplace_back(e.name, e.value);
    for (int n = 1; n <= kHandMadeLevels; ++n) {
        expected.emplace_back("gameplay_started", "");
        expected.emplace_back("level_started", std::to_string(n));
        expected.emplace_back("level_completed", "");
    }
    EXPECT_EQ(seen, expected);
}

TEST(LevelPlay, EachCompletedLevelRaisesTheSavedCountAndTheTitle) {
    const WholeRun& run = EveryLevelOnce();
    // The count is written right after the completion is reported, one step per level.
    std::vector<std::string> saved;
    for (size_t i = 0; i < run.events.size(); ++i) {
        const SeenEvent& e = run.events[i];
        if (e.kind != "store" || e.name != SaveLoadManager::KEY_LEVEL) continue;
        saved.push_back(e.value);
        ASSERT_GT(i, 0u);
        EXPECT_EQ(run.events[i - 1].name, "level_completed") << "store event at frame " << e.frame;
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= kHandMadeLevels; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(run.savedLevels, kHandMadeLevels);

    // Each level shows its number: "LEVEL 1" on a fresh save, "LEVEL 2" after the first, ...
    ASSERT_EQ(run.levels.size(), size_t(kHandMadeLevels));
    for (size_t i = 0; i < run.levels.size(); ++i) {
        EXPECT_EQ(run.levels[i].title, "LEVEL " + std::to_string(i + 1));
        EXPECT_EQ(run.levels[i].number, int(i + 1));
    }
}

TEST(LevelPlay, ReplayedInputPlaysTheSameLevelEventForEvent) {
    InputRecording recording;
    std::vector<SeenEvent> recorded;
    {
        PlaySetup setup;
        setup.seed = 7;
        setup.record = &recording;
        LevelPlay play(setup);
        ASSERT_TRUE(play.Play(1));
        ASSERT_EQ(play.levels().size(), 1u);
        ASSERT_TRUE(play.levels()[0].succeeded);
        recorded = play.events();
        recording.SetFrames(play.frame());
    }
    ASSERT_FALSE(recording.events().empty());
    recording.start().content = "shipped";
    recording.start().culture = "en_US";
    // Through the saved text, as --record and --replay pass it.
    std::string error;
    std::optional<InputRecording> loaded = InputRecording::Parse(recording.ToText(), "recording", error);
    ASSERT_TRUE(loaded) << error;

    PlaySetup setup;
    setup.seed = 7;
    setup.replay = &*loaded;
    LevelPlay replay(setup);
    ASSERT_TRUE(replay.Play(1));
    const std::vector<SeenEvent>& replayed = replay.events();
    const auto [a, b] = std::mismatch(recorded.begin(), recorded.end(), replayed.begin(), replayed.end());
    if (a != recorded.end() || b != replayed.end()) {
        ADD_FAILURE() << "first difference at event " << (a - recorded.begin()) << ": recorded "
                      << (a != recorded.end() ? testing::PrintToString(*a) : "nothing") << ", replayed "
                      << (b != replayed.end() ? testing::PrintToString(*b) : "nothing");
    }
    EXPECT_EQ(recorded.size(), replayed.size());
}

TEST(LevelPlay, CarelessSteeringEndsTheLaterLevelsAtALowerRank) {
    // The later levels lay their flowers off the middle of the track, so steering pays there: a good
    // run hands over as Legend, a careless one (skill 0) over the same levels never higher and, over
    // them all, lower (level 4 is so rich in flowers that a lucky careless walk may reach Legend too).
    const WholeRun& good = EveryLevelOnce();
    ASSERT_EQ(good.levels.size(), size_t(kHandMadeLevels));
    PlaySetup setup;
    setup.skill = 0.0f;
    setup.savedLevels = 3;
    LevelPlay careless(setup);
    ASSERT_TRUE(careless.Play(kHandMadeLevels - 3));
    ASSERT_EQ(careless.levels().size(), size_t(kHandMadeLevels - 3));
    int carelessRanks = 0, goodRanks = 0;
    for (const SeenLevel& level : careless.levels()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        ASSERT_GE(level.number, 4);
        const SeenLevel& goodLevel = good.levels[size_t(level.number - 1)];
        // A careless run may lose the runner half (and play the level again); the hand-over came first.
        EXPECT_EQ(goodLevel.rankAtHandOver, "Legend");
        EXPECT_LE(level.rankLevelAtHandOver, goodLevel.rankLevelAtHandOver) << level.rankAtHandOver;
        carelessRanks += level.rankLevelAtHandOver;
        goodRanks += goodLevel.rankLevelAtHandOver;
    }
    EXPECT_LT(carelessRanks, goodRanks);
}

TEST(LevelPlay, LevelOneSoundsEachEventAtItsMoment) {
    const WholeRun& run = EveryLevelOnce();
    ASSERT_GE(run.levels.size(), 2u);
    const SeenLevel& level = run.levels[0];
    const long end = run.levels[1].phase.at("Ready");
    std::map<std::string, std::vector<const SeenEvent*>> sounds;
    for (const SeenEvent& e : run.events)
        if (e.kind == "sound" && e.frame < end) sounds[e.name].push_back(&e);
    auto within = [&](const std::string& name, const std::string& from, const std::string& to) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sounds[name].empty());
        for (const SeenEvent* e : sounds[name]) {
            EXPECT_GE(e->frame, level.phase.at(from)) << e->time;
            EXPECT_LE(e->frame, level.phase.at(to)) << e->time;
        }
    };

    // The music starts with the scene, once; the start tap is heard as the level starts.
    ASSERT_EQ(sounds["music"].size(), 1u);
    EXPECT_EQ(sounds["music"][0]->value, "loop");
    EXPECT_EQ(sounds["tap"].front()->frame, level.phase.at("Intro"));
    // The walk: flowers (a quick run climbs up to an octave), the rank ups she made, the door she took.
    within("flower", "Walking", "HandingOver");
    within("rank_up", "Walking", "HandingOver");
    within("door_right", "Walking", "HandingOver");
    EXPECT_EQ(sounds["flower"].front()->value, "1");
    float highest = 0;
    for (const SeenEvent* e : sounds["flower"]) highest = std::max(highest, std::stof(e->value));
    EXPECT_GT(highest, 1.0f);
    EXPECT_LE(highest, 2.0f);
    EXPECT_EQ(int(sounds["rank_up"].size()) - int(sounds["rank_down"].size()), level.rankLevelAtHandOver - 1);
    // The hand-over: each bouquet is heard thrown and, 3 s later, caught.
    within("throw", "HandingOver", "Running");
    within("catch", "HandingOver", "Running");
    ASSERT_EQ(sounds["throw"].size(), size_t(level.bouquetsAtRunning));
    ASSERT_EQ(sounds["catch"].size(), sounds["throw"].size());
    for (size_t i = 0; i < sounds["throw"].size(); ++i)
        EXPECT_NEAR(sounds["catch"][i]->time - sounds["throw"][i]->time, 3.0, 2.0 / 60);
    // The runner and the end: machines, the cubes rising in pitch, the money column, then success.
    within("convert", "Running", "Finishing");
    within("cube", "Running", "Finishing");
    for (size_t i = 1; i < sounds["cube"].size(); ++i)
        EXPECT_GT(std::stof(sounds["cube"][i]->value), std::stof(sounds["cube"][i - 1]->value));
    ASSERT_EQ(sounds["money"].size(), 1u);
    within("money", "Finishing", "Success");
    ASSERT_EQ(sounds["success"].size(), 1u);
    EXPECT_EQ(sounds["success"][0]->frame, level.phase.at("Success"));
}

TEST(LevelPlay, WalkingTheClearMiddleCostsNothingAndAHitShowsWhatItCost) {
    // Level 1 lays a rock right of the middle and a puddle left of it. Tapped to start and never
    // steered, she walks the clear line between them: no hit. The unsteered hand may lose its bouquets
    // (and the level) in the runner half; the walk is what counts here.
    InputRecording taps;
    // Then the success view's next-level button, or the fail view's retry above it.
    for (auto [frame, at] : {std::pair{30L, Vec2{270, 480}}, std::pair{75L * 60, Vec2{270, 100}},
                             std::pair{75L * 60 + 30, Vec2{270, 180}}}) {
        taps.Add({frame, InputEvent::Kind::PointerDown, at});
        taps.Add({frame + 2, InputEvent::Kind::PointerUp, at});
    }
    PlaySetup setup;
    setup.replay = &taps;
    LevelPlay straight(setup);
    ASSERT_TRUE(straight.Play(1));
    ASSERT_TRUE(straight.levels().at(0).phase.count("Running")) << "she never handed over";
    for (const SeenEvent& e : straight.EventsOf("sound")) EXPECT_NE(e.name, "hit") << e.time;

    // A careless walk meets an obstacle: the hit is heard, and its cost floats up over her at once.
    PlaySetup careless;
    careless.skill = 0.0f;
    LevelPlay play(careless);
    ASSERT_TRUE(play.Play(1));
    std::vector<long> hits, shown;
    for (const SeenEvent& e : play.events()) {
        if (e.kind == "sound" && e.name == "hit") hits.push_back(e.frame);
        if (e.kind == "text" && e.value == "-20") shown.push_back(e.frame);
    }
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(shown.front(), hits.front());
}

TEST(LevelPlay, SuccessPanelShowsWhatTheRunReachedAndSavesNothingForIt) {
    // The result as last counted up on the success panel: "x<multiplier> · <money>$".
    struct Result {
        int multiplier = -1, money = -1;
        std::vector<std::string> stored;  // "key=value" of every store write
    };
    auto resultOf = [](const std::vector<SeenEvent>& events, long until) {
        Result r;
        for (const SeenEvent& e : events) {
            if (e.frame >= until) break;
            if (e.kind == "text" && e.object == "Result")
                std::sscanf(e.value.c_str(), "x%d \u00b7 %d$", &r.multiplier, &r.money);
            if (e.kind == "store") r.stored.push_back(e.name + "=" + e.value);
        }
        return r;
    };
    const WholeRun& run = EveryLevelOnce();
    ASSERT_GE(run.levels.size(), 2u);
    const Result good = resultOf(run.events, run.levels[1].phase.at("Ready"));

    // A careless run may lose the level and play it again; its first win is the one compared.
    PlaySetup setup;
    setup.skill = 0.0f;
    LevelPlay careless(setup);
    for (int attempt = 0; attempt < 5 && (careless.levels().empty() || !careless.levels().back().succeeded);
         ++attempt)
        ASSERT_TRUE(careless.Play(1));
    ASSERT_TRUE(careless.levels().back().succeeded);
    const Result poor = resultOf(careless.events(), careless.frame() + 1);
    ASSERT_LT(careless.levels().back().totalCount, run.levels[0].totalCount);

    // Fewer bouquets at the finish: a lower money column, and no further along the cubes.
    EXPECT_GT(good.money, 0);
    EXPECT_LT(poor.money, good.money);
    EXPECT_GE(poor.multiplier, 1);
    EXPECT_LE(poor.multiplier, good.multiplier);
    EXPECT_LE(good.multiplier, 10);
    // Shown only: both runs save exactly the same (the level count), nothing for the result.
    EXPECT_EQ(poor.stored, good.stored);
    EXPECT_EQ(good.stored, std::vector<std::string>{"levels=1"});
}
