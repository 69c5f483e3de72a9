/*
 * Feeds argument lists to ParseOptions and checks both outcomes: filled options, or no options and
 * an error that names the argument at fault. The accepted lists cover a plain run and the check,
 * generate and balance modes. A content folder is a case apart, since a missing one passes the
 * parser and is refused later, when GameSession looks it up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"

using namespace bloom::app;

namespace {
// Puts the program's name in front, as argv has it. The array has no closing null pointer, so the
// count alone marks its end.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "bloomrun");
    return ParseOptions(int(args.size()), args.data());
}
}  // namespace

TEST(Options, ReadsWhatAPlayerOrAScriptPasses) {
    ParseResult r = Parse({"--headless", "--levels", "3", "--seed", "42", "--skill", "0.25", "--save-dir", "/tmp/s",
                           "--trace", "t.jsonl", "--screenshot", "a.png", "--at", "12.5", "--size", "720x1280"});
    // ASSERT rather than EXPECT, because the next line dereferences the options and must not run
    // without them.
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.skill, 0.25f);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.tracePath, "t.jsonl");
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 12.5);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);

    ParseResult check = Parse({"check", "levels/a.json", "levels/b.json"});
    ASSERT_TRUE(check.options);
    EXPECT_EQ(check.options->mode, Options::Mode::Check);
    EXPECT_EQ(check.options->checkFiles, (std::vector<std::string>{"levels/a.json", "levels/b.json"}));

    ParseResult gen = Parse({"generate", "--from", "7", "--count", "54", "--seed", "14"});
    ASSERT_TRUE(gen.options) << gen.error;
    EXPECT_EQ(gen.options->mode, Options::Mode::Generate);
    EXPECT_EQ(gen.options->generateFrom, 7);
    EXPECT_EQ(gen.options->generateCount, 54);

    ParseResult bal = Parse({"balance", "levels/a.json", "--runs", "5", "--skill", "0,0.5,1", "--csv", "b.csv"});
    ASSERT_TRUE(bal.options) << bal.error;
    EXPECT_EQ(bal.options->mode, Options::Mode::Balance);
    EXPECT_EQ(bal.options->checkFiles, std::vector<std::string>{"levels/a.json"});
    EXPECT_EQ(bal.options->runs, 5);
    // In balance mode --skill takes a comma-separated list and fills `skills`; the plain run above
    // gives one number and reads it from `skill`.
    EXPECT_EQ(bal.options->skills, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(bal.options->csvPath, "b.csv");
}

TEST(Options, BadArgumentsAreRefusedByName) {
    struct Case {
        std::vector<const char*> args;
        std::string mentions;
    };
    // Covers missing values, text that is no number, values out of range and flags that exclude
    // each other. "nan" needs its own cases because it compares false with any limit, so a plain
    // range test can let it through. "0,2" has one good item and one bad, and "0,,1" an empty one.
    const std::vector<Case> cases = {
        {{"--levels", "many"}, "--levels"},
        {{"--levels"}, "--levels"},
        {{"--seed", "-1x"}, "--seed"},
        {{"--skill", "2"}, "--skill"},
        {{"--skill", "nan"}, "--skill"},
        {{"--skill", "-inf"}, "--skill"},
        {{"--at", "-3"}, "--at"},
        {{"--at", "nan"}, "--at"},
        {{"--at", "1e400"}, "--at"},
        {{"--at", "100000"}, "--at"},
        {{"--levels", "2147483647"}, "--levels"},
        {{"--size", "540"}, "--size"},
        {{"--size", "4x4"}, "--size"},
        {{"--trace"}, "--trace"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--record", "a", "--replay", "b"}, "--record"},
        {{"generate", "--count", "0"}, "--count"},
        {{"balance", "--runs", "x"}, "--runs"},
        {{"balance", "--skill", "0,2"}, "--skill"},
        {{"balance", "--skill", "0,,1"}, "--skill"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }

    // A content folder that is none is named as given, not by a file inside it.
    ParseResult missing = Parse({"--content", "/no/such/folder"});
    ASSERT_TRUE(missing.options);
    // Catches the exception by hand to compare its whole message; ADD_FAILURE is reached when
    // nothing was thrown.
    try {
        GameSession::ContentDir(*missing.options);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "--content /no/such/folder: no such folder");
    }
}
