// File operations shared by the platform services that keep files: replacing a
// file atomically, moving a damaged one aside, and the user's data folder.
// Paths are plain strings so that no file-system header leaks out of platform/.
#pragma once
#include <string>
#include <string_view>

namespace bloom {

// Replaces the file at `path` with `content`: written to a temporary file in the
// same folder, flushed to disk, then renamed over `path`, so that a crash at any
// moment leaves either the old file or the new one. On failure the old file is
// untouched, the temporary is removed and `error` says what failed.
// `rename` performs the final step (tests pass one that fails); none: the system's.
using RenameStep = bool (*)(const std::string& from, const std::string& to, std::string& error);
bool ReplaceFileAtomically(const std::string& path, std::string_view content, std::string& error,
                           RenameStep rename = nullptr);

// Renames a damaged file to `<path>.corrupt-<UTC timestamp>` (never deletes it).
// Returns the new path, or empty with `error` set when it could not be moved.
std::string MoveAside(const std::string& path, std::string& error);

// Whether anything (file, folder, …) is at `path`.
bool PathExists(const std::string& path);
// Reads the whole file at `path`. False with `error` when it can't be read or
// is no regular file (a FIFO or a device would block or never end).
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error);

// Removes the temporaries of ReplaceFileAtomically for `path` that a process
// no longer running left behind (a run killed while writing); those of a
// running process are its own and stay.
void RemoveStaleTemporaries(const std::string& path);

// Creates `folder` and its parents when missing. False with `error` when it can't.
bool EnsureFolder(const std::string& folder, std::string& error);

// The user's data folder for bloomrun: $XDG_DATA_HOME/bloomrun when that is an
// absolute path, else $HOME/.local/share/bloomrun; created when missing.
// Empty with `error` set when no folder can be found or made.
std::string DataFolder(std::string& error);

// `folder` joined with `name` by one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace bloom
