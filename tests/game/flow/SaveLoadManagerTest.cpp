/*
 * Exercises the saved progress and settings through the static SaveLoadManager calls, and looks at
 * the key-value store underneath to see which keys and values were written. Most tests use the
 * fixture's recording store, while the damaged-save test swaps in a file store on a temporary
 * folder. The setting tests also follow a toggle outward, from the stored value to the haptics or
 * audio output and on to the UI icons, which have to agree after each change.
 */
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "FlowFixture.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/platform/Audio.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/SoundPlayer.h"
#include "game/ui/UIManager.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;
using namespace bloom::test;

using SaveLoadManagerTest = FlowTest;

TEST_F(SaveLoadManagerTest, FreshInstallHasNoProgressHapticsOnAndNoPrize) {
    EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
    EXPECT_EQ(SaveLoadManager::GetCoin(), 0);
    EXPECT_TRUE(SaveLoadManager::HasVibration());
    // A prize id is not checked against a range: unknown and negative ids simply read as not
    // taken.
    for (int id : {0, 1, 12, -3}) EXPECT_FALSE(SaveLoadManager::HasPrizeTaken(id)) << id;
    EXPECT_TRUE(store().writes().empty());  // reading writes nothing
}

TEST_F(SaveLoadManagerTest, WritesTheSavedKeysAndReadsThemBackWithoutCaching) {
    SaveLoadManager::IncreaseLevel();
    SaveLoadManager::IncreaseLevel();
    SaveLoadManager::AddCoin(250);
    SaveLoadManager::AddCoin(-50);
    SaveLoadManager::SetPrizeTaken(12);
    // The keys are spelled out as literals because a renamed key would leave progress stored under
    // the old name unread.
    EXPECT_EQ(store().values().at("levels"), 2);
    EXPECT_EQ(store().values().at("coins"), 200);
    EXPECT_EQ(store().values().at("priozes_12"), 1);
    EXPECT_TRUE(SaveLoadManager::HasPrizeTaken(12));
    EXPECT_FALSE(SaveLoadManager::HasPrizeTaken(1));  // "priozes_1" is another key

    // Whatever the store holds now is what is read: nothing is remembered in between.
    rt.store().SetInt("levels", 7);
    // A negative coin total is a legal value and comes back unchanged, not raised to zero.
    rt.store().SetInt("coins", -5);
    rt.store().SetInt("priozes_12", 2);
    EXPECT_EQ(SaveLoadManager::GetLevel(), 7);
    EXPECT_EQ(SaveLoadManager::GetCoin(), -5);
    EXPECT_FALSE(SaveLoadManager::HasPrizeTaken(12));  // only 1 means taken
}

// Sums that leave the int range are clamped to the nearer end. INT_MAX + INT_MIN has opposite
// signs, cannot overflow and must give exactly -1, and 10 - 25 gives -15 because zero is no lower
// limit.
TEST_F(SaveLoadManagerTest, CoinTotalStopsAtTheEndsOfTheIntRangeInsteadOfChangingSign) {
    struct Case {
        int start, add, total;
    } cases[] = {{INT_MAX, 1, INT_MAX},       {INT_MIN, -1, INT_MIN}, {INT_MAX, INT_MAX, INT_MAX},
                 {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1}, {10, -25, -15}};
    for (const Case& c : cases) {
        rt.store().SetInt("coins", c.start);
        SaveLoadManager::AddCoin(c.add);
        EXPECT_EQ(SaveLoadManager::GetCoin(), c.total) << c.start << " + " << c.add;
    }
}

// Whatever a damaged save holds, the game names it, keeps it aside untouched and
// plays on from the defaults, saving afresh beside it.
TEST_F(SaveLoadManagerTest, DamagedSaveIsSetAsideNamedAndPlayGoesOnFromTheDefaults) {
    // A parser that called itself once per bracket would need 100,000 nested calls here. The
    // expected message speaks of an array, so reading has to get past the depth and fail on the
    // type.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string text;  // the file; empty: a FIFO stands in its place
        const char* why;
    };
    // Each case pairs a damaged file with a fragment its report must contain. The byte 0xff can't
    // occur in valid UTF-8, and the two level counts are well-formed JSON that fails only on its
    // range.
    const Case cases[] = {
        {"a number no double holds", R"({"levels": 1e400})", "number overflow"},
        {"a value nested 100,000 deep", R"({"levels": )" + deep + "}", "\"levels\" is an array"},
        {"a negative level count", R"({"coins": 3, "levels": -5})", "\"levels\" is -5"},
        {"a level count no play reaches", R"({"levels": 2147483647})", "\"levels\" is 2147483647"},
        {"text that is not UTF-8", "{\"levels\": 1, \"\xff\": 2}", "UTF-8"},
        {"a FIFO instead of a file", "", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, so the count of names below sees nothing left by the
        // case before.
        test::TempFolder folder;
        const std::string file = folder / "progress.json";
        // An ordinary blocking open for reading waits on a FIFO until a writer appears, so a store
        // that opened it without checking the file type would hang here.
        if (c.text.empty())
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else
            test::WriteText(file, c.text);

        // Capture starts before the store is built, so the report is caught whether it comes from
        // the constructor or from the first read.
        testing::internal::CaptureStderr();
        rt.SetStore(std::make_unique<FileKeyValueStore>(folder.path.string()));
        EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
        EXPECT_EQ(SaveLoadManager::GetCoin(), 0);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(reported.find(file), std::string::npos) << reported;
        EXPECT_NE(reported.find(c.why), std::string::npos) << reported;
        // One newline means one report, although two values are read from the same damaged save.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;

        // Kept as it was, under a name of its own.
        auto names = folder.Names();
        // The only entry is the renamed file: progress.json is gone from its place, and reading
        // the defaults has not created a new one.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("progress.json.corrupt-")) << names[0];
        // A FIFO holds no text to compare, and reading it back could block.
        if (!c.text.empty()) {
            EXPECT_EQ(test::ReadText(folder / names[0]), c.text);
        }

        SaveLoadManager::IncreaseLevel();
        EXPECT_EQ(SaveLoadManager::GetLevel(), 1);
        // A second store opened on the folder has to take the value from disk, which proves the
        // increase was saved and not just held in memory.
        EXPECT_EQ(FileKeyValueStore(folder.path.string()).GetInt("levels"), 1);
    }
}

