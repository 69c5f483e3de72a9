/*
 * Checks the calculations behind drawing and input by their returned values, without opening a
 * window: text layout and UTF-8 decoding, the choice of a shape from a sprite name, the
 * letterboxed view with its pointer mapping, and key codes. The text tests share one font and
 * measure in line heights, with y growing upwards.
 */
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE  // GL comes from render/Gl.h (ES 3), not the desktop headers
#include <GLFW/glfw3.h>

#include "app/Window.h"
#include "engine/platform/Input.h"
#include "render/Font.h"
#include "render/Letterbox.h"
#include "render/Sprites.h"
#include "render/TextLayout.h"

using namespace bloom;
using namespace bloom::render;

namespace {

// Loads the font on the first call and hands out the same object afterwards, so references to its
// glyphs stay valid and can be compared by address between calls.
const Font& TestFont() {
    static Font font;
    static bool loaded = false;
    if (!loaded) {
        font.Load(BLOOM_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf");
        loaded = true;
    }
    return font;
}

// Starts inside out, so the first glyph sets all four edges; with no glyphs it stays that way,
// with x0 above x1.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box Extent(const TextLayout& l) {
    Box b;
    for (const PlacedGlyph& g : l.glyphs()) {
        b.x0 = std::min(b.x0, g.x0), b.y0 = std::min(b.y0, g.y0);
        b.x1 = std::max(b.x1, g.x1), b.y1 = std::max(b.y1, g.y1);
    }
    return b;
}

}  // namespace

TEST(TextLayout, AnchorsPlaceTheBlockInItsBox) {
    struct Case {
        TextAnchor anchor;
        // A centreX of -1 means the centre is not checked; those cases test the left or right edge
        // instead.
        float centreX, centreY;  // expected block centre in a 10 × 4 box, lines
    };
    TextLayout l;
    for (const Case& c : {Case{TextAnchor::MiddleCenter, 5, 2}, Case{TextAnchor::UpperLeft, -1, 3.5f},
                          Case{TextAnchor::LowerRight, -1, 0.5f}}) {
        // The last argument is the wrapping width, and 0 turns wrapping off: the text has a space
        // but must stay on one line.
        l.Layout(TestFont(), "LEVEL 1", 10, 4, c.anchor, 0);
        const Box b = Extent(l);
        EXPECT_EQ(l.lineCount(), 1);
        EXPECT_NEAR((b.y0 + b.y1) / 2, c.centreY, 0.25f) << int(c.anchor);
        if (c.centreX >= 0) {
            EXPECT_NEAR((b.x0 + b.x1) / 2, c.centreX, 0.15f);
        }
        if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_NEAR(b.x0, 0, 0.15f);
        }
        if (c.anchor == TextAnchor::LowerRight) {
            EXPECT_NEAR(b.x1, 10, 0.15f);
        }
    }
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpaces) {
    TextLayout l;
    l.Layout(TestFont(), "TAP\nTO START", 20, 4, TextAnchor::MiddleCenter, 0);
    EXPECT_EQ(l.lineCount(), 2);
    l.Layout(TestFont(), "TAP TO START", 4.5f, 4, TextAnchor::MiddleCenter, 4.5f);
    EXPECT_EQ(l.lineCount(), 2);  // "TAP TO" then "START"
    EXPECT_LE(l.width(), 4.5f);
    l.Layout(TestFont(), "TAP TO START", 20, 4, TextAnchor::MiddleCenter, 20);
    EXPECT_EQ(l.lineCount(), 1);
    l.Layout(TestFont(), "", 20, 4, TextAnchor::MiddleCenter, 20);
    EXPECT_TRUE(l.glyphs().empty());
}

TEST(TextLayout, DecodesUtf8AndMarksBrokenBytes) {
    std::vector<uint32_t> codes;
    // The first three escaped bytes carry the bits 2, 02 and 2C, giving 0x20AC; the next two give
    // 0xE9. The vector is reused, so each call must replace its contents.
    DecodeUtf8("x10 \xE2\x82\xAC\xC3\xA9", codes);
    EXPECT_EQ(codes, (std::vector<uint32_t>{'x', '1', '0', ' ', 0x20AC, 0xE9}));
    DecodeUtf8("a\xE2\x82", codes);  // cut short
    // Each byte of the unfinished sequence gets its own replacement mark, so two bytes give two
    // marks.
    EXPECT_EQ(codes, (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD}));
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape.
    DecodeUtf8(
        "\xFF"
        "b",
        codes);
    EXPECT_EQ(codes, (std::vector<uint32_t>{0xFFFD, 'b'}));
    // Signs the game shows have glyphs; others fall back to "?".
    EXPECT_TRUE(TestFont().Get('$').visible);
    EXPECT_TRUE(TestFont().Get(0x20AC).visible);
    // Equal addresses show that the fallback is the very glyph of "?", not a copy.
    EXPECT_EQ(&TestFont().Get(0x4E2D), &TestFont().Get('?'));
}

