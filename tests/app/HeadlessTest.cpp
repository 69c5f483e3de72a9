// How a headless run ends: a run that could not write what it was asked to
// write says so and fails, rather than reporting a run that went well.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Headless.h"
#include "app/Options.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameManager.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;
using bloom::test::TempFolder;

namespace {
// A fresh program: the class-wide flags start clear, as they do when bloomrun starts.
void FreshProgram() {
    GameManager::canStart = false;
    GameManager::isRunning = false;
    Screen::Current() = Screen{};
}
}  // namespace

TEST(Headless, ARunWhoseTraceCannotBeWrittenFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to write into";
    TempFolder folder;
    app::Options o;
    o.headless = true;
    o.quiet = true;
    o.saveDir = folder / "save";
    o.tracePath = "/dev/full";  // opens, but every write finds the device full
    FreshProgram();
    testing::internal::CaptureStderr();
    const int code = app::RunHeadless(o);
    const std::string said = testing::internal::GetCapturedStderr();
    FreshProgram();
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("--trace /dev/full"), std::string::npos) << said;
    // The level was still played and saved: only the trace was lost.
    EXPECT_TRUE(std::filesystem::exists(folder / "save/progress.json"));
}
