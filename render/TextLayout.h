// Lays a UTF-8 string out in lines of a Font: line breaks at "\n", optional
// wrapping at spaces, and the block placed against a box by a TextAnchor.
// Storage is kept between calls, so steady use allocates nothing.
#pragma once
#include <string_view>
#include <vector>

#include "Font.h"
#include "engine/ui/TextAnchor.h"

namespace bloom::render {

struct PlacedGlyph {
    float x0, y0, x1, y1;  // quad in lines, box origin bottom-left, y up
    const Glyph* glyph;
};

class TextLayout {
public:
    // Lays `text` out in a box of boxWidth × boxHeight lines (0 × 0: a point
    // at the origin), wrapping lines wider than wrapWidth (0 or less: never),
    // and places the block by `anchor`. The glyphs come back in `glyphs()`.
    void Layout(const Font& font, std::string_view text, float boxWidth, float boxHeight, TextAnchor anchor,
                float wrapWidth);
    const std::vector<PlacedGlyph>& glyphs() const { return placed_; }
    // Width of the widest line and the number of lines of the last layout.
    float width() const { return width_; }
    int lineCount() const { return int(lines_.size()); }

private:
    struct Line {
        size_t first, last;  // indices into codes_, [first, last)
        float width;
    };
    float Advance(const Font& font, size_t i) const;
    std::vector<uint32_t> codes_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> placed_;
    float width_ = 0;
};

// Decodes UTF-8 into code points; a broken sequence becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace bloom::render
