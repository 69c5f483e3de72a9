#include "ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace bloom {

namespace fs = std::filesystem;

bool IsContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char c : path)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    size_t start = 0;
    for (;;) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

DiskContentFiles::DiskContentFiles(std::string folder) : folder_(std::move(folder)) {}

std::optional<fs::path> DiskContentFiles::Root() const {
    if (root_.empty()) {
        std::error_code ec;
        fs::path root = fs::weakly_canonical(fs::path(folder_), ec);
        if (ec) return std::nullopt;
        root_ = std::move(root);
    }
    return root_;
}

std::optional<std::string> DiskContentFiles::Locate(std::string_view path) const {
    if (!IsContentPath(path)) return std::nullopt;
    std::optional<fs::path> root = Root();
    if (!root) return std::nullopt;
    // The common case: no part of the path under the (already resolved)
    // folder is a link, so the path itself is where the file lies. A folder
    // on the way is looked at once, as the content folder itself is resolved once.
    std::error_code ec;
    fs::path file;
    fs::file_status status;
    for (size_t end = path.find('/');; end = path.find('/', end + 1)) {
        const std::string_view part = path.substr(0, end);
        const bool folder = end != std::string_view::npos;
        if (folder && folders_.count(part)) continue;
        file = *root / part;
        status = fs::symlink_status(file, ec);
        if (ec || !fs::exists(status) || fs::is_symlink(status)) break;
        if (!folder) break;
        if (!fs::is_directory(status)) return std::nullopt;
        folders_.emplace(part);
    }
    if (ec || !fs::exists(status)) return std::nullopt;
    if (fs::is_symlink(status)) {
        file = fs::weakly_canonical(*root / fs::path(path), ec);
        if (ec) return std::nullopt;
        // A link inside the folder must not lead the read elsewhere.
        auto [rootEnd, fileIt] = std::mismatch(root->begin(), root->end(), file.begin(), file.end());
        if (rootEnd != root->end() || fileIt == file.end()) return std::nullopt;
        status = fs::status(file, ec);
    }
    if (!fs::is_regular_file(status)) return std::nullopt;
    return file.string();
}

bool DiskContentFiles::Exists(std::string_view path) const { return Locate(path).has_value(); }

std::optional<std::string> DiskContentFiles::Read(std::string_view path) const {
    std::optional<std::string> file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // Read at its size in one go: no growing buffer to copy the text through.
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return std::nullopt;
    std::string text(size_t(size), '\0');
    in.read(text.data(), size);
    if (in.bad()) return std::nullopt;
    text.resize(size_t(in.gcount()));
    return text;
}

std::optional<std::string> MemoryContentFiles::Read(std::string_view path) const {
    if (!IsContentPath(path)) return std::nullopt;
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryContentFiles::Exists(std::string_view path) const { return IsContentPath(path) && files_.count(path); }

}  // namespace bloom
