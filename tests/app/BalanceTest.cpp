// The balance report on a tiny level made by hand: its figures follow from its
// layout, and the CSV has one row per level and skill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Balance.h"
#include "app/GameSession.h"
#include "app/GenerateCommand.h"
#include "engine/platform/FileOps.h"

using namespace bloom::app;

namespace {

// A content folder with the shipped scene and prefabs and one level: a short walk with a line of flowers,
// a runner half with nothing in it, the level end. Nothing on it can be hit.
std::string TinyContent() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "bloomrun_balance_test";
    const fs::path shipped = GameSession::DefaultContentDir();
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    for (const char* sub : {"scenes", "prefabs"})
        fs::copy(shipped / sub, dir / sub, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string scene, error;
    const std::string scenePath = (dir / "scenes/Game.json").string();
    EXPECT_TRUE(bloom::ReadWholeFile(scenePath, scene, error) && ReplaceLevelList(scene, {"levels/tiny.json"}, error) &&
                bloom::ReplaceFileAtomically(scenePath, scene, error))
        << error;
    std::string field;
    for (int z = 10; z <= 60; ++z)
        field += std::string(field.empty() ? "" : ",") + R"({"prefab": "prefabs/placement.json", "position": [0, 0, )" +
                 std::to_string(z) + "]}";
    std::ofstream(dir / "levels/tiny.json") << R"({"objects": [{"name": "Tiny",
      "components": [{"type": "Level", "tr_mechanicSwitcherPos": "#switcherPos"}], "children": [
      {"id": "switcherPos", "name": "SwitcherPos", "position": [0, 0, 80]},
      {"name": "Field", "children": [)" + field + R"(]},
      {"prefab": "prefabs/level_end.json", "position": [0, 0, 152]}]}]})";
    return dir.string();
}

}  // namespace

TEST(Balance, ALevelWithNothingToHitGivesNoHitsAndEveryRunEndsWell) {
    BalancePlayer player(TinyContent());
    std::vector<BalanceRun> runs;
    for (float skill : {0.0f, 1.0f})
        for (uint64_t seed : {1u, 2u}) runs.push_back({"levels/tiny.json", skill, seed});
    std::vector<RunResult> results;
    for (const BalanceRun& run : runs) results.push_back(player.Play(run));
    for (const RunResult& r : results) {
        ASSERT_TRUE(r) << "the level did not end";
        EXPECT_TRUE(r->success) << "nothing can knock a bouquet off";
        EXPECT_EQ(r->obstacleHits, 0);
        EXPECT_TRUE(r->gateChoice.empty());
        EXPECT_NE(r->rank, "");
        EXPECT_GE(r->bouquetsSent, 5) << "the lowest rank hands over five";
        EXPECT_EQ(r->bouquetsAtFinish, r->bouquetsSent) << "nothing on the way adds or takes one";
        // The first five bouquets take the end points, each further one the next cube.
        EXPECT_EQ(r->multiplier, float(std::min(r->bouquetsAtFinish - 5, 10)));
        EXPECT_GT(r->topValue, 0);
        EXPECT_GT(r->seconds, 152 / 11.0f);
    }

    const std::vector<BalanceRow> rows = Summarize(runs, results);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].skill, 0);
    EXPECT_EQ(rows[1].skill, 1);
    for (const BalanceRow& row : rows) {
        EXPECT_EQ(row.runs, 2);
        EXPECT_EQ(row.successRate, 1);
        EXPECT_EQ(row.hits, 0);
    }
    const std::string csv = BalanceCsv(rows);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << "a header and one row per level and skill\n" << csv;
    EXPECT_EQ(csv.rfind("levels/tiny.json,1.00,2,1.000,", std::string::npos) != std::string::npos, true) << csv;
}

TEST(Balance, FlagsWhatADesignerShouldLookAt) {
    auto row = [](const char* level, float skill, float success, float money, float mult, int best) {
        BalanceRow r;
        r.level = level;
        r.skill = skill;
        r.successRate = success;
        r.money = money;
        r.multiplier = mult;
        r.bestRank = best;
        return r;
    };
    const std::vector<BalanceRow> rows = {
        row("a", 0, 1, 900, 10, 5), row("a", 1, 1, 900, 10, 5),   // skill changes nothing; careless x10
        row("b", 0, 0, 0, 0, 3), row("b", 1, 1, 600, 6, 4),       // careful never Legend
        row("c", 0, 0.5f, 400, 4, 4), row("c", 1, 1, 1800, 9, 5), // easier than b
    };
    const std::vector<std::string> expected = {
        "a: skill changes nothing", "a: a careless run (skill 0.00) reaches x10",
        "b: a careful run (skill 1.00) never reaches \"Legend\"", "c: easier than b (earns 1100$ against 300$)"};
    EXPECT_EQ(Flags(rows), expected);
}
