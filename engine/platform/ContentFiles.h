// Reading the game's content files (scenes, prefabs, levels) by their path
// under the content folder. Paths are relative and use '/'; a path that could
// reach outside the content folder is never read.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace bloom {

// Whether `path` names a file inside the content folder by its own text: not
// empty, relative, '/'-separated, with no "..", "." or empty parts, no
// backslash, drive colon or control character.
bool IsContentPath(std::string_view path);

class ContentFiles {
public:
    virtual ~ContentFiles() = default;
    // The whole text of the file at `path` under the content folder; none when
    // it is missing, unreadable, or `path` is not a content path.
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
    // Whether Read(path) would find the file, without reading it.
    virtual bool Exists(std::string_view path) const = 0;
};

// Content on disk under one folder. Besides the path check, a file whose real
// location (after links) lies outside the folder is not read.
class DiskContentFiles : public ContentFiles {
public:
    explicit DiskContentFiles(std::string folder);
    std::optional<std::string> Read(std::string_view path) const override;
    bool Exists(std::string_view path) const override;

private:
    // The file's real location when it may be read.
    std::optional<std::string> Locate(std::string_view path) const;
    // The folder after links, found on first use.
    std::optional<std::filesystem::path> Root() const;
    std::string folder_;
    mutable std::filesystem::path root_;
    // Folders under it (by their path there) found to be folders, not links.
    mutable std::set<std::string, std::less<>> folders_;
};

// Content held in memory, for tests and generated levels.
class MemoryContentFiles : public ContentFiles {
public:
    // Adds or replaces the file at `path`.
    void Set(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
    std::optional<std::string> Read(std::string_view path) const override;
    bool Exists(std::string_view path) const override;

private:
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace bloom
