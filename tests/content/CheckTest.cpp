// `bloomrun check` on the shipped levels and on levels built to break play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Check.h"
#include "app/CheckCommand.h"
#include "app/GameSession.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom::app;

namespace {

// Drives the level checker both directly and through the command's exit code, which is 0 for sound
// levels and 1 when the fixture's faults are found. The tests read problems as a list of file,
// object and text, matching parts of the text rather than whole messages. Content that cannot even
// be read has to come back as one problem in that same list, not as an exception. The last test
// lays bad files over a copy of the shipped content and then uses the same checker again, to show
// that a refusal leaves it working.
const std::string kFixture = std::string(BLOOM_SOURCE_DIR) + "/tests/content/fixtures/broken_level.json";

// The object path must match exactly, while the text only has to contain the part, so the rest of
// a message can be reworded without touching the tests.
bool Has(const std::vector<LevelProblem>& problems, const std::string& object, const std::string& part) {
    for (const LevelProblem& p : problems)
        if (p.object == object && p.what.find(part) != std::string::npos) return true;
    return false;
}

// A file that cannot be opened gives an empty string here; the edits made to the scene text then
// fail in ReplacedOnce, which names what it could not find.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first match only, in its own copy of the text. When the shipped scene no longer
// contains the wanted words, the test is marked failed and the text comes back unchanged; calling
// replace at npos would throw instead.
std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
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
    // Without a lower bound, an empty list would skip the loop below and pass having checked
    // nothing.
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
    // This holds for the PoolManager problems too: they name an object outside the level, yet
    // carry the path of the level file that was checked.
    for (const LevelProblem& p : problems) EXPECT_EQ(p.file, kFixture);
    EXPECT_TRUE(Has(problems, "Broken/Field/PlacementUntagged", "not \"FlowerPlacement\"")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Field/ObstacleUntagged", "not \"Obstacle\"")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Field/ObstacleThin", "0.10 thick")) << All(problems);
    // The pair of machines yields two problems, one under each object, with a different machine
    // number in each.
    EXPECT_TRUE(Has(problems, "Broken/Runner/MachineA", "machine 2")) << All(problems);
    EXPECT_TRUE(Has(problems, "Broken/Runner/MachineB", "machine 1")) << All(problems);
    EXPECT_TRUE(Has(problems, "PoolManager", "12 loose")) << All(problems);
    EXPECT_TRUE(Has(problems, "PoolManager", "up to 300 flowers")) << All(problems);
    // The exact count catches what the searches above cannot: a sound object reported by mistake,
    // or one fault listed twice.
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
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the checker opens the file.
    std::ofstream(file) << R"({"objects": [{"name": "Bad", "components": [
      {"type": "Level", "tr_mechanicSwitcherPos": "#nowhere"}]}]})";
    LevelChecker checker(GameSession::DefaultContentDir());
    auto problems = checker.CheckFile(file);
    ASSERT_EQ(problems.size(), 1u) << All(problems);
    EXPECT_EQ(problems[0].file, file);
    EXPECT_NE(problems[0].what.find("Bad: Level field \"tr_mechanicSwitcherPos\""), std::string::npos)
        << problems[0].what;
    EXPECT_NE(problems[0].what.find("nowhere"), std::string::npos);
    // A path with no file behind it is also one reported problem, from a checker that has just
    // refused another file.
    EXPECT_EQ(checker.CheckFile((dir / "missing.json").string()).size(), 1u);
    std::filesystem::remove_all(dir);
}

