/*
 * Draws small interface scenes through the renderer and judges them by sampled pixels. A test
 * builds a canvas, hangs elements on it by centre and size, sets component fields and calls Draw
 * for a Picture of the scene as it then stands; changing a field and drawing again gives a second
 * picture to compare. Element positions count from the parent's lower-left corner, so on a canvas
 * or a full-size panel they equal picture pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace bloom;
using namespace bloom::testing;

namespace {

// No camera: the interface over the renderer's dark clear colour.
class RendererInterface : public RenderTest {};

// The threshold sits between the clear colour, about 27, and white at 255, so bare background does
// not count while white at half alpha, about 141, still does.
bool Lit(Rgb c) { return c.Brightness() > 120; }

}  // namespace

// One image serves all the cases: each sets method, origin and direction anew, so nothing carries
// over, while the amount stays at a half.
TEST_F(RendererInterface, ImageFillUncoversTheRightPart) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        // Centres of a part that shows and of one that does not, as fractions of the image.
        Vec2 shown, hidden;
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"vertical from the top", FillMethod::Vertical, 1, true, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"radial from the top, clockwise", FillMethod::Radial360, 2, true, {0.75f, 0.6f}, {0.25f, 0.6f}},
        {"radial from the top, anticlockwise", FillMethod::Radial360, 2, false, {0.25f, 0.6f}, {0.75f, 0.6f}},
    };
    GameObject& canvas = AddCanvas();
    GameObject& o = AddElement(canvas, "Fill", {90, 160}, {100, 100});
    Image& img = o.AddComponent<Image>();
    img.SetFillAmount(0.5f);
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        const Picture p = Draw();
        // The image is centred on (90, 160) and 100 wide, so its lower-left corner is (40, 110):
        // the fraction {0.25, 0.5} samples pixel (65, 160).
        auto at = [&](Vec2 f) { return p.At(40 + int(f.x * 100), 110 + int(f.y * 100)); };
        EXPECT_TRUE(Lit(at(c.shown))) << c.what;
        EXPECT_FALSE(Lit(at(c.hidden))) << c.what;
    }
    img.SetFillAmount(0);
    EXPECT_EQ(Draw().Share(Lit), 0);
}

TEST_F(RendererInterface, GroupAlphaFadesAWholePanel) {
    GameObject& canvas = AddCanvas();
    GameObject& panel = AddElement(canvas, "Panel", {90, 160}, {180, 320});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // The picture keeps full alpha of its own, so a change in brightness must come down from the
    // group on its parent.
    AddElement(panel, "Picture", {90, 160}, {100, 100}).AddComponent<Image>().color = Color::White();
    struct Case {
        float alpha;
        int minBrightness, maxBrightness;
    };
    // Blending white over the clear gives (255 + 27) / 2 = 141 at half alpha, and the clear itself
    // at zero.
    for (const Case& c : {Case{1, 240, 255}, Case{0.5f, 125, 160}, Case{0, 0, 35}}) {  // over a clear of about 27
        group.SetAlpha(c.alpha);
        const int b = Draw().At(90, 160).Brightness();
        EXPECT_GE(b, c.minBrightness) << "alpha " << c.alpha;
        EXPECT_LE(b, c.maxBrightness) << "alpha " << c.alpha;
    }
}

TEST_F(RendererInterface, ScreenTextLandsInsideItsRectangle) {
    GameObject& canvas = AddCanvas();
    GameObject& o = AddElement(canvas, "Title", {90, 260}, {170, 40});
    Text& text = o.AddComponent<Text>();
    text.color = Color::White();
    text.fontSize = 30;
    text.SetText("LEVEL 1");
    const Picture p = Draw();
    // Centre (90, 260) and size 170 by 40 give x 5 to 175 and y 240 to 280. The strips checked
    // next stay 5 pixels clear of that rectangle.
    EXPECT_GT(p.Share(5, 240, 175, 280, Bright), 0.08);
    EXPECT_EQ(p.Share(0, 0, kWidth, 235, Bright), 0);
    EXPECT_EQ(p.Share(0, 285, kWidth, kHeight, Bright), 0);
}

TEST_F(RendererInterface, ShapesFollowTheirSpriteNames) {
    // A ring is empty in the middle, a disc is not; both leave the corners of their square clear.
    GameObject& canvas = AddCanvas();
    GameObject& ring = AddElement(canvas, "Ring", {50, 160}, {80, 80});
    ring.AddComponent<Image>().sprite = "ring";
    GameObject& disc = AddElement(canvas, "Knob", {130, 160}, {80, 80});
    disc.AddComponent<Image>().sprite = "circle";
    const Picture p = Draw();
    EXPECT_FALSE(Lit(p.At(50, 160)));
    // Both shapes have a radius of 40, so 36 out falls on the ring's band. The corner samples, 38
    // out on both axes, are about 54 from the centre: inside the square but off the shape.
    EXPECT_TRUE(Lit(p.At(50 + 36, 160)));
    EXPECT_TRUE(Lit(p.At(130, 160)));
    EXPECT_FALSE(Lit(p.At(50 - 38, 160 - 38)));
    EXPECT_FALSE(Lit(p.At(130 + 38, 160 + 38)));
}

TEST_F(RendererInterface, HigherSortedCanvasesAndLaterSiblingsDrawOnTop) {
    GameObject& top = AddCanvas();
    top.GetComponent<Canvas>()->sortingOrder = 5;
    AddElement(top, "Green", {90, 160}, {60, 60}).AddComponent<Image>().color = {0, 1, 0, 1};
    AddElement(top, "Blue", {90, 160}, {20, 20}).AddComponent<Image>().color = {0, 0, 1, 1};
    GameObject& under = AddCanvas();  // made later, sorted lower
    AddElement(under, "Red", {90, 160}, {100, 100}).AddComponent<Image>().color = {1, 0, 0, 1};
    const Picture p = Draw();
    // The samples step outwards: blue reaches 10 from the centre, green 30 and red 50, so each
    // point has a different element on top. Drawing in order of creation alone would leave red
    // over everything.
    EXPECT_GT(p.At(90, 160).b, 200);       // the later sibling over the earlier one
    EXPECT_GT(p.At(90 + 20, 160).g, 200);  // the higher sorted canvas over the other
    EXPECT_GT(p.At(90 + 40, 160).r, 200);
}

TEST_F(RendererInterface, TurnedElementsTurnWithTheirParentsAboutThePivots) {
    // A wide bar under a parent turned a quarter round stands upright.
    GameObject& canvas = AddCanvas();
    GameObject& holder = AddElement(canvas, "Holder", {90, 160}, {10, 10});
    holder.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& bar = AddElement(holder, "Bar", {5, 5}, {120, 16});  // centred on the holder
    bar.AddComponent<Image>().color = Color::White();
    const Picture p = Draw();
    // The bar reaches 60 along its length and 8 across, so 50 above the centre is lit only if the
    // holder's turn reached it; unturned, the point 50 to the right would be lit instead.
    EXPECT_TRUE(Lit(p.At(90, 160 + 50)));
    EXPECT_FALSE(Lit(p.At(90 + 50, 160)));
}

TEST_F(RendererInterface, AnOffIconIsStruckThroughAndStaysClearWhileTheGameDimsIt) {
    // Side by side: on at full strength, off at the game's dim alpha; then both inside a hidden panel.
    GameObject& canvas = AddCanvas();
    GameObject& panel = AddElement(canvas, "Panel", {90, 160}, {180, 320});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Image& on = AddElement(panel, "On", {45, 160}, {80, 80}).AddComponent<Image>();
    on.sprite = "vibration_on";
    Image& off = AddElement(panel, "Off", {135, 160}, {80, 80}).AddComponent<Image>();
    off.sprite = "vibration_off";
    // Plain blending at this alpha would leave white at about 50 over the clear, far below what
    // Lit accepts, so the off icon has to be drawn stronger than its colour asks.
    off.color.a = 0.1f;
    const Picture p = Draw();
    const double litOn = p.Share(5, 120, 85, 200, Lit), litOff = p.Share(95, 120, 175, 200, Lit);
    EXPECT_GT(litOn, 0.1);
    EXPECT_GT(litOff, litOn * 0.5) << "dimmed to near nothing";
    // The slash crosses the corner regions that the phone and its waves leave empty.
    EXPECT_FALSE(Lit(p.At(45 + 25, 160 + 25)));
    EXPECT_TRUE(Lit(p.At(135 + 25, 160 + 25)) || Lit(p.At(135 + 24, 160 + 24)));
    group.SetAlpha(0);
    EXPECT_EQ(Draw().Share(Lit), 0) << "a hidden panel hides its off icons too";
}

TEST_F(RendererInterface, APressedButtonSinksAndDarkensWithItsLabel) {
    EventSystem& events = rt.scene().CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = AddCanvas();
    GameObject& o = AddElement(canvas, "Button", {90, 160}, {120, 60});
    o.AddComponent<Image>().color = Color::White();
    o.AddComponent<Button>();
    const Picture up = Draw();
    events.PointerPressed({90, 160});
    ASSERT_EQ(events.pressed(), o.GetComponent<Button>());
    const Picture down = Draw();
    // The button spans 60 by 30 either side of its centre, so this point lies 3 pixels inside its
    // top-right corner: lit at rest, bare once the button shrinks.
    EXPECT_TRUE(Lit(up.At(90 + 57, 160 + 27)));
    EXPECT_FALSE(Lit(down.At(90 + 57, 160 + 27))) << "the edge moved in";
    EXPECT_LT(down.At(90, 160).Brightness(), up.At(90, 160).Brightness() - 20);
    events.PointerReleased({90, 160});
    EXPECT_EQ(Draw().At(90, 160).Brightness(), up.At(90, 160).Brightness());
}

TEST_F(RendererInterface, EachPrizeHasAShapeAndColoursOfItsOwnAndShowsSolid) {
    GameObject& canvas = AddCanvas();
    Image& behind = AddElement(canvas, "Behind", {90, 160}, {180, 320}).AddComponent<Image>();
    Image& prize = AddElement(canvas, "Prize", {90, 160}, {160, 160}).AddComponent<Image>();
    auto differ = [](Rgb p, Rgb q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60; };
    std::vector<Picture> shots;
    for (const char* sprite : {"prize_bag", "prize_shoes", "prize_dress"}) {
        prize.sprite = sprite;
        behind.color = {0, 0, 0, 1};
        // The shot over black is kept for the pairwise comparison at the end. The reference taken
        // to it below stays valid because nothing more is pushed until the next sprite.
        shots.push_back(Draw());
        behind.color = {1, 1, 0.6f, 1};
        const Picture light = Draw();
        // Solid: over a dark and over a light background the prize looks the same (away from its soft edge).
        const Picture& dark = shots.back();
        auto covered = [&](int x, int y) { return dark.At(x, y).Brightness() >= 20; };
        int inside = 0, seeThrough = 0;
        for (int y = 80; y < 240; ++y)
            for (int x = 10; x < 170; ++x) {
                // A pixel counts as inside only when it and the points 2 pixels away on four sides
                // are covered, which drops the blended rim where the background may show through.
                if (!covered(x, y) || !covered(x - 2, y) || !covered(x + 2, y) || !covered(x, y - 2) ||
                    !covered(x, y + 2))
                    continue;
                ++inside;
                seeThrough += differ(dark.At(x, y), light.At(x, y));
            }
        EXPECT_GT(inside, 160 * 160 / 8) << sprite;
        EXPECT_LT(seeThrough, inside / 20) << sprite;
    }
    // Pixels covered by one prize and not by the other, or in clearly other colours.
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b) {
            // The kept shots all have the black background, so differences come from the prizes
            // alone; more than 15 percent of the square, 3840 of 25600 pixels, must differ.
            int apart = 0;
            for (int y = 80; y < 240; ++y)
                for (int x = 10; x < 170; ++x) apart += differ(shots[a].At(x, y), shots[b].At(x, y));
            EXPECT_GT(double(apart) / (160 * 160), 0.15) << "prizes " << a << " and " << b;
        }
}