TEST(Sprites, NamesPickShapesByKeyword) {
    struct Case {
        const char* name;
        Shape shape;
    };
    // Matching ignores case and finds keywords inside longer names. Where several could apply, one
    // must win: "img_outerCircle" is a ring although it contains "Circle". An empty name gives a
    // plain rectangle, an unknown one a rounded rectangle.
    for (const Case& c :
         {Case{"", Shape::Rect}, Case{"circle", Shape::Circle}, Case{"ring", Shape::Ring},
          Case{"img_outerCircle", Shape::Ring}, Case{"img_innerCircle", Shape::Circle}, Case{"heart", Shape::Heart},
          Case{"vibration_on", Shape::Vibration}, Case{"Vibration_Off", Shape::VibrationOff},
          Case{"haptic", Shape::Vibration}, Case{"Rain", Shape::Raindrop}, Case{"Confetti2", Shape::Confetti},
          Case{"taptoStart", Shape::Hand}, Case{"startButton", Shape::RoundedRect}, Case{"sunShine", Shape::Shine},
          Case{"fillbar", Shape::Pill}, Case{"gift", Shape::Gift}, Case{"prize_bag", Shape::Bag},
          Case{"prize_dress", Shape::Dress}, Case{"prize_shoes", Shape::Shoe}, Case{"whatever", Shape::RoundedRect}})
        EXPECT_EQ(ShapeForSprite(c.name), c.shape) << c.name;
    EXPECT_EQ(ShapeForSprite("Hearts", Shape::Glow), Shape::Heart);
    // No keyword matches here, so the second argument is returned as the fallback.
    EXPECT_EQ(ShapeForSprite("FlowerBurst", Shape::Glow), Shape::Glow);
}

TEST(Letterbox, FitsThePortraitViewAndCentresIt) {
    struct Case {
        int ww, wh;
        ViewRect view;
    };
    // The scale is the smaller of the two ratios: 1080 by 960 gives min(2, 1) = 1, a view 540 wide
    // and bars of (1080 - 540) / 2 = 270. A window without width gives an empty view.
    for (const Case& c : {Case{540, 960, {0, 0, 540, 960}}, Case{1080, 960, {270, 0, 540, 960}},
                          Case{540, 1200, {0, 120, 540, 960}}, Case{270, 480, {0, 0, 270, 480}}, Case{0, 480, {}}})
        EXPECT_EQ(Letterbox(c.ww, c.wh, 540, 960), c.view) << c.ww << "x" << c.wh;
}

TEST(Letterbox, WindowPointsBecomeGamePixelsFromTheBottomLeft) {
    bool inside = false;
    // A window twice as wide as the view: bars of 270 on each side.
    Vec2 p = WindowToGame(270, 0, 1080, 960, 540, 960, &inside);
    EXPECT_TRUE(inside);
    EXPECT_EQ(p, (Vec2{0, 960}));  // the view's top-left corner
    p = WindowToGame(540, 480, 1080, 960, 540, 960, &inside);
    EXPECT_EQ(p, (Vec2{270, 480}));
    p = WindowToGame(1000, 900, 1080, 960, 540, 960, &inside);
    EXPECT_FALSE(inside);  // on the bar: clamped to the view's edge
    // Across, 1000 - 270 = 730 is cut to 540; upwards, 960 - 900 = 60, as window points count down
    // from the top.
    EXPECT_EQ(p, (Vec2{540, 60}));
    // A window at half the game's size scales points up.
    p = WindowToGame(135, 240, 270, 480, 540, 960, &inside);
    EXPECT_EQ(p, (Vec2{270, 480}));
}

TEST(WindowKeys, GlfwKeysMapToTheGamesCodes) {
    struct Case {
        int glfw, code;
    };
    // Letters and digits keep their character codes, named keys become Key constants, and a key
    // without a mapping gives -1.
    for (const Case& c : {Case{GLFW_KEY_SPACE, Key::Space}, Case{GLFW_KEY_A, 'A'}, Case{GLFW_KEY_7, '7'},
                          Case{GLFW_KEY_ENTER, Key::Enter}, Case{GLFW_KEY_ESCAPE, Key::Escape},
                          Case{GLFW_KEY_LEFT, Key::Left}, Case{GLFW_KEY_RIGHT, Key::Right}, Case{GLFW_KEY_UP, Key::Up},
                          Case{GLFW_KEY_DOWN, Key::Down}, Case{GLFW_KEY_F5, -1}})
        EXPECT_EQ(app::KeyCodeFromGlfw(c.glfw), c.code) << c.glfw;
}
