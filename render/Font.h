// The interface and label font: a TrueType file baked once into a signed
// distance atlas (one channel), so that text stays sharp at every size and
// in the world. Metrics are in lines: one line of text is 1 unit tall.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Gl.h"

namespace bloom::render {

struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline, lines, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates of the quad's corners
    float advance = 0;                     // pen step, lines
    bool visible = false;                  // false for spaces
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads and bakes the font (printable ASCII and Latin-1, plus a few signs
    // such as "…", "×" and "€"). Throws std::runtime_error naming the file when
    // it cannot be read or is no font.
    void Load(const std::string& path);
    // Makes the atlas texture (needs a current GL context); again after Load.
    void Upload();
    GLuint texture() const { return texture_; }

    // The glyph of a code point; "?" for one the atlas lacks.
    const Glyph& Get(uint32_t codepoint) const;
    // Extra spacing between two code points, lines (usually negative or 0).
    float Kerning(uint32_t a, uint32_t b) const;
    // Baseline below the top of a line, lines.
    float ascent() const { return ascent_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<Glyph> ascii_;          // 0..255
    std::vector<uint32_t> extraCodes_;  // beyond Latin-1
    std::vector<Glyph> extraGlyphs_;
    float ascent_ = 0.8f;
    GLuint texture_ = 0;
};

}  // namespace bloom::render
