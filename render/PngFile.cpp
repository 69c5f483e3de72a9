/*
 * Writes an RGBA picture as an opaque RGB PNG, reporting failure through the return value and
 * `error`, which success leaves untouched.
 */
#include "PngFile.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace bloom::render {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // Signs are checked first, since a negative size would turn huge as size_t.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = path + ": no picture to write";
        return false;
    }
    // Alpha in the picture is drawing state, not transparency: keep colour only.
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    // Cleared so that an older failure's reason is not reported; if it stays 0, the message gives
    // none.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = path + ": cannot be written" + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
        return false;
    }
    return true;
}

}  // namespace bloom::render
