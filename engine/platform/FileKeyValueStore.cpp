/*
 * Keeps a map of integers in memory and mirrors it to one JSON file. Opening reads and checks the
 * file, and content that fails goes through SetAside, which empties the map and moves the file
 * away. Reads are answered from the map alone. Store and Erase each build a changed copy and hand
 * it to Commit, which writes the file and only then adopts the copy, so the map does not get ahead
 * of the disk. Failed writes end in Fail, which keeps the reason in lastError_.
 */
#include "FileKeyValueStore.h"

#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace bloom {

bool ParseStoreText(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& why) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Bad syntax, a number no double holds, text that is not UTF-8: all a damaged file.
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto end = message.find("] "); message.starts_with("[") && end != std::string::npos)
            message.erase(0, end + 2);
        why = message;
        return false;
    }
    if (!doc.is_object()) {
        why = "expected an object of key to integer, found " + std::string(doc.type_name());
        return false;
    }
    // Filled apart from `out`, so that a bad value halfway through the object cannot leave the
    // caller with a mix of old and new entries.
    std::map<std::string, int, std::less<>> read;
    for (auto& [key, value] : doc.items()) {
        bool whole = value.is_number_integer();
        // The parser keeps non-negative integers as unsigned, so their upper bound is tested in
        // that type: 3000000000 is refused here. Negative ones get the signed test below, and 1.0
        // is a floating-point number, so it has failed already.
        if (whole && value.is_number_unsigned()) whole = value.get<unsigned long long>() <= (unsigned long long)INT_MAX;
        if (whole && !value.is_number_unsigned()) {
            long long v = value.get<long long>();
            whole = v >= INT_MIN && v <= INT_MAX;
        }
        if (!whole) {
            // Only a number is shown: a nested value could be too long (or too deep) to print.
            const std::string shown = value.is_number() || value.is_null() || value.is_boolean()
                                          ? value.dump()
                                          : (value.is_string() ? "a " : "an ") + std::string(value.type_name());
            why = "the value of \"" + key + "\" is " + shown + ", expected a whole number from " +
                  std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
            return false;
        }
        read[key] = value.get<int>();
    }
    out = std::move(read);
    return true;
}

FileKeyValueStore::FileKeyValueStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)), path_(JoinPath(folder_, fileName)) {
    Open();
}

void FileKeyValueStore::Open() {
    // Comes before the existence check, because a run killed during its very first write leaves a
    // temporary but no store file.
    RemoveStaleTemporaries(path_);
    if (!PathExists(path_)) return;
    std::string text, why;
    if (ReadWholeFile(path_, text, why) && ParseStoreText(text, values_, why)) return;
    SetAside(why);
}

void FileKeyValueStore::SetAside(std::string_view reason) {
    // The copy gives the fprintf calls below a zero-terminated string, which a string_view does
    // not promise, and stays valid if `reason` views openProblem_, overwritten here.
    const std::string why(reason);
    values_.clear();
    openProblem_ = why;
    if (!PathExists(path_)) return;
    std::string moveError;
    std::string aside = MoveAside(path_, moveError);
    if (!aside.empty()) {
        std::fprintf(
            stderr,
            "bloomrun: the saved progress '%s' is damaged (%s); kept it as '%s' and starting from the defaults\n",
            path_.c_str(), why.c_str(), aside.c_str());
        return;
    }
    // While blocked_ is not empty, Commit refuses to write and gives this text as the error.
    blocked_ = "the damaged saved progress '" + path_ + "' could not be moved aside, so nothing is saved over it (" +
               moveError + ")";
    std::fprintf(stderr,
                 "bloomrun: the saved progress '%s' is damaged (%s) and %s; playing from the defaults without saving\n",
                 path_.c_str(), why.c_str(), moveError.c_str());
}

bool FileKeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int FileKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    // The map's std::less<> comparator finds a string_view directly, without building a
    // std::string.
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool FileKeyValueStore::Store(std::string_view key, int value) {
    auto next = values_;
    next.insert_or_assign(std::string(key), value);
    return Commit(std::move(next));
}

bool FileKeyValueStore::Erase(std::string_view key) {
    // Erasing an absent key succeeds without touching the disk, even while blocked_ is set.
    if (values_.find(key) == values_.end()) return true;
    auto next = values_;
    next.erase(next.find(key));
    return Commit(std::move(next));
}

bool FileKeyValueStore::Commit(std::map<std::string, int, std::less<>> next) {
    if (!blocked_.empty()) return Fail(blocked_);
    std::string text;
    try {
        text = nlohmann::json(next).dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // JSON strings hold UTF-8 only; such a key is refused rather than mangled.
        return Fail("a key is not valid UTF-8 text");
    }
    std::string why;
    if (!EnsureFolder(folder_, why) || !ReplaceFileAtomically(path_, text, why, rename_)) return Fail(why);
    values_ = std::move(next);
    // Emptying lastError_ also lets Fail print again, so a failure after a good write is reported
    // as a new one.
    lastError_.clear();
    return true;
}

bool FileKeyValueStore::Fail(std::string why) {
    // Reported once per run of failures, not once per write.
    if (lastError_.empty())
        std::fprintf(stderr, "bloomrun: could not save progress to '%s': %s\n", path_.c_str(), why.c_str());
    lastError_ = std::move(why);
    return false;
}

}  // namespace bloom
