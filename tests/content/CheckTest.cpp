// `bloomrun check` on the shipped levels and on levels built to break play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Check.h"
#include "app/CheckCommand.h"
#include "app/GameSession.h"

using namespace bloom::app;

namespace {

const std::string kFixture = std::string(BLOOM_SOURCE_DIR) + "/tests/content/fixtures/broken_level.json";

bool Has(const std::vector<LevelProblem>& problems, const std::string& object, const std::string& part) {
    for (const LevelProblem& p : problems)
        if (p.object == object && p.what.find(part) != std::string::npos) return true;
    return false;
}

std::string All(const std::vector<LevelProblem>& problems) {
    std::string s;
    for (const LevelProblem& p : problems) s += p.Line() + "\n";
    return s;
}

}  // namespace

TEST(LevelCheck, EveryShippedLevelPassesAndTheCommandSaysSo) {
    LevelChecker checker(GameSession::DefaultContentDir());
    const std::vector<std::string> levels = checker.SceneLevels();
    ASSERT_GE(levels.size(), 6u);
    for (const std::string& level : levels) {
        auto problems = checker.CheckContentPath(level);
        EXPECT_TRUE(problems.empty()) << All(problems);
    }
    Options o;
    o.mode = Options::Mode::Check;
    o.quiet = true;
    EXPECT_EQ(RunCheck(o), 0);
}

TEST(LevelCheck, BrokenLevelNamesEachFaultWithItsObjectAndTheCommandFails) {
    LevelChecker checker(GameSession::DefaultContentDir());
    auto problems = checker.CheckFile(kFixture);
    for (const LevelProblem& p : problems) EXPECT_EQ(p.file, kFixture);
    EXPECT_TRUE(Has(problems, "Broken/Field/PlacementUntagged", "not \"FlowerPlacement\"")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Field/ObstacleUntagged", "not \"Obstacle\"")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Field/ObstacleThin", "0.10 thick")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Runner/MachineA", "machine 2")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Runner/MachineB", "machine 1")) << All(problems);
    EXPECT_TRUE(Has(problems, "PoolManager", "12 loose")) << All(problems);
    EXPECT_TRUE(Has(problems, "PoolManager", "up to 300 flowers")) << All(problems);
    EXPECT_EQ(problems.size(), 7u) << All(problems);

    Options o;
    o.mode = Options::Mode::Check;
    o.quiet = true;
    o.checkFiles = {kFixture};
    EXPECT_EQ(RunCheck(o), 1);
}

TEST(LevelCheck, RefusedDataIsReportedWithFileObjectAndField) {
    const auto dir = std::filesystem::temp_directory_path() / "bloomrun_check_test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bad.json").string();
    std::ofstream(file) << R"({"objects": [{"name": "Bad", "components": [
      {"type": "Level", "tr_mechanicSwitcherPos": "#nowhere"}]}]})";
    LevelChecker checker(GameSession::DefaultContentDir());
    auto problems = checker.CheckFile(file);
    ASSERT_EQ(problems.size(), 1u) << All(problems);
    EXPECT_EQ(problems[0].file, file);
    EXPECT_NE(problems[0].what.find("Bad: Level field \"tr_mechanicSwitcherPos\""), std::string::npos)
        << problems[0].what;
    EXPECT_NE(problems[0].what.find("nowhere"), std::string::npos);
    EXPECT_EQ(checker.CheckFile((dir / "missing.json").string()).size(), 1u);
    std::filesystem::remove_all(dir);
}
