/*
 * A store of integers is run over a fake page storage, covering normal saves, unreadable values,
 * saves rejected by the caller, and storage that refuses to work. The tests reach under the store
 * and compare the raw entries, so they pin the "bloomrun." prefix and the ".corrupt-N" names as
 * well as the values read back. The fake is handed to the store and inspected afterwards, so it is
 * declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/BrowserKeyValueStore.h"

using namespace bloom;

namespace {

// A page's storage in memory that can be switched off, as private mode or a full quota does.
struct FakeStorage : BrowserStorage {
    std::map<std::string, std::string> entries;
    std::vector<std::string> warnings;
    bool works = true;

    // No value means the storage can't be read, which differs from an empty list for storage that
    // holds nothing.
    std::optional<std::vector<std::string>> Keys() const override {
        if (!works) return std::nullopt;
        std::vector<std::string> keys;
        for (const auto& [key, value] : entries) keys.push_back(key);
        return keys;
    }
    // A missing entry and switched-off storage look the same here; only Keys tells them apart.
    std::optional<std::string> Get(const std::string& key) const override {
        auto it = entries.find(key);
        if (!works || it == entries.end()) return std::nullopt;
        return it->second;
    }
    // While switched off, the write is refused and the old entry stays as it was.
    bool Set(const std::string& key, const std::string& value) override {
        if (works) entries[key] = value;
        return works;
    }
    // Removing an absent key still succeeds; the result says only whether the storage works.
    bool Remove(const std::string& key) override {
        if (works) entries.erase(key);
        return works;
    }
    // Recorded even when works is false, since that is when the warnings matter.
    void Warn(const std::string& message) override { warnings.push_back(message); }
};

}  // namespace

TEST(BrowserKeyValueStore, ValuesSurviveANewPageAndLeaveOtherEntriesAlone) {
    FakeStorage storage;
    storage.entries["theme"] = "dark";  // another script's entry on the same site
    {
        // The inner scope ends this store before the next opens, so the values can only come back
        // through the storage.
        BrowserKeyValueStore store(storage);
        EXPECT_TRUE(store.SetInt("levels", 3));
        EXPECT_TRUE(store.SetInt("coins", -20));
        EXPECT_TRUE(store.SetInt("priozes_1", 1));
        EXPECT_TRUE(store.DeleteKey("priozes_1"));
    }
    EXPECT_EQ(storage.entries.at("bloomrun.levels"), "3");
    EXPECT_EQ(storage.entries.at("theme"), "dark");
    BrowserKeyValueStore reopened(storage);
    EXPECT_EQ(reopened.GetInt("levels"), 3);
    EXPECT_EQ(reopened.GetInt("coins"), -20);
    EXPECT_FALSE(reopened.HasKey("priozes_1"));
    EXPECT_FALSE(reopened.HasKey("theme"));
    EXPECT_TRUE(storage.warnings.empty());
}

TEST(BrowserKeyValueStore, DamagedValuesAreSetAsideNeverLostAndTheDefaultIsRead) {
    // Only a plain decimal int counts as a value: blanks, a plus sign, fractions, exponents and
    // hex are all damage. 2147483648 is one more than a 32-bit int holds.
    for (const char* damaged : {"abc", "", "3.5", " 4", "4 ", "+4", "2147483648", "1e400", "0x10"}) {
        FakeStorage storage;
        storage.entries["bloomrun.levels"] = damaged;
        // The first number is taken, so the new copy must go to corrupt-2 instead of overwriting
        // this one.
        storage.entries["bloomrun.levels.corrupt-1"] = "older damage";
        storage.entries["bloomrun.coins"] = "250";
        BrowserKeyValueStore store(storage);
        EXPECT_FALSE(store.HasKey("levels")) << damaged;
        EXPECT_EQ(store.GetInt("levels", 0), 0) << damaged;
        EXPECT_EQ(store.GetInt("coins"), 250) << damaged;
        EXPECT_EQ(storage.entries.count("bloomrun.levels"), 0u) << damaged;
        EXPECT_EQ(storage.entries.at("bloomrun.levels.corrupt-1"), "older damage") << damaged;
        EXPECT_EQ(storage.entries.at("bloomrun.levels.corrupt-2"), damaged);
        // One warning despite several reads, and the older copy, which is no number either, raises
        // none.
        ASSERT_EQ(storage.warnings.size(), 1u) << damaged;
        EXPECT_NE(storage.warnings[0].find("bloomrun.levels.corrupt-2"), std::string::npos) << storage.warnings[0];
        // The next write starts the value afresh; the damaged copy stays.
        EXPECT_TRUE(store.SetInt("levels", 1));
        EXPECT_EQ(storage.entries.at("bloomrun.levels"), "1");
        EXPECT_EQ(storage.entries.at("bloomrun.levels.corrupt-2"), damaged);
    }
}

TEST(BrowserKeyValueStore, ADamagedSaveIsSetAsideWholeAndTheStoreGoesOnEmpty) {
    FakeStorage storage;
    // -5 is a well-formed number, so the store alone has no reason to reject it; the caller does
    // so through SetAside.
    storage.entries = {{"bloomrun.levels", "-5"},
                       {"bloomrun.coins", "30"},
                       {"bloomrun.coins.corrupt-1", "older damage"},
                       {"theme", "dark"}};
    BrowserKeyValueStore store(storage);
    store.SetAside("the value of \"levels\" is -5");
    EXPECT_FALSE(store.HasKey("levels"));
    EXPECT_FALSE(store.HasKey("coins"));
    // Copies are numbered per key: levels gets 1, while coins already has a 1 and gets 2. The
    // entry without the prefix is untouched.
    const std::map<std::string, std::string> kept = {{"bloomrun.levels.corrupt-1", "-5"},
                                                     {"bloomrun.coins.corrupt-1", "older damage"},
                                                     {"bloomrun.coins.corrupt-2", "30"},
                                                     {"theme", "dark"}};
    EXPECT_EQ(storage.entries, kept);
    ASSERT_EQ(storage.warnings.size(), 1u);
    EXPECT_NE(storage.warnings[0].find("\"levels\" is -5"), std::string::npos) << storage.warnings[0];
    EXPECT_TRUE(store.SetInt("levels", 1));
    EXPECT_EQ(BrowserKeyValueStore(storage).GetInt("levels"), 1);
}

TEST(BrowserKeyValueStore, WithoutStoragePlayGoesOnInMemoryWithOneWarningAndWritesLaterWhenItCan) {
    FakeStorage storage;
    storage.works = false;
    BrowserKeyValueStore store(storage);
    // SetInt reports success because the value is held in memory, though the storage refuses it.
    for (int level = 1; level <= 5; ++level) EXPECT_TRUE(store.SetInt("levels", level));
    EXPECT_TRUE(store.SetInt("vibrator", 0));
    EXPECT_EQ(store.GetInt("levels"), 5);
    // The default of 1 differs from the stored 0, so a lost value would show.
    EXPECT_EQ(store.GetInt("vibrator", 1), 0);
    EXPECT_EQ(storage.warnings.size(), 1u);
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_FALSE(store.Flush());

    storage.works = true;  // the quota was freed, or the page left private mode
    // Flush writes what is still pending, with only the latest of the five levels.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(storage.entries.at("bloomrun.levels"), "5");
    EXPECT_EQ(storage.entries.at("bloomrun.vibrator"), "0");
    EXPECT_EQ(storage.warnings.size(), 1u);
}
