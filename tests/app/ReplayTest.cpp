// Recordings taken by bloomrun replay the run they recorded, trace line for
// trace line, with nothing but the recording; a recording that cannot replay
// the same run stops with a message naming its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Headless.h"
#include "app/InputSource.h"
#include "app/Options.h"
#include "app/Trace.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameManager.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;
using bloom::test::ReadText;
using bloom::test::TempFolder;
using bloom::test::WriteText;

namespace {

// A fresh program: the class-wide flags start clear, as they do when bloomrun starts.
void FreshProgram() {
    GameManager::canStart = false;
    GameManager::isRunning = false;
    Screen::Current() = Screen{};
}

int Headless(app::Options o) {
    FreshProgram();
    o.headless = true;
    o.quiet = true;
    const int code = app::RunHeadless(o);
    FreshProgram();
    return code;
}

std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    const std::string text = ReadText(file);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The first line where two traces part, or "" when they are the same.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(nothing)", y = i < b.size() ? b[i] : "(nothing)";
        if (x != y) return "line " + std::to_string(i + 1) + ": recorded " + x + ", replayed " + y;
    }
    return "";
}

}  // namespace

TEST(Replay, ARecordedRunReplaysLineForLineFromTheRecordingAlone) {
    const struct {
        unsigned long long seed;
        float skill;
        int savedLevels;  // completed levels in the save the run starts from
    } runs[] = {{2, 1.0f, 0}, {5, 0.0f, 0}, {8, 1.0f, 2}, {11, 0.0f, 4}};
    for (const auto& run : runs) {
        SCOPED_TRACE("seed " + std::to_string(run.seed) + " skill " + std::to_string(run.skill));
        TempFolder folder;
        std::filesystem::create_directories(folder.path / "save");
        if (run.savedLevels > 0)
            WriteText(folder / "save/progress.json",
                      "{\"levels\": " + std::to_string(run.savedLevels) + ", \"coins\": 40, \"vibrator\": 0}");
        app::Options record;
        record.levels = 3;
        record.seed = run.seed;
        record.skill = run.skill;
        record.saveDir = folder / "save";
        record.tracePath = folder / "recorded.jsonl";
        record.recordPath = folder / "run.input";
        ASSERT_EQ(Headless(record), 0);

        // Another save folder, the default seed and skill: the recording alone says where the run began.
        app::Options replay;
        replay.saveDir = folder / "elsewhere";
        replay.tracePath = folder / "replayed.jsonl";
        replay.replayPath = folder / "run.input";
        ASSERT_EQ(Headless(replay), 0);

        const std::vector<std::string> recorded = Lines(folder / "recorded.jsonl");
        EXPECT_GT(recorded.size(), 1000u);
        EXPECT_EQ(FirstDifference(recorded, Lines(folder / "replayed.jsonl")), "");
        // The replay kept to itself: the player's progress elsewhere was neither made nor changed.
        EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere/progress.json"));
    }
}

TEST(Replay, AFingerDraggedInTheWindowsWayReplaysOnTheHeadlessHost) {
    // The window feeds the finger between frames of measured, uneven length; its recording must
    // replay the same on a host that steps at a fixed 1/60 s.
    TempFolder folder;
    app::Options window;
    window.saveDir = folder / "save";
    window.recordPath = folder / "drag.input";
    {
        FreshProgram();
        app::Trace trace(folder / "recorded.jsonl", app::Trace::Report::None);
        Observe::Scope observing(trace);
        app::GameSession session(window);
        app::InputSource input(session, window, false);
        ASSERT_FALSE(input.piloted());
        session.Start();
        Input& finger = session.runtime().input();
        const Vec2 middle{270, 480};
        float x = 270;
        for (int f = 0; f < 900; ++f) {
            // The tap that starts the level, then a long drag swinging from side to side.
            if (f == 40) finger.PointerDown(middle);
            if (f == 41) finger.PointerUp(middle);
            if (f == 250) finger.PointerDown({x, 300});
            if (f > 250 && f < 880) {
                x = 270 + 180 * float((f / 90) % 2 == 0 ? (f % 90) : 90 - (f % 90)) / 90.0f - 90;
                finger.PointerMove({x, 300});
            }
            if (f == 880) finger.PointerUp({x, 300});
            session.Frame(f % 7 == 3 ? 0.031f : f % 5 == 0 ? 0.0123f : 1 / 60.0f);
        }
        std::string error;
        ASSERT_TRUE(input.SaveRecording(error)) << error;
        EXPECT_EQ(trace.phase(), "Walking");
    }
    FreshProgram();
    app::Options replay;
    replay.saveDir = folder / "elsewhere";
    replay.tracePath = folder / "replayed.jsonl";
    replay.replayPath = folder / "drag.input";
    ASSERT_EQ(Headless(replay), 0);
    const std::vector<std::string> recorded2 = Lines(folder / "recorded.jsonl");
    EXPECT_GT(recorded2.size(), 50u);
    EXPECT_EQ(FirstDifference(recorded2, Lines(folder / "replayed.jsonl")), "");
}

TEST(Replay, ARecordingThatCannotReplayTheRunStopsWithItsFileAndLine) {
    TempFolder folder;
    app::Options record;
    record.saveDir = folder / "save";
    record.recordPath = folder / "good.input";
    ASSERT_EQ(Headless(record), 0);
    const std::string good = ReadText(folder / "good.input");
    const size_t contentAt = good.find("content ") + 8;
    const size_t endAt = good.rfind("end ");
    ASSERT_NE(endAt, std::string::npos);

    std::string otherContent = good;
    otherContent.replace(contentAt, 16, "0000000000000000");
    std::string otherVersion = good;
    otherVersion.replace(0, good.find('\n'), "bloomrun-input 1");
    const struct {
        std::string text, error;
    } cases[] = {
        {otherContent, "bad.input:3: recorded with content 0000000000000000, but the content here is "},
        {good.substr(0, good.rfind('\n', endAt / 2) + 1), "the recording stops without its 'end' line: it was cut short"},
        {otherVersion, "bad.input:1: a recording of format version 1; this bloomrun reads version 2"},
    };
    for (const auto& c : cases) {
        WriteText(folder / "bad.input", c.text);
        app::Options replay;
        replay.headless = true;
        replay.saveDir = folder / "save";
        replay.replayPath = folder / "bad.input";
        FreshProgram();
        app::GameSession session(replay);
        try {
            app::InputSource input(session, replay, true);
            ADD_FAILURE() << "replayed " << c.error;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(folder / "bad.input:", 0), 0u) << e.what();
        }
    }
}
