/*
 * Haptic pulses and analytics events are checked in two places: in the recording objects' own
 * counts and lists, and in the stream that a Sink picks up from Observe. The file-backed analytics
 * is then checked through the text it leaves on disk and through what it prints to stderr when it
 * can't write.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Observe.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/Haptics.h"

using namespace bloom;
using bloom::test::ReadText;
using bloom::test::TempFolder;
using bloom::test::WriteText;

namespace {

// Registers itself for its lifetime. The destructor clears the sink instead of restoring an
// earlier one, so keep one alive at a time. The parts are joined by spaces, so an event with an
// empty value ends in a space.
struct Sink : ObserverSink {
    std::vector<std::string> seen;
    void OnObserved(const ObservedEvent& e) override {
        seen.push_back(std::string(e.kind) + " " + std::string(e.name) + " " + std::string(e.value));
    }
    Sink() { Observe::SetSink(this); }
    ~Sink() override { Observe::SetSink(nullptr); }
};

}  // namespace

TEST(Haptics, PulsesPlayOnlyWhenSupportedAndSwitchedOn) {
    Sink sink;
    RecordingHaptics haptics;
    haptics.LightImpact();
    haptics.MediumImpact();
    haptics.SetEnabled(false);
    haptics.LightImpact();
    haptics.MediumImpact();
    haptics.SetEnabled(true);
    haptics.MediumImpact();
    // One light pulse came before the switch-off; the medium ones are one before it and one after
    // switching on again.
    EXPECT_EQ(haptics.lightCount(), 1);
    EXPECT_EQ(haptics.mediumCount(), 2);

    RecordingHaptics unsupported(false);
    unsupported.LightImpact();
    DesktopHaptics desktop;
    desktop.MediumImpact();
    EXPECT_EQ(unsupported.lightCount(), 0);
    // Pulses that were switched off, unsupported or sent to the desktop version must not be
    // observed either, which leaves three.
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"haptic light ", "haptic medium ", "haptic medium "}));
}

TEST(Analytics, EventsAreObservedAndKeptInOrder) {
    Sink sink;
    RecordingAnalytics analytics;
    analytics.GameplayStarted();
    analytics.LevelStarted(3);
    analytics.LevelFailed();
    analytics.LevelCompleted();
    EXPECT_EQ(analytics.events(),
              (std::vector<AnalyticsEvent>{
                  {"gameplay_started", {}}, {"level_started", 3}, {"level_failed", {}}, {"level_completed", {}}}));
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"analytics gameplay_started ", "analytics level_started 3",
                                                   "analytics level_failed ", "analytics level_completed "}));
}

TEST(FileAnalytics, AppendsOneJsonLinePerEvent) {
    TempFolder folder;
    // Written beforehand to show that new events are added after existing lines.
    WriteText(folder / "analytics.jsonl", "{\"event\":\"level_failed\",\"time\":\"earlier run\"}\n");
    FileAnalytics analytics(folder.path.string());
    analytics.GameplayStarted();
    analytics.LevelStarted(12);

    // Read while analytics is still alive, so each line must have reached the file without waiting
    // for the destructor.
    std::istringstream lines(ReadText(analytics.path()));
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "level_failed");
    EXPECT_EQ(events[1]["event"], "gameplay_started");
    EXPECT_FALSE(events[1].contains("level"));
    EXPECT_EQ(events[2]["event"], "level_started");
    EXPECT_EQ(events[2]["level"], 12);
    EXPECT_TRUE(events[2]["time"].get<std::string>().ends_with("Z"));
}

TEST(FileAnalytics, AnUnwritableFileIsReportedOnceAndPlayGoesOn) {
    TempFolder folder;
    // A regular file stands where the folder is expected, so no file can be created inside it.
    WriteText(folder / "blocked", "a file where the folder should be");
    FileAnalytics analytics(folder / "blocked");
    testing::internal::CaptureStderr();
    analytics.LevelStarted(1);
    analytics.LevelCompleted();
    const std::string reported = testing::internal::GetCapturedStderr();
    // Two events fail but only one line is printed.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
}
