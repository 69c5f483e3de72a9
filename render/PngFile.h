// Writing a picture as a PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bloom::render {

// Writes RGBA bytes (top row first) as an opaque RGB PNG; false with `error`
// set (naming the file) when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace bloom::render
