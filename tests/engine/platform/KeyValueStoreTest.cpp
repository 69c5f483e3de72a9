/*
 * Checks that integers saved under text keys survive on disk, and that a failed save or a damaged
 * file doesn't destroy what was there. Several tests open a FileKeyValueStore on a fresh
 * TempFolder, change something, then open a second store on the same folder to see what really
 * reached the disk. Failures come from a replaced rename step, a folder in the file's place, or
 * broken text written beforehand. The file store reports such problems on stderr, so those tests
 * capture it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Observe.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/MemoryKeyValueStore.h"

using namespace bloom;
using bloom::test::ReadText;
using bloom::test::TempFolder;
using bloom::test::WriteText;

namespace {

// Keeps each event as "kind name=value", so a test can compare the whole sequence. The parts are
// copied into a new string, so nothing refers to the event after the call.
struct StoreSink : ObserverSink {
    std::vector<std::string> seen;
    void OnObserved(const ObservedEvent& e) override {
        seen.push_back(std::string(e.kind) + " " + std::string(e.name) + "=" + std::string(e.value));
    }
};

// Takes the place of the rename that swaps the new file for the old one. It touches no file and
// fails with a text the test can look for.
bool FailingRename(const std::string&, const std::string&, std::string& error) {
    error = "simulated rename failure";
    return false;
}

}  // namespace

TEST(FileKeyValueStore, ValuesSurviveReopeningWhateverCharactersTheKeysHold) {
    TempFolder folder;
    const std::vector<std::string> keys = {
        "levels",        "priozes_12",  "",         "with \"quotes\"", "two\nlines", "back\\slash", "tab\there",
        "{\"json\": 1}", "caf\xc3\xa9", "\r\n\x01",
    };
    {
        FileKeyValueStore store(folder.path.string());
        // The values run from -20 to 43 in steps of 7, so negative ones are covered and each key
        // has its own.
        for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store.SetInt(keys[i], int(i) * 7 - 20)) << keys[i];
        EXPECT_TRUE(store.DeleteKey("levels"));
    }
    // The first store is gone by now, so what is read here comes from the file.
    FileKeyValueStore reopened(folder.path.string());
    EXPECT_TRUE(reopened.openProblem().empty()) << reopened.openProblem();
    EXPECT_FALSE(reopened.HasKey("levels"));
    EXPECT_EQ(reopened.GetInt("levels", 3), 3);
    // Starts at 1 because key 0, "levels", was deleted. The fallback 999 is no key's value, so a
    // lost key shows up.
    for (size_t i = 1; i < keys.size(); ++i) EXPECT_EQ(reopened.GetInt(keys[i], 999), int(i) * 7 - 20) << keys[i];
    // Only the store itself is left: no temporary files.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"progress.json"});
}

TEST(FileKeyValueStore, FailedReplaceKeepsTheOldFileAndTheOldValue) {
    TempFolder folder;
    FileKeyValueStore store(folder.path.string());
    ASSERT_TRUE(store.SetInt("coins", 5));
    const std::string before = ReadText(store.path());

    store.SetRenameStep(FailingRename);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.SetInt("coins", 9));
    // A new key whose save fails must not stay behind in memory either, which HasKey checks below.
    EXPECT_FALSE(store.SetInt("levels", 1));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(store.lastError().find("simulated rename failure"), std::string::npos);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.HasKey("levels"));
    EXPECT_EQ(ReadText(store.path()), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"progress.json"});
    // A run of failures is reported once.
    EXPECT_EQ(reported.find("could not save"), reported.rfind("could not save"));
    // A second store reads the file itself, so this is the value on disk and not the one the first
    // store holds in memory.
    EXPECT_EQ(FileKeyValueStore(folder.path.string()).GetInt("coins"), 5);

    // A null step brings back the real rename, so the same write now goes through and clears
    // lastError.
    store.SetRenameStep(nullptr);
    EXPECT_TRUE(store.SetInt("coins", 9));
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(FileKeyValueStore(folder.path.string()).GetInt("coins"), 9);
}

TEST(FileKeyValueStore, WriteFailsWhenTheFileCannotBeReplaced) {
    TempFolder folder;
    // Opened before a folder takes the file's name, so the failure comes from the write and not
    // from opening.
    FileKeyValueStore store(folder.path.string());
    // A folder where the file should be: the real rename fails, even as root.
    std::filesystem::create_directory(store.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.SetInt("levels", 4));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(store.path()), std::string::npos);
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(store.GetInt("levels", -1), -1);
    EXPECT_TRUE(std::filesystem::is_directory(store.path()));
}

TEST(FileKeyValueStore, DamagedFileIsMovedAsideReportedOnceAndPlayStartsFromDefaults) {
    // Each text is paired with a word that openProblem must contain. 99999999999 is a valid JSON
    // number but lies above the int limit of 2147483647, and a single value that is no int is
    // enough to have the whole file set aside.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"{\"levels\": 3", "syntax"},
        {"", "syntax"},
        {"[1, 2]", "array"},
        {"{\"levels\": 1.5}", "\"levels\""},
        {"{\"levels\": 99999999999}", "\"levels\""},
        {"{\"levels\": \"3\"}", "\"levels\""},
    };
    for (const auto& [text, why] : damaged) {
        SCOPED_TRACE(text);
        TempFolder folder;
        const std::string file = folder / "progress.json";
        WriteText(file, text);

        testing::internal::CaptureStderr();
        FileKeyValueStore store(folder.path.string());
        const std::string reported = testing::internal::GetCapturedStderr();

        EXPECT_EQ(store.GetInt("levels", 0), 0);
        EXPECT_FALSE(store.HasKey("levels"));
        EXPECT_NE(store.openProblem().find(why), std::string::npos) << store.openProblem();
        EXPECT_NE(reported.find(file), std::string::npos) << reported;
        // One line break means a single report on a single line.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1);
        EXPECT_FALSE(std::filesystem::exists(file));
        auto names = folder.Names();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("progress.json.corrupt-")) << names[0];
        // The damaged text is kept unchanged under its new name.
        EXPECT_EQ(ReadText(folder / names[0]), text);

        // Play goes on saving into a fresh file beside the kept one.
        EXPECT_TRUE(store.SetInt("levels", 1));
        EXPECT_EQ(FileKeyValueStore(folder.path.string()).GetInt("levels"), 1);
        EXPECT_EQ(folder.Names().size(), 2u);
    }
}

TEST(FileKeyValueStore, TemporariesOfKilledRunsAreRemovedAtStartThoseOfRunningOnesKept) {
    TempFolder folder;
    // pid 1 always runs; a child that has been reaped no longer does.
    const pid_t gone = fork();
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the test process.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its pid and could pass for a running
    // process.
    waitpid(gone, nullptr, 0);
    // The second and third names are removed: the ended child's, and the one with this process's
    // own pid, although this process is running. Pid 1 runs, "x" is no pid, and other.json is not
    // the store's file, so these three stay.
    const std::vector<std::string> names = {"progress.json.tmp-1", "progress.json.tmp-" + std::to_string(gone),
                                            "progress.json.tmp-" + std::to_string(getpid()), "progress.json.tmp-x",
                                            "other.json.tmp-" + std::to_string(gone)};
    for (const std::string& name : names) WriteText(folder / name, "{}");
    FileKeyValueStore store(folder.path.string());
    auto left = folder.Names();
    // Names lists the folder in no fixed order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.json.tmp-" + std::to_string(gone), "progress.json.tmp-1",
                                              "progress.json.tmp-x"}));
}

TEST(FileKeyValueStore, StoreIsCreatedInAFolderThatDoesNotExistYet) {
    TempFolder folder;
    const std::string nested = folder / "a/b/bloomrun";
    FileKeyValueStore store(nested);
    EXPECT_TRUE(store.SetInt("vibrator", 0));
    // The fallback 1 differs from the saved 0, so the 0 can only come from the file.
    EXPECT_EQ(FileKeyValueStore(nested).GetInt("vibrator", 1), 0);
}

TEST(KeyValueStore, ReportsOnlyTheWritesItKept) {
    StoreSink sink;
    // One sink hears both stores and is set by address, so it has to be taken off again before
    // this local object goes.
    Observe::SetSink(&sink);
    MemoryKeyValueStore memory;
    memory.SetInt("coins", -40);
    TempFolder folder;
    FileKeyValueStore file(folder.path.string());
    file.SetInt("levels", 2);
    file.SetRenameStep(FailingRename);
    testing::internal::CaptureStderr();
    // This save fails and must leave no event: three writes, two entries in seen.
    file.SetInt("levels", 3);
    testing::internal::GetCapturedStderr();
    Observe::SetSink(nullptr);

    EXPECT_EQ(sink.seen, (std::vector<std::string>{"store coins=-40", "store levels=2"}));
    EXPECT_EQ(memory.writes(), (std::vector<std::pair<std::string, int>>{{"coins", -40}}));
}
