/*
 * Wraps POSIX calls and std::filesystem into the file steps that stores need, reporting failures
 * as text in an error argument. A replacement goes through a temporary beside the target, named
 * after the process id, and RemoveStaleTemporaries later reads that id back to tell leftovers from
 * files still being written. Both sides take the name from TemporaryPrefix, so the format has to
 * change there and in the parsing together. Renames are followed by a sync of the containing
 * folder, because the file's own fsync does not cover its directory entry.
 */
#include "FileOps.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bloom {

namespace {

std::string Reason(const char* what, const std::string& path, int err) {
    return std::string(what) + " '" + path + "': " + std::strerror(err);
}

// The step used when the caller passes none. rename replaces an existing target in one go, but
// only within one file system, which is why the temporary sits beside its target.
bool SystemRename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = Reason("cannot rename over", to, errno);
    return false;
}

// write may accept only part of the data: if it takes 4096 of 10000 bytes, the next turn offers
// the remaining 5904. On false, errno still holds the reason for the caller to read.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(size_t(n));
    }
    return true;
}

// Makes the rename itself durable; a folder that can't be synced is no error.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "progress.json" has no parent part and lies in the current directory.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporaries of `path` end in the writer's process id, which keeps two
// runs sharing a folder from writing into one temporary.
std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view content, std::string& error, RenameStep rename) {
    const std::string temp = TemporaryPrefix(path) + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temp, errno);
        return false;
    }
    bool ok = WriteAll(fd, content);
    if (!ok) error = Reason("cannot write", temp, errno);
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // on a file with missing content.
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp, errno);
        ok = false;
    }
    // Closing happens after a failure too, so the descriptor is not leaked, but testing `ok` keeps
    // the first error from being replaced by a later one.
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temp, errno);
        ok = false;
    }
    if (ok) ok = (rename ? rename : SystemRename)(temp, path, error);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

std::string MoveAside(const std::string& path, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".corrupt-" + stamp;
    // The first file in a given second gets the plain stamp, the next one "-2", then "-3".
    std::string target = base;
    // Two damaged files within one second must not overwrite each other.
    for (int n = 2; PathExists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        error = Reason("cannot move aside", path, errno);
        return {};
    }
    SyncFolderOf(path);
    return target;
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // something at `path`.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
    // Non-blocking, so that opening a FIFO returns at once; the check below refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Reason("cannot open", path, errno);
        return false;
    }
    struct stat info {};
    // The check is made on the open descriptor rather than the path, so the file examined is the
    // very one read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "'" + path + "' is not a regular file";
        ::close(fd);
        return false;
    }
    content.clear();
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", path, errno);
            ::close(fd);
            return false;
        }
        // Zero bytes means the end of the file; an empty file therefore succeeds with empty
        // content.
        if (n == 0) break;
        content.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = TemporaryPrefix(file.filename().string());
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* digits = name.c_str() + prefix.size();
        const char* end = name.c_str() + name.size();
        pid_t pid = 0;
        auto [at, bad] = std::from_chars(digits, end, pid);
        // What follows the prefix must be a positive number and nothing more: "4321" qualifies,
        // "43x" is left alone. Zero or a negative number would make kill address process groups
        // instead of one process.
        if (bad != std::errc() || at != end || pid <= 0) continue;
        // Our own id at start is one a dead run held before: no write of ours is under way.
        const bool running = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        // Signal 0 delivers nothing and only probes. Success, or EPERM for another user's process,
        // means the writer exists and its temporary stays.
        if (!running) ::unlink(entry.path().c_str());
    }
}

bool EnsureFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder's presence decides, not `ec`, which only supplies the message.
    if (std::filesystem::is_directory(folder)) return true;
    error = "cannot create the folder '" + folder + "': " + (ec ? ec.message() : "a file is in the way");
    return false;
}

std::string DataFolder(std::string& error) {
    std::string folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is invalid and ignored, so the folder never
    // depends on the directory the game was started from.
    if (xdg && xdg[0] == '/') {
        folder = JoinPath(xdg, "bloomrun");
    } else if (home && home[0] == '/') {
        folder = JoinPath(home, ".local/share/bloomrun");
    } else {
        error = "no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path";
        return {};
    }
    if (!EnsureFolder(folder, error)) return {};
    return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // The path operator adds a separator only where one is needed, and an absolute `name` would
    // replace `folder` altogether.
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace bloom