// Levels and scenes written to break the game: each is refused with its file,
// object and field, and the checker goes on to the next.
TEST(LevelCheck, HostileContentIsRefusedByNameInsteadOfStoppingTheGame) {
    namespace fs = std::filesystem;
    const fs::path shipped = GameSession::DefaultContentDir();
    const std::string scene = ReadText(shipped / "scenes/Game.json");
    auto level = [](const std::string& object) { return R"({"objects": [)" + object + "]}"; };
    // Repeats open, then inner, then close: nested(2, "[", "", "]") gives "[[]]". Building the
    // text in a loop keeps the 100,000-deep cases from recursing in the test itself.
    auto nested = [](int depth, const std::string& open, const std::string& inner, const std::string& close) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open;
        s += inner;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    // A chain of prefabs, each holding the next in place, 20 deep.
    std::vector<std::pair<std::string, std::string>> chain;
    // Files chain0 to chain19 each name the next number, so the level that starts at chain0 goes
    // well past the limit of 16 that the expected message quotes.
    for (int i = 0; i < 20; ++i)
        chain.emplace_back("prefabs/chain" + std::to_string(i) + ".json",
                           level(R"({"name": "C", "prefab": "prefabs/chain)" + std::to_string(i + 1) + R"(.json"})"));
    // The chain ends in a real prefab, so depth is the only thing wrong with it, not an absent
    // file or a loop.
    chain.emplace_back("prefabs/chain20.json", level(R"({"name": "End"})"));
    chain.emplace_back("levels/hostile.json", level(R"({"name": "Chain", "prefab": "prefabs/chain0.json"})"));

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // content path, text
        std::string message;                                     // a part of the one problem reported
    };
    // The numbers sit just past different limits. 1e400 is too big for a double, so the JSON
    // parser refuses it; 1e308 fits a double but not a float, and so does 1e39, so those get as
    // far as the field check. The pool sizes share one allowance of 10000: the first pool's 150
    // leaves 9850 for the second, and 9900 is refused.
    const Case cases[] = {
        {"a number no double holds",
         {{"levels/hostile.json", level(R"({"name": "Far", "position": [1e400, 0, 0]})")}},
         "levels/hostile.json: not valid JSON: number overflow"},
        {"children nested 100,000 deep",
         {{"levels/hostile.json", level(nested(100000, R"({"name": "A", "children": [)", R"({"name": "B"})", "]}"))}},
         "levels/hostile.json: field \"objects[0].children[0].children[0]"},
        {"a field value nested 100,000 deep",
         {{"levels/hostile.json", level(R"({"name": "A", "components": [{"type": "Level", "tr_mechanicSwitcherPos": )" +
                                        nested(100000, "[", "", "]") + "}]}")}},
         "nested more than 64 deep"},
        {"a position no float holds",
         {{"levels/hostile.json", level(R"({"name": "Far", "position": [1e308, 0, -1e308]})")}},
         "Far: field \"position\": expected 3 numbers [x, y, z], got [1e+308,0,-1e+308] (numbers in scene data lie "
         "within ±1e9)"},
        {"a rotation no float holds",
         {{"levels/hostile.json", level(R"({"name": "Spun", "rotation": [0, 1e39, 0]})")}},
         "Spun: field \"rotation\""},
        {"prefabs nested 20 deep", chain, "nested more than 16 prefabs deep"},
        {"a pool of two billion copies",
         {{"scenes/Game.json", ReplacedOnce(scene, R"("poolSize": 150)", R"("poolSize": 2147483647)")}},
         "PoolManager: PoolManager field \"pools[0].poolSize\": expected 0 to 10000 copies"},
        {"pools that together make too many",
         {{"scenes/Game.json", ReplacedOnce(scene, R"("poolSize": 28)", R"("poolSize": 9900)")}},
         "field \"pools[1].poolSize\": expected 0 to 9850 copies"},
        {"a prize that takes two billion levels",
         {{"scenes/Game.json", ReplacedOnce(scene, R"("requiredPassCount": 4)", R"("requiredPassCount": 2147483647)")}},
         "PrizeRule field \"rules[1].requiredPassCount\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shipped content, with the row's files laid over it.
        bloom::test::TempFolder dir;
        // Each case starts from a fresh copy, so a bad file from one row cannot reach the next.
        for (const char* part : {"scenes", "prefabs", "levels"})
            fs::copy(shipped / part, dir.path / part, fs::copy_options::recursive);
        // Cases that change only the scene are checked through this shipped level; a case that
        // brings its own level replaces it in the loop below.
        std::string checked = "levels/level01.json";
        bool sceneBroken = false;
        for (const auto& [path, text] : c.files) {
            std::ofstream(dir / path, std::ios::binary) << text;
            if (path.starts_with("levels/")) checked = path;
            sceneBroken = sceneBroken || path.starts_with("scenes/");
        }
        LevelChecker checker(dir.path.string());
        auto problems = checker.CheckFile(dir / checked);
        // Exactly one problem is expected, so a refusal must not set off follow-on reports. The
        // check also has to stop the test here, because the next line reads the first element.
        ASSERT_EQ(problems.size(), 1u) << All(problems);
        EXPECT_NE(problems[0].Line().find(c.message), std::string::npos) << problems[0].Line();
        // The same checker goes on to check a sound level.
        if (!sceneBroken) {
            // Skipped when the scene itself is bad, since even a shipped level reports a problem
            // there.
            EXPECT_TRUE(checker.CheckContentPath("levels/level02.json").empty());
        }
    }
}
