// Generated levels: the same seed gives the same text, the knobs rise with the
// level number, neighbours differ, and what is written passes the level check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Check.h"
#include "app/GameSession.h"
#include "app/GenerateCommand.h"
#include "app/LevelGenerator.h"

using namespace bloom::app;

// The first pair asks for the same level twice, which would catch state carried over from one call
// to the next. The other two change the seed and the level number one at a time, so each must
// matter by itself.
TEST(LevelGenerator, SameSeedSameTextAndOtherSeedsOtherLevels) {
    EXPECT_EQ(GenerateLevel(12, 3), GenerateLevel(12, 3));
    EXPECT_NE(GenerateLevel(12, 3), GenerateLevel(12, 4));
    EXPECT_NE(GenerateLevel(12, 3), GenerateLevel(13, 3));
}

TEST(LevelGenerator, KnobsRiseWithTheLevelNumberAndNeighboursDiffer) {
    LevelKnobs prev = KnobsFor(7, 14);
    EXPECT_EQ(prev.difficulty, 0);
    EXPECT_EQ(KnobsFor(60, 14).difficulty, 1);
    EXPECT_EQ(KnobsFor(90, 14).difficulty, 1) << "held at the top";
    // Walks on past level 60, where difficulty has reached 1, so the rules between neighbours are
    // also held on the flat end of the curve.
    for (int n = 8; n <= 70; ++n) {
        SCOPED_TRACE(n);
        const LevelKnobs k = KnobsFor(n, 14);
        EXPECT_GE(k.difficulty, prev.difficulty);
        EXPECT_GE(k.walkLength, prev.walkLength);
        EXPECT_GE(k.runnerLength, prev.runnerLength);
        EXPECT_GE(k.gates, prev.gates);
        EXPECT_GE(k.obstaclesPer100, prev.obstaclesPer100);
        EXPECT_GE(k.movingShare, prev.movingShare);
        EXPECT_GE(k.splitShare, prev.splitShare);
        // This knob and looseBouquets run the other way: they may fall or stay but not rise as
        // levels go on.
        EXPECT_LE(k.snakeWave, prev.snakeWave);
        EXPECT_GE(k.machines, prev.machines);
        EXPECT_GE(k.runnerObstacles, prev.runnerObstacles);
        EXPECT_LE(k.looseBouquets, prev.looseBouquets);
        EXPECT_NE(k.runnerLayout, prev.runnerLayout) << "no two neighbours share a runner layout";
        // Checks both directions: the theme must change at 11, 15, 19 and so on up to 67, and must
        // stay the same at the levels between.
        EXPECT_EQ(k.theme != prev.theme, (n - 7) % 4 == 0) << "a new theme every four levels";
        prev = k;
    }
    // The loop would also accept a knob that never moves, so this asks for a real rise.
    EXPECT_GT(KnobsFor(60, 14).runnerObstacles, KnobsFor(7, 14).runnerObstacles);
}

TEST(LevelGenerator, GeneratedLevelsPassTheCheckAcrossTheCurve) {
    const auto dir = std::filesystem::temp_directory_path() / "bloomrun_generate_test";
    std::filesystem::create_directories(dir);
    LevelChecker checker(GameSession::DefaultContentDir());
    for (int n : {7, 33, 60, 80}) {
        for (uint64_t seed : {1u, 99u}) {
            const std::string file = (dir / LevelFileName(n)).string();
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the checker opens the file. Both seeds of a level write to the same name, the
            // second replacing the first after it has been checked.
            std::ofstream(file, std::ios::binary) << GenerateLevel(n, seed);
            const auto problems = checker.CheckFile(file);
            // Gathers the problems into one text so that a failure shows them all at once.
            std::string all;
            for (const LevelProblem& p : problems) all += p.Line() + "\n";
            EXPECT_TRUE(problems.empty()) << "level " << n << " seed " << seed << "\n" << all;
        }
    }
}

TEST(LevelGenerator, PlayOrderListIsReplacedInItsOwnIndentation) {
    std::string scene = "{\n \"objects\": [\n  {\n    \"allLevels\": [\n     \"levels/level01.json\"\n    ]\n  }\n ]\n}\n";
    std::string error;
    ASSERT_TRUE(ReplaceLevelList(scene, {"levels/level01.json", "levels/level07.json"}, error)) << error;
    // Compares the whole text, so a change to the spacing anywhere in the scene fails as well. The
    // new entry takes the five spaces of the one before it.
    EXPECT_EQ(scene,
              "{\n \"objects\": [\n  {\n    \"allLevels\": [\n     \"levels/level01.json\",\n     "
              "\"levels/level07.json\"\n    ]\n  }\n ]\n}\n");
    std::string none = "{\"objects\": []}";
    EXPECT_FALSE(ReplaceLevelList(none, {}, error));
    EXPECT_NE(error.find("allLevels"), std::string::npos);
}

TEST(LevelGenerator, OnlyLevelFilesByTheirNumberJoinThePlayOrder) {
    // The name must match in full and in case, with nothing but digits between "level" and
    // ".json"; leading zeros are dropped, so "level07.json" gives 7.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"level07.json", 7},       {"level123.json", 123},  {"level.json", std::nullopt},
        {"level7.json.bak", std::nullopt}, {"level-7.json", std::nullopt}, {"level 7.json", std::nullopt},
        {"Level7.json", std::nullopt},     {"level7.JSON", std::nullopt},  {"level7a.json", std::nullopt},
        {"level99999999999999999999.json", std::nullopt},  // too large for a level: skipped, not a crash
    };
    for (const auto& [file, number] : cases) EXPECT_EQ(LevelNumber(file), number) << file;
}
