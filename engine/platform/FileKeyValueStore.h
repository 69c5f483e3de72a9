// The desktop key-value store: one JSON file (an object of key → integer) in a
// folder, normally the user's data folder. The whole file is replaced
// atomically on every change, so a crash never loses or half-writes it.
#pragma once
#include <map>
#include <string>

#include "FileOps.h"
#include "KeyValueStore.h"

namespace bloom {

class FileKeyValueStore : public KeyValueStore {
public:
    // Reads `folder`/`fileName` (a missing file is an empty store). A file that
    // can't be read, isn't a regular file or isn't a valid store is moved aside
    // to `<file>.corrupt-<timestamp>`, reported once on stderr, and play starts
    // from the defaults. Temporaries that killed runs left beside the file are
    // removed. The folder is created at the first write.
    explicit FileKeyValueStore(std::string folder, std::string fileName = "progress.json");

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::vector<std::pair<std::string, int>> Entries() const override { return {values_.begin(), values_.end()}; }
    const std::string& lastError() const override { return lastError_; }
    // Moves the file aside as a damaged one (see the constructor).
    void SetAside(std::string_view why) override;

    const std::string& path() const { return path_; }
    // What was wrong with the file when it was opened or set aside; empty while it is fine or absent.
    const std::string& openProblem() const { return openProblem_; }
    // Replaces the final rename of each write (tests pass one that fails).
    void SetRenameStep(RenameStep step) { rename_ = step; }

private:
    bool Store(std::string_view key, int value) override;
    bool Erase(std::string_view key) override;
    void Open();
    // Writes `next` as the whole file; on success it becomes the store's content.
    bool Commit(std::map<std::string, int, std::less<>> next);
    bool Fail(std::string why);

    std::string folder_;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
    std::string lastError_;
    std::string openProblem_;
    // Set when a damaged file could not be moved aside: writing would destroy it.
    std::string blocked_;
    RenameStep rename_ = nullptr;
};

// Reads the text of a store file: a JSON object of key to whole number in the
// int range. False with `why` (naming the key when a value is wrong) otherwise,
// leaving `out` as it was.
bool ParseStoreText(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& why);

}  // namespace bloom
