/*
 * Turns a TrueType file into an atlas of signed distance glyphs, with metrics in line units. Load
 * bakes and packs the glyphs in memory without touching GL, and Upload copies the result into a
 * texture. Get reads the tables Load fills, while Kerning asks the parsed font it keeps. Load must
 * therefore come before Upload and Get.
 */
#include "Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace bloom::render {

namespace {

// Pixels of one line in the atlas, and the distance band around each outline.
constexpr float kBakeLine = 44;
constexpr int kPadding = 5;
constexpr int kOnEdge = 128;
// The distance value drops 25.6 per pixel, so it goes from 128 on the outline to 0 at the 5 pixel
// padding.
constexpr float kDistanceScale = float(kOnEdge) / float(kPadding);
constexpr int kAtlasWidth = 1024;

// Signs beyond Latin-1 that amounts, labels and prompts use.
constexpr uint32_t kExtra[] = {0x2026, 0x20AC, 0x2019, 0x201C, 0x201D, 0x2022, 0x2192, 0x2190, 0x2605};

}  // namespace

struct Font::Impl {
    // `info` points into these bytes, so they must live as long as it does.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to atlas pixels
};

Font::Font() = default;

// Needs the GL context current if Upload ever ran.
Font::~Font() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void Font::Load(const std::string& path) {
    // Built aside and stored last: both throws below come before any member changes, so a file
    // that fails leaves the earlier font usable.
    auto impl = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("font " + path + ": cannot be read");
    impl->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl->file.empty() || !stbtt_InitFont(&impl->info, impl->file.data(), 0))
        throw std::runtime_error("font " + path + ": not a TrueType font");
    impl->scale = stbtt_ScaleForPixelHeight(&impl->info, kBakeLine);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    ascent_ = float(ascent) * impl->scale / kBakeLine;

    struct Bitmap {
        uint32_t code;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* pixels = nullptr;
        int x = 0, y = 0;
    };
    std::vector<Bitmap> bitmaps;
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
    for (uint32_t c = 0xA1; c < 0x100; ++c) codes.push_back(c);
    for (uint32_t c : kExtra) codes.push_back(c);
    for (uint32_t c : codes) {
        // A sign the font lacks gets no entry, so Get falls back to "?".
        if (!stbtt_FindGlyphIndex(&impl->info, int(c))) continue;
        Bitmap b{c};
        // A blank glyph such as the space gives null and leaves the size 0, so nothing is copied
        // for it, yet it still gets its advance.
        b.pixels = stbtt_GetCodepointSDF(&impl->info, impl->scale, int(c), kPadding, kOnEdge, kDistanceScale, &b.w,
                                         &b.h, &b.xoff, &b.yoff);
        bitmaps.push_back(b);
    }

    // Shelf packing, tallest first.
    std::vector<Bitmap*> order;
    // These point into `bitmaps`, which must not grow from here on.
    for (Bitmap& b : bitmaps) order.push_back(&b);
    std::sort(order.begin(), order.end(), [](const Bitmap* a, const Bitmap* b) { return a->h > b->h; });
    int x = 1, y = 1, shelf = 0;
    for (Bitmap* b : order) {
        // The spare pixel between neighbours keeps linear filtering from mixing them. A glyph that
        // would cross the right edge opens a new shelf below the tallest of the current one.
        if (x + b->w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b->x = x;
        b->y = y;
        x += b->w + 1;
        shelf = std::max(shelf, b->h);
    }
    atlasWidth_ = kAtlasWidth;
    // Doubles to the first power of two that fits: y = 300 with a shelf of 40 needs 341 rows and
    // gets 512.
    atlasHeight_ = 1;
    while (atlasHeight_ < y + shelf + 1) atlasHeight_ *= 2;
    atlas_.assign(size_t(atlasWidth_) * size_t(atlasHeight_), 0);

    // An advance of 0 marks a code as absent for Get.
    ascii_.assign(256, Glyph{});
    extraCodes_.clear();
    extraGlyphs_.clear();
    const float texW = float(atlasWidth_), texH = float(atlasHeight_);
    for (const Bitmap& b : bitmaps) {
        for (int row = 0; row < b.h; ++row)
            std::copy(b.pixels + row * b.w, b.pixels + (row + 1) * b.w,
                      atlas_.begin() + std::ptrdiff_t((b.y + row) * atlasWidth_ + b.x));
        Glyph g;
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl->info, int(b.code), &advance, &lsb);
        g.advance = float(advance) * impl->scale / kBakeLine;
        g.visible = b.pixels != nullptr;
        if (g.visible) {
            g.x0 = float(b.xoff) / kBakeLine;
            g.x1 = float(b.xoff + b.w) / kBakeLine;
            // The baked offset runs down from the baseline, so the signs flip: yoff -35 and height
            // 45 give y0 = -10/44 and y1 = 35/44.
            g.y0 = -float(b.yoff + b.h) / kBakeLine;
            g.y1 = -float(b.yoff) / kBakeLine;
            // Atlas rows run top-down as baked; v0 is the glyph's bottom.
            g.u0 = float(b.x) / texW;
            g.u1 = float(b.x + b.w) / texW;
            g.v0 = float(b.y + b.h) / texH;
            g.v1 = float(b.y) / texH;
        }
        if (b.code < 256) {
            ascii_[b.code] = g;
        } else {
            extraCodes_.push_back(b.code);
            extraGlyphs_.push_back(g);
        }
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    ascii_[0xA0] = ascii_[' '];  // no-break space
    impl_ = std::move(impl);
}

void Font::Upload() {
    // A repeated Upload refills the same texture, so the name from texture() stays valid.
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth_, atlasHeight_, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const Glyph& Font::Get(uint32_t c) const {
    // Codes without a baked glyph, control codes included, fail this test and end at "?". The
    // returned reference holds until the next Load.
    if (c < 256 && (ascii_[c].advance > 0 || c == ' ')) return ascii_[c];
    for (size_t i = 0; i < extraCodes_.size(); ++i)
        if (extraCodes_[i] == c) return extraGlyphs_[i];
    return ascii_['?'];
}

float Font::Kerning(uint32_t a, uint32_t b) const {
    if (!impl_) return 0;
    return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))) * impl_->scale / kBakeLine;
}

}  // namespace bloom::render