TEST_F(SaveLoadManagerTest, LevelCountStopsAtItsLargestValue) {
    rt.store().SetInt("levels", SaveLoadManager::kMaxLevel - 1);
    // The first increase reaches the maximum and the second leaves it there. The maximum itself
    // must still pass as a valid save, so nothing is set aside.
    SaveLoadManager::IncreaseLevel();
    SaveLoadManager::IncreaseLevel();
    EXPECT_EQ(SaveLoadManager::GetLevel(), SaveLoadManager::kMaxLevel);
    EXPECT_TRUE(store().setAside().empty());
}

TEST_F(SaveLoadManagerTest, OnlyOneMeansHapticsOnAndTheToggleWritesTheOtherState) {
    // Values other than 0 and 1 read as off, so toggling 5 or -1 writes 1, and the stored setting
    // is normal again after one toggle.
    struct Case {
        int stored;
        bool on;
        int afterToggle;
    } cases[] = {{1, true, 0}, {0, false, 1}, {5, false, 1}, {-1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rt.store().SetInt("vibrator", c.stored);
        EXPECT_EQ(SaveLoadManager::HasVibration(), c.on);
        SaveLoadManager::ChangeVibrationStatus();
        EXPECT_EQ(store().values().at("vibrator"), c.afterToggle);
        EXPECT_EQ(rt.haptics().enabled(), c.afterToggle == 1);  // the output follows at once
    }
}

TEST_F(SaveLoadManagerTest, TwoTogglesRestoreTheSettingAndRedrawOutputAndIconsEachTime) {
    GameObject& ui = rt.scene().CreateObject("ui");
    Image& icon = ui.AddComponent<Image>();
    ui.AddComponent<UIManager>().img.vibrations = {&icon};

    SaveLoadManager::ChangeVibrationStatus();
    EXPECT_FALSE(rt.haptics().enabled());
    EXPECT_FLOAT_EQ(icon.color.a, 0.1f);  // dimmed while off
    // This pulse goes straight to the output without passing through Vibrator, so the output
    // itself must obey the switch.
    haptics().MediumImpact();
    EXPECT_EQ(haptics().mediumCount(), 0);
    SaveLoadManager::ChangeVibrationStatus();
    EXPECT_TRUE(rt.haptics().enabled());
    EXPECT_FLOAT_EQ(icon.color.a, 1.0f);
    EXPECT_EQ(store().values().at("vibrator"), 1);
    // The full list is compared in order, so a toggle that wrote twice or touched another key
    // would fail.
    std::vector<std::pair<std::string, int>> writes{{"vibrator", 0}, {"vibrator", 1}};
    EXPECT_EQ(store().writes(), writes);
}

TEST_F(SaveLoadManagerTest, SoundSettingIsSavedUnderItsOwnKeyAndSilencesEffectsAndMusic) {
    // The static_cast checks nothing at run time and relies on the fixture's audio output being a
    // SilentAudio.
    auto& audio = static_cast<SilentAudio&>(rt.audio());
    Watcher watcher({"sound"});
    GameObject& ui = rt.scene().CreateObject("ui");
    Image& icon = ui.AddComponent<Image>();
    auto& manager = ui.AddComponent<UIManager>();
    manager.img.sounds = {&icon};

    // Saved off before the game starts: the kept sound switch wakes silent, music asked for but unheard.
    EXPECT_TRUE(SaveLoadManager::HasSound());  // a fresh install plays sound
    // Stored before SoundPlayer is added, since the component takes over the setting as it wakes.
    rt.store().SetInt("sound", 0);
    rt.scene().CreateObject("sound").AddComponent<SoundPlayer>();
    EXPECT_FALSE(rt.audio().enabled());
    // music() tells which track was asked for and sounding() which one is heard; keeping the
    // request lets the track return when sound is switched on.
    EXPECT_EQ(rt.audio().music(), "music");
    EXPECT_EQ(audio.sounding(), "");
    SoundPlayer::Play("flower");
    EXPECT_EQ(audio.effectCount(), 0);
    EXPECT_TRUE(watcher.seen.empty());

    // The toggle: on, the music comes back, the tap is heard, the icon is lit; off again, all is quiet.
    manager.ChangeSoundStatus();
    EXPECT_EQ(store().values().at("sound"), 1);
    EXPECT_TRUE(rt.audio().enabled());
    EXPECT_EQ(audio.sounding(), "music");
    EXPECT_FLOAT_EQ(icon.color.a, 1.0f);
    manager.ChangeSoundStatus();
    EXPECT_EQ(store().values().at("sound"), 0);
    EXPECT_EQ(audio.sounding(), "");
    EXPECT_FLOAT_EQ(icon.color.a, 0.1f);
    SoundPlayer::Play("flower");
    // The whole record holds one music start and one tap, both from switching on. Switching off
    // and the two flower requests made while silent add nothing.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"sound music loop", "sound tap 1"}));
    EXPECT_EQ(audio.effectCount(), 1);
    EXPECT_EQ(store().values().count("vibrator"), 0u);  // its own key, not the haptics one
}
