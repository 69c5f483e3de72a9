/*
 * Checks colour helpers and an HSV colour type by calling them with known inputs and comparing the
 * resulting channels. Plain colours go through the helpers as values, while the image and mesh
 * overloads act on components created in a Runtime local to each case, so nothing carries over
 * between cases. The HSV cases cover construction, conversion from and back to RGB, and
 * interpolation of the hue around the colour circle. Hues are fractions of a full turn, so 1/3
 * means 120 degrees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/toolkit/ColorExtentions.h"
#include "game/toolkit/ColorHSV.h"

using namespace bloom;

namespace {

// Compares channel by channel with a small tolerance, since conversion through HSV rounds; a
// failure shows which channel drifted.
void ExpectNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

}  // namespace

TEST(ColorExtentions, AlphaAndColourPartsAreReplacedSeparately) {
    Color c{1, 0.5f, 0, 1};
    EXPECT_EQ(ColorExtentions::SetAlpha(c, 0.3f), (Color{1, 0.5f, 0, 0.3f}));
    EXPECT_EQ(ColorExtentions::SetAlpha(c, 1.7f).a, 1.7f);  // not clamped
    // The first argument supplies the alpha and the second the colour: 0.4 survives and the alpha
    // of 1 in c is dropped.
    EXPECT_EQ(ColorExtentions::SetColor(Color{0, 0, 0, 0.4f}, c), (Color{1, 0.5f, 0, 0.4f}));
    EXPECT_EQ(ColorExtentions::Transparent(c), (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(ColorExtentions::Opaque(Color{0.2f, 0.2f, 0.2f, 0}).a, 1.0f);
}

TEST(ColorExtentions, GraphicTintKeepsItsOtherPart) {
    Runtime rt;
    Image& image = rt.scene().CreateObject("icon").AddComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.4f};
    // The last argument decides whether the new alpha is taken too: false keeps the image's 0.4,
    // true in the next call writes 0.7.
    ColorExtentions::SetColor(image, Color{1, 0, 0, 1}, false);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.4f}));
    ColorExtentions::SetColor(image, Color{0, 1, 0, 0.7f}, true);
    EXPECT_EQ(image.color, (Color{0, 1, 0, 0.7f}));
    ColorExtentions::MakeTransparent(image);
    EXPECT_EQ(image.color, (Color{0, 1, 0, 0}));
    ColorExtentions::MakeOpaque(image);
    EXPECT_EQ(image.color.a, 1.0f);
    ColorExtentions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.color, (Color{0, 1, 0, 0.25f}));
}

TEST(ColorExtentions, MeshColoursAreCreatedForEveryVertex) {
    Runtime rt;
    MeshRenderer& cube = rt.scene().CreateObject("cube").AddComponent<MeshRenderer>();
    cube.meshName = "Cube";
    EXPECT_EQ(ColorExtentions::GetColor(cube), Color::White());  // no vertex colours yet
    ColorExtentions::SetColor(&cube, Color::Red());
    ASSERT_NE(cube.mesh(), nullptr);
    // The expected list is sized from the mesh itself, so a colour array that is shorter than the
    // vertex list fails here.
    EXPECT_EQ(cube.mesh()->colors, std::vector<Color>(size_t(cube.mesh()->vertexCount()), Color::Red()));
    EXPECT_EQ(ColorExtentions::GetColor(cube), Color::Red());
    EXPECT_TRUE(Primitives::Shared(Primitive::Cube).colors.empty());  // the shared shape is untouched

    MeshRenderer& empty = rt.scene().CreateObject("nothing").AddComponent<MeshRenderer>();
    // Without a mesh name there is nothing to paint: the mesh stays null, and reading the colour
    // falls back to white.
    ColorExtentions::SetColor(&empty, Color::Red());
    EXPECT_EQ(empty.mesh(), nullptr);
    EXPECT_EQ(ColorExtentions::GetColor(empty), Color::White());
    // A null renderer is accepted; the check is that the call returns at all.
    ColorExtentions::SetColor(nullptr, Color::Red());
}

TEST(ColorHSV, ConstructorsWrapOrClampTheHue) {
    // Integers are degrees and percentages: 400 wraps to 40 of 360, 50 becomes 0.5, and 150
    // percent is clamped to 1.
    ColorHSV fromInts(400, 50, 150, 100);
    EXPECT_NEAR(fromInts.hue, 40.0f / 360, 1e-6f);
    EXPECT_EQ(fromInts.saturation, 0.5f);
    EXPECT_EQ(fromInts.value, 1.0f);
    EXPECT_EQ(fromInts.alpha, 1.0f);
    // With four floats the hue wraps, 1.25 to 0.25 and -0.25 to 0.75, while an alpha of 2 is
    // clamped to 1.
    EXPECT_EQ(ColorHSV(1.25f, 0.5f, 0.5f, 2.0f).hue, 0.25f);
    EXPECT_EQ(ColorHSV(-0.25f, 0.5f, 0.5f, 2.0f).hue, 0.75f);
    EXPECT_EQ(ColorHSV(-0.25f, 0.5f, 0.5f, 2.0f).alpha, 1.0f);
    EXPECT_EQ(ColorHSV(1.25f, 0.5f, 0.5f).hue, 1.0f);  // three floats clamp instead
    EXPECT_EQ(ColorHSV(90, 200, -5).alpha, 1.0f);

    ColorHSV c;
    // The setters follow the same split: hue 1.5 wraps to 0.5, saturation -1 and alpha 3 are
    // clamped to 0 and 1.
    c.SetH(1.5f);
    c.SetS(-1);
    c.SetA(3);
    EXPECT_EQ(c.h(), 0.5f);
    EXPECT_EQ(c.s(), 0.0f);
    EXPECT_EQ(c.a(), 1.0f);
}

TEST(ColorHSV, ConvertsToAndFromRgb) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Value is the largest channel and saturation the spread divided by it: for 0.5, 0.25, 0.25
    // that is 0.25 / 0.5 = 0.5. Grey and black have no hue of their own and are expected to report
    // 0.
    for (const Case& c : std::vector<Case>{{{1, 0, 0, 1}, 0, 1, 1},
                                           {{0, 1, 0, 1}, 1.0f / 3, 1, 1},
                                           {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
                                           {{1, 0, 1, 1}, 5.0f / 6, 1, 1},
                                           {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
                                           {{0.4f, 0.4f, 0.4f, 1}, 0, 0, 0.4f},
                                           {{0, 0, 0, 1}, 0, 0, 0}}) {
        ColorHSV hsv(c.rgb);
        EXPECT_NEAR(hsv.hue, c.h, 1e-6f);
        EXPECT_NEAR(hsv.saturation, c.s, 1e-6f);
        EXPECT_NEAR(hsv.value, c.v, 1e-6f);
        // Passing the HSV value where a Color is expected converts it implicitly, which closes the
        // round trip.
        ExpectNear(hsv, c.rgb);
    }
    EXPECT_EQ(ColorHSV(Color{1, 0, 0, 1.5f}).alpha, 1.5f);      // alpha taken unclamped
    ExpectNear(ColorHSV(1.0f, 1.0f, 1.0f), Color{1, 0, 0, 1});  // a full turn is red again
}

TEST(ColorHSV, LerpTakesTheShortWayAroundTheHue) {
    struct Case {
        float h1, h2, t, hue;
    };
    // From 0.9 to 0.1 the short way crosses 1 and is 0.2 long, so half way is 1.0, reported as 0.
    // Fractions of 2 and -1 are clamped and give the end hues 0.1 and 0.9.
    for (const Case& c : std::vector<Case>{{0.9f, 0.1f, 0.5f, 0},
                                           {0.1f, 0.9f, 0.5f, 0},
                                           {0.2f, 0.4f, 0.5f, 0.3f},
                                           {0.25f, 0.75f, 0.5f, 0.5f},  // exactly half way: direct
                                           {0.3f, 0.8f, 0.5f, 0.55f},   // also where (0.3 + 1) - 0.8 rounds in float
                                           {0.8f, 0.3f, 0.5f, 0.55f},
                                           {0.9f, 0.1f, 2, 0.1f},
                                           {0.9f, 0.1f, -1, 0.9f}}) {
        ColorHSV r = ColorHSV::Lerp(ColorHSV(c.h1, 1.0f, 1.0f), ColorHSV(c.h2, 0.5f, 0.5f), c.t);
        EXPECT_NEAR(r.hue, c.hue, 1e-5f) << c.h1 << "->" << c.h2 << " at " << c.t;
    }
    // Saturation and value stop at the end colour as well; unclamped, a fraction of 2 would take
    // saturation to 1 + 2 * (0.2 - 1) = -0.6.
    ColorHSV end = ColorHSV::Lerp(ColorHSV(0.2f, 1.0f, 1.0f), ColorHSV(0.4f, 0.2f, 0.6f), 2);
    EXPECT_NEAR(end.saturation, 0.2f, 1e-6f);
    EXPECT_NEAR(end.value, 0.6f, 1e-6f);
}

TEST(ColorHSV, LerpOfColoursIsAlwaysOpaque) {
    // Red is hue 0 and blue 2/3, more than half a turn apart, so the blend runs down from 1 to 2/3
    // and its middle is 5/6.
    ColorHSV r = ColorHSV::Lerp(Color{1, 0, 0, 0.5f}, Color{0, 0, 1, 0.5f}, 0.5f);
    EXPECT_EQ(r.alpha, 1.0f);
    EXPECT_NEAR(r.hue, 5.0f / 6, 1e-5f);  // red to blue through magenta
}
