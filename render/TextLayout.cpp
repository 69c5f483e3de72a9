/*
 * Turns a string into placed glyph quads in three passes over shared vectors: decode to code
 * points, cut these into lines with their widths, then walk the lines from the top and place the
 * visible glyphs. Lines hold indices into the decoded codes, so they are good until the next
 * layout. One unit is one line's height.
 */
#include "TextLayout.h"

#include <algorithm>

namespace bloom::render {

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a stray
        // continuation byte or a lead byte of no valid form.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For E2 82 AC: E2 & 0F = 2, then 82 makes 0x82, and
        // AC makes 0x20AC.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the whole sequence, so a good character right after a broken
            // lead byte is still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
}

float TextLayout::Advance(const Font& font, size_t i) const {
    float a = font.Get(codes_[i]).advance;
    if (i + 1 < codes_.size() && codes_[i + 1] != '\n') a += font.Kerning(codes_[i], codes_[i + 1]);
    return a;
}

void TextLayout::Layout(const Font& font, std::string_view text, float boxWidth, float boxHeight, TextAnchor anchor,
                        float wrapWidth) {
    DecodeUtf8(text, codes_);
    lines_.clear();
    placed_.clear();

    // Break into lines: at "\n", and before the word that would pass the wrap width.
    size_t start = 0;
    float w = 0;
    size_t lastSpace = size_t(-1);
    float widthAtSpace = 0;
    for (size_t i = 0; i < codes_.size(); ++i) {
        if (codes_[i] == '\n') {
            lines_.push_back({start, i, w});
            start = i + 1;
            w = 0;
            lastSpace = size_t(-1);
            continue;
        }
        const float a = Advance(font, i);
        // The `i > start` test keeps at least one glyph on a line, however narrow the wrap width.
        if (wrapWidth > 0 && w + a > wrapWidth && i > start) {
            if (lastSpace != size_t(-1) && lastSpace > start) {
                lines_.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
                w = 0;
                // The part of the word already passed moves down and is measured again. With
                // advances of 1 and a wrap width of 5, "abc def" breaks at "e": the first line is
                // "abc" with width 3, and w restarts at 1 for "d".
                for (size_t k = start; k < i; ++k) w += Advance(font, k);
            } else if (codes_[i] != ' ') {
                lines_.push_back({start, i, w});
                start = i;
                w = 0;
            }
            lastSpace = size_t(-1);
        }
        if (codes_[i] == ' ') {
            lastSpace = i;
            widthAtSpace = w;
        }
        w += a;
    }
    // Runs for empty text too, so there is at least one line.
    lines_.push_back({start, codes_.size(), w});

    width_ = 0;
    for (const Line& l : lines_) width_ = std::max(width_, l.width);

    const int a = int(anchor);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float blockHeight = float(lines_.size());
    // The top edge of the block: two lines centred in a box 4 high start at (4 + 2) / 2 = 3 and
    // end at 1.
    float top = row == 0 ? boxHeight : row == 1 ? (boxHeight + blockHeight) * 0.5f : blockHeight;
    for (const Line& l : lines_) {
        const float baseline = top - font.ascent();
        float x = column == 0 ? 0 : column == 1 ? (boxWidth - l.width) * 0.5f : boxWidth - l.width;
        for (size_t i = l.first; i < l.last; ++i) {
            const Glyph& g = font.Get(codes_[i]);
            if (g.visible) placed_.push_back({x + g.x0, baseline + g.y0, x + g.x1, baseline + g.y1, &g});
            x += Advance(font, i);
        }
        top -= 1;
    }
}

}  // namespace bloom::render
