// The web's key-value store: every saved value is one entry of the page's
// string storage (localStorage), so progress survives a reload and a closed
// tab. An entry is "bloomrun." + key holding the number in decimal.
//
// A stored text that is not a whole number in range is damaged: it is kept
// under "bloomrun." + key + ".corrupt-N" (the first N not yet taken, so it is
// never deleted or overwritten), reported once, and the default is read.
// When the game finds a value it could never have saved, SetAside keeps every
// entry of the game's that way and the store goes on empty.
// Without working storage (private mode, a full quota, storage switched off)
// play goes on with the values in memory: one warning, never a failure; what
// could not be written is tried again by Flush (the page calls it when it is
// being hidden or closed).
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "KeyValueStore.h"

namespace bloom {

// A browser's string storage as the store needs it. Each operation may fail
// (storage unavailable or full): Get and Keys then answer none.
class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;
    virtual std::optional<std::vector<std::string>> Keys() const = 0;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
    // Says `message` once on the browser's console (or stderr).
    virtual void Warn(const std::string& message) = 0;
};

class BrowserKeyValueStore : public KeyValueStore {
public:
    // Reads every entry of the game's from `storage`, which must outlive the store.
    explicit BrowserKeyValueStore(BrowserStorage& storage);

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::vector<std::pair<std::string, int>> Entries() const override { return {values_.begin(), values_.end()}; }
    // Why storage last failed; empty while it works (values are kept in memory either way).
    const std::string& lastError() const override { return lastError_; }
    void SetAside(std::string_view why) override;

    // Writes again what storage refused before; true when nothing is left unwritten.
    bool Flush();

    static constexpr const char* kPrefix = "bloomrun.";

private:
    bool Store(std::string_view key, int value) override;
    bool Erase(std::string_view key) override;
    void Open();
    // Keeps a damaged entry (whose text is not a whole number) aside, with a warning.
    void SetEntryAside(const std::string& entry, const std::string& text, std::vector<std::string>& taken);
    // Moves `entry` holding `text` to the first "<entry>.corrupt-N" not in
    // `taken` (then taken) and returns that name; empty when storage refused.
    std::string MoveEntryAside(const std::string& entry, const std::string& text, std::vector<std::string>& taken);
    // Notes a storage failure; the first one of the run is said on the console.
    void Failed(std::string why);

    BrowserStorage& storage_;
    std::map<std::string, int, std::less<>> values_;
    std::set<std::string, std::less<>> unwritten_;  // keys whose value storage has not taken yet
    std::string lastError_;
    bool warned_ = false;
};

}  // namespace bloom
