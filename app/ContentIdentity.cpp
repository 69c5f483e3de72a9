/*
 * Folds a whole folder into one 64-bit number by running a single hash state over each file's
 * name, length and bytes in turn. The result depends on the order of the mixing steps, so the file
 * list is sorted first and every field has a fixed form.
 */
#include "ContentIdentity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace bloom::app {

namespace {

constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& h, const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        // Char may be signed: without the cast a byte such as 0xFF would be sign-extended, and the
        // hash would differ between hosts.
        h ^= uint8_t(data[i]);
        h *= kPrime;
    }
}

}  // namespace

std::string ContentIdentity(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> files;
    // Relative names with forward slashes keep the folder's own location and the host's separator
    // out of the hash.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    if (ec) throw std::runtime_error("content " + folder + ": " + ec.message());
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    uint64_t h = kOffset;
    std::vector<char> bytes;
    for (const std::string& name : files) {
        // The name's terminating zero keeps "ab" + "c" apart from "a" + "bc".
        Mix(h, name.c_str(), name.size() + 1);
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) throw std::runtime_error("content " + folder + "/" + name + ": cannot be read");
        // The length, low byte first on every host.
        char size[8];
        for (int i = 0; i < 8; ++i) size[i] = char(uint64_t(bytes.size()) >> (8 * i));
        Mix(h, size, sizeof size);
        Mix(h, bytes.data(), bytes.size());
    }
    // Sixteen digits, zero-padded, and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace bloom::app
