/*
 * Checks UI layout, group alpha, pointer clicks and change reports in small scenes built by the
 * helpers at the top. Layout tests fix the screen size first, because canvas units turn into
 * pixels through it, and then compare rectangles in pixels with y growing upwards. Click tests
 * feed pointer events to the Runtime's input and count what the buttons' handlers receive. Report
 * tests install a Sink, which turns observed events into strings that can be compared as a list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Observe.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"

using namespace bloom;

namespace {

// Sets the screen for one test and puts the old one back.
struct ScreenOf {
    // Filled before the constructor body replaces the screen. The screen is shared state, so a
    // ScreenOf is declared ahead of the Runtime: it is then destroyed last, and the runtime sees
    // one size throughout.
    Screen saved = Screen::Current();
    ScreenOf(int w, int h) { Screen::Current() = Screen{w, h}; }
    ~ScreenOf() { Screen::Current() = saved; }
};

// Registers itself for its lifetime and ends by setting the sink to null, not to an earlier one,
// so two must not overlap. Events are joined as kind|object|name|value, and a field with no text
// leaves two bars side by side.
struct Sink : ObserverSink {
    std::vector<std::string> seen;
    Sink() { Observe::SetSink(this); }
    ~Sink() override { Observe::SetSink(nullptr); }
    void OnObserved(const ObservedEvent& e) override {
        seen.push_back(std::string(e.kind) + "|" + std::string(e.object) + "|" + std::string(e.name) + "|" +
                       std::string(e.value));
    }
};

GameObject& MakeCanvas(Scene& s, const char* name, int sortingOrder = 0) {
    GameObject& o = s.CreateObject(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    o.AddComponent<RectTransform>();
    return o;
}

// An element at `centre` (canvas units from the parent's centre) of `size`.
GameObject& MakeElement(Scene& s, const char* name, GameObject& parent, Vec2 centre, Vec2 size) {
    GameObject& o = s.CreateObject(name, &parent.transform());
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return o;
}

Button& MakeButton(Scene& s, const char* name, GameObject& parent, Vec2 centre, Vec2 size, int& clicks) {
    GameObject& o = MakeElement(s, name, parent, centre, size);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    // The handler keeps a reference to clicks, so the caller's counter must outlive the button.
    b.onClick.Add([&clicks] { ++clicks; });
    return b;
}

void ExpectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

}  // namespace

TEST(CanvasScaler, MatchBlendsWidthAndHeightRatiosGeometrically) {
    CanvasScaler cs;
    cs.referenceResolution = {1080, 1920};
    struct Case {
        float w, h, match, scale;
    };
    // The expected scale is (w / 1080)^(1 - match) × (h / 1920)^match. For 1080 × 2340 the ratios
    // are 1 and 1.21875, so match 0.5 gives √1.21875, about 1.104.
    const Case cases[] = {
        {540, 960, 0, 0.5f},  // the reference's shape: any match
        {540, 960, 0.5f, 0.5f},
        {540, 960, 1, 0.5f},
        {1080, 2340, 0, 1},
        {1080, 2340, 1, 2340.0f / 1920},
        {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920)},
        {1536, 2048, 0, 1536.0f / 1080},
        {1536, 2048, 1, 2048.0f / 1920},
        {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
        {1536, 2048, 7, 2048.0f / 1920},  // match clamps to 1
        {0, 960, 0.5f, 1},                // no screen: no scaling
    };
    for (const Case& c : cases) {
        cs.matchWidthOrHeight = c.match;
        EXPECT_NEAR(cs.ScaleFor(c.w, c.h), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST(RectTransform, PlacesThroughAnchorsPivotsScaleAndCanvasScale) {
    ScreenOf screen(540, 960);  // half the reference: 0.5 pixels per canvas unit
    Runtime rt;
    Scene& s = rt.scene();
    GameObject& canvas = MakeCanvas(s, "canvas");
    canvas.AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
    ExpectRect(canvas.GetComponent<RectTransform>()->ScreenRect(), 0, 0, 540, 960);

    // A panel stretched over the canvas with a 100-unit margin all round.
    GameObject& panel = s.CreateObject("panel", &canvas.transform());
    auto& p = panel.AddComponent<RectTransform>();
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // With the anchors at opposite corners, sizeDelta is added to the parent's size: 1080 - 200 =
    // 880 units, or 440 pixels at scale 0.5, which leaves 50 pixels on either side.
    p.sizeDelta = {-200, -200};
    ExpectRect(p.ScreenRect(), 50, 50, 440, 860);
    EXPECT_NEAR(p.size().x, 880, 1e-3);

    // A 200 × 100 badge anchored to the panel's top-right corner, pivot at its own top-right.
    GameObject& badge = s.CreateObject("badge", &panel.transform());
    auto& b = badge.AddComponent<RectTransform>();
    b.anchorMin = b.anchorMax = {1, 1};
    b.pivot = {1, 1};
    b.anchoredPosition = {-10, -20};
    b.sizeDelta = {200, 100};
    // The panel's top-right corner is at 50 + 440 = 490 and 50 + 860 = 910 pixels. The offset in
    // units halves to (-5, -10) pixels, and taking off the badge's 100 × 50 pixels gives its
    // lower-left corner.
    ExpectRect(b.ScreenRect(), 490 - 5 - 100, 910 - 10 - 50, 100, 50);

    // Scaling the panel about its pivot (the screen centre) carries the badge along.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Halving about (270, 480) makes the panel 220 × 430, so its left edge is 270 - 110 = 160 and
    // its bottom 480 - 215 = 265. The badge's offset and size halve too.
    ExpectRect(p.ScreenRect(), 160, 265, 220, 430);
    ExpectRect(b.ScreenRect(), 380 - 2.5f - 50, 695 - 5 - 25, 50, 25);

    // Moving by screen point and by local position agree with what is read back.
    b.SetScreenPosition({300, 400});
    EXPECT_NEAR(b.ScreenPivot().x, 300, 1e-3);
    EXPECT_NEAR(b.ScreenPivot().y, 400, 1e-3);
    // The local position is measured from the panel's pivot in panel units, each worth 0.5 × 0.5 =
    // 0.25 pixels, so (40, -60) lands at (280, 465).
    b.SetLocalPosition({40, -60});
    EXPECT_NEAR(b.localPosition().x, 40, 1e-3);
    EXPECT_NEAR(b.ScreenPivot().x, 270 + 40 * 0.25f, 1e-3);
    EXPECT_NEAR(b.ScreenPivot().y, 480 - 60 * 0.25f, 1e-3);
    EXPECT_EQ(b.canvas(), canvas.GetComponent<Canvas>());
}

TEST(CanvasGroup, AlphaMultipliesThroughEnabledGroups) {
    Runtime rt;
    Scene& s = rt.scene();
    GameObject& canvas = MakeCanvas(s, "canvas");
    GameObject& outer = MakeElement(s, "outer", canvas, {}, {10, 10});
    GameObject& inner = MakeElement(s, "inner", outer, {}, {10, 10});
    GameObject& leaf = MakeElement(s, "leaf", inner, {}, {10, 10});
    auto& g1 = outer.AddComponent<CanvasGroup>();
    auto& g2 = inner.AddComponent<CanvasGroup>();
    auto& img = leaf.AddComponent<Image>();
    g1.SetAlpha(0.5f);
    g2.SetAlpha(0.4f);
    img.color.a = 0.5f;
    EXPECT_NEAR(g2.EffectiveAlpha(), 0.2f, 1e-6);
    // The groups' 0.5 and 0.4 and the image's own 0.5 multiply to 0.1. Turning off the outer group
    // takes its factor out, leaving 0.4 × 0.5 = 0.2.
    EXPECT_NEAR(img.EffectiveAlpha(), 0.1f, 1e-6);
    g1.SetEnabled(false);
    EXPECT_NEAR(img.EffectiveAlpha(), 0.2f, 1e-6);
    g2.SetAlpha(3);
    EXPECT_EQ(g2.alpha(), 1);
}

// Presses in one frame and releases in the next.
void Tap(Runtime& rt, Vec2 down, Vec2 up) {
    rt.input().PointerDown(down);
    rt.Frame(1 / 60.0f);
    rt.input().PointerUp(up);
    rt.Frame(1 / 60.0f);
}

TEST(EventSystem, ReleaseOverThePressedTopmostButtonClicksIt) {
    ScreenOf screen(1080, 1920);
    Runtime rt;
    Scene& s = rt.scene();
    s.CreateObject("events").AddComponent<EventSystem>();
    // The top canvas is made first: its sorting order, not scene order, puts it on top.
    GameObject& top = MakeCanvas(s, "top", 5);
    GameObject& bottom = MakeCanvas(s, "bottom", 0);
    int under = 0, over = 0, below = 0, above = 0;
    MakeButton(s, "under", bottom, {0, 0}, {400, 400}, under);
    MakeButton(s, "over", top, {100, 0}, {200, 200}, over);
    // Of two siblings, the later one draws, and catches, above the earlier.
    MakeButton(s, "below", bottom, {0, 500}, {200, 200}, below);
    MakeButton(s, "above", bottom, {0, 500}, {100, 100}, above);
    rt.Frame(1 / 60.0f);

    const Vec2 centre{540, 960};
    // Measured from the centre, the button named under spans x from -200 to 200 and the one named
    // over spans 0 to 200, so +150 hits both and -150 just the first.
    Tap(rt, centre + Vec2{150, 0}, centre + Vec2{150, 0});    // over both canvases
    Tap(rt, centre + Vec2{-150, 0}, centre + Vec2{-150, 0});  // only the bottom one
    // A click needs press and release on the same button, so this tap must raise neither counter;
    // a stray click would turn one of the totals below into 2.
    Tap(rt, centre + Vec2{-150, 0}, centre + Vec2{150, 0});   // released over another button
    Tap(rt, centre + Vec2{0, 500}, centre + Vec2{0, 500});    // the overlap of the siblings
    // The upper sibling ends at 550 and the lower one at 600, so 580 misses the one on top.
    Tap(rt, centre + Vec2{0, 580}, centre + Vec2{0, 580});    // only the earlier sibling
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST(EventSystem, GroupsAndActivationDecideWhatTheButtonBelowAPanelGets) {
    ScreenOf screen(1080, 1920);
    struct Case {
        const char* what;
        bool panelActive, interactable, blocks;
        float alpha;
        int panelClicks, backClicks;
        bool overUI;
    };
    const Case cases[] = {
        {"shown panel takes the tap", true, true, true, 1, 1, 0, true},
        {"not interactable: shields the button below, clicks nothing", true, false, true, 1, 0, 0, true},
        {"not blocking: the tap goes through", true, true, false, 1, 0, 1, true},
        {"faded out: the tap goes through", true, true, true, 0, 0, 1, true},
        {"inactive: the tap goes through", false, true, true, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        Runtime rt;
        Scene& s = rt.scene();
        auto& events = s.CreateObject("events").AddComponent<EventSystem>();
        GameObject& canvas = MakeCanvas(s, "canvas");
        int back = 0, front = 0;
        MakeButton(s, "back", canvas, {}, {300, 300}, back);
        // The panel comes after the back button among the canvas's children, and its own button
        // covers the same 300 × 300 area, so the front button is on top unless the group or the
        // activation takes it out.
        GameObject& panel = MakeElement(s, "panel", canvas, {}, {600, 600});
        auto& group = panel.AddComponent<CanvasGroup>();
        MakeButton(s, "front", panel, {}, {300, 300}, front);
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocks;
        group.SetAlpha(c.alpha);
        panel.SetActive(c.panelActive);
        rt.Frame(1 / 60.0f);

        Tap(rt, {540, 960}, {540, 960});
        EXPECT_EQ(front, c.panelClicks) << c.what;
        EXPECT_EQ(back, c.backClicks) << c.what;
        // True in all the cases, since the back button is still under the pointer when the panel
        // lets the tap through. The point (10, 10) lies outside both buttons and the panel.
        EXPECT_EQ(events.IsPointerOverUI(), c.overUI) << c.what;
        EXPECT_FALSE(events.IsPointerOverUI({10, 10})) << c.what;
    }
}

TEST(UIReports, TextChangesAndExplicitAlphaChangesOnlyWhenTheyDiffer) {
    Runtime rt;
    Scene& s = rt.scene();
    auto& text = s.CreateObject("title").AddComponent<Text>();
    auto& label = s.CreateObject("x5").AddComponent<TextMesh>();
    auto& group = s.CreateObject("menu").AddComponent<CanvasGroup>();
    Sink sink;
    text.SetText("LEVEL 1");
    text.SetText("LEVEL 1");
    label.SetText("x5");
    group.SetAlpha(1);  // already 1
    group.SetAlpha(0.25f);
    group.SetAlphaQuietly(0.5f);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"text|title||LEVEL 1", "text|x5||x5", "ui.fade|menu|set|0.25"}));
    EXPECT_EQ(text.text(), "LEVEL 1");
}

TEST(FadeGroup, FadesOverItsDurationAndReportsOnlyStartAndEnd) {
    Runtime rt;
    GameObject& panel = rt.scene().CreateObject("success");
    auto& group = panel.AddComponent<CanvasGroup>();
    group.SetAlphaQuietly(0);
    Sink sink;
    bool done = false;
    FadeGroup(group, 1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    for (int i = 0; i < 6; ++i) rt.Frame(1 / 60.0f);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.01f);
    for (int i = 0; i < 6; ++i) rt.Frame(1 / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(group.alpha(), 1);
    // Alpha changes over 12 frames, but the steps in between must stay unreported. Both events
    // carry the target alpha, 1.
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"ui.fade|success|start|1", "ui.fade|success|end|1"}));
}
