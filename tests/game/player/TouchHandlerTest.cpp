/*
 * Tests how finger input turns into motion in each touch mode: dragging the woman, dragging the
 * hand's anchor, and the on-screen joystick. Input is queued on the Runtime and takes effect in
 * the next frame, so each helper sends one pointer event and steps one frame. With the camera
 * looking straight down, a finger position can be written as a ground x and the expected motion in
 * the same units. Handling needs a running level and canPlay, both of which the fixture switches
 * on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/StackController.h"
#include "game/ui/UIManager.h"

using namespace bloom;
using namespace bloom::test;
using Types = TouchHandler::TouchTypes;

namespace {

// The woman on the ground at the origin, the hand's anchor beside her, a camera
// straight above, and the touch input switched on as in the walking half.
class Touch : public ::testing::Test {
protected:
    Touch() {
        // This flag is class-wide and outlives the test, so the FlagGuard member has to lower it
        // again.
        GameManager::isRunning = true;
        woman.AddComponent<PlayerController>();
        GameObject& hand = rt.scene().CreateObject("hand");
        hand.AddComponent<StackController>().parentPos = &anchor.transform();
        touch = &rt.scene().CreateObject("touch").AddComponent<TouchHandler>();
        touch->canPlay = true;
    }

    // The finger at a ground point (y 0, z 0) seen through the camera.
    Vec2 Ground(float x) { return PixelOf(*cam, {x, 0, 0}); }
    void Press(float x) {
        rt.input().PointerDown(Ground(x));
        rt.Frame(kFrame);
    }
    void Drag(float x) {
        rt.input().PointerMove(Ground(x));
        rt.Frame(kFrame);
    }
    float WomanX() const { return woman.transform().position().x; }

    FlagGuard flags;
    Runtime rt;
    Camera* cam = &TopCamera(rt.scene());
    GameObject& woman = rt.scene().CreateObject("woman");
    GameObject& anchor = rt.scene().CreateObject("parentPos");
    TouchHandler* touch = nullptr;
};

TEST_F(Touch, CoreDragStopsAtTheEdgeAndAMoveBackActsAtOnce) {
    touch->Initialize(Types::Core, false, false);
    Press(0);
    Drag(1.5f);
    EXPECT_NEAR(WomanX(), 1.5f, 1e-3f);
    // Motion comes from the finger's step, not its place: 1.5 + 3.5 = 5 is cut to the edge at 3.
    // Going back from 5 to 4 then gives 3 - 1 = 2 at once, with no need to bring the finger back
    // inside first.
    Drag(5);  // 3.5 more would pass the edge
    EXPECT_NEAR(WomanX(), 3, 1e-3f);
    Drag(4);  // one unit back
    EXPECT_NEAR(WomanX(), 2, 1e-3f);
    EXPECT_EQ(woman.transform().position().z, 0);
}

TEST_F(Touch, RunnerDragMovesTheHandTwiceTheFingerWithinItsRange) {
    touch->Initialize(Types::SecondaryMechanic, true, false);
    Press(0);
    Drag(1);
    EXPECT_NEAR(anchor.transform().position().x, 2, 1e-3f);
    // 2 + 2 * 1 = 4 is cut to 3.5. The step back to -1 is three units, so 3.5 - 6 = -2.5, and the
    // last one would reach -6.5 but stops at -3.5.
    Drag(2);
    EXPECT_NEAR(anchor.transform().position().x, 3.5f, 1e-3f);
    Drag(-1);
    EXPECT_NEAR(anchor.transform().position().x, -2.5f, 1e-3f);
    Drag(-3);
    EXPECT_NEAR(anchor.transform().position().x, -3.5f, 1e-3f);
    EXPECT_EQ(WomanX(), 0);
}

TEST_F(Touch, StillFingerGivesNoMotionWhileTheViewRidesWithTheHand) {
    // With the camera under the anchor, moving the hand also moves the ground point below a
    // resting finger. Comparing that point with one from an earlier view would make the hand run
    // on by itself.
    cam->transform().SetParent(&anchor.transform(), true);
    touch->Initialize(Types::SecondaryMechanic, true, false);
    Press(0);
    Drag(1);
    ASSERT_NEAR(anchor.transform().position().x, 2, 1e-3f);
    for (int i = 0; i < 5; ++i) rt.Frame(kFrame);  // the same pixel, the view two units further right
    EXPECT_NEAR(anchor.transform().position().x, 2, 1e-3f);
}

TEST_F(Touch, PressAndReleaseInOneFrameKeepTheDragOpenUntilTheNextRelease) {
    touch->Initialize(Types::Core, false, false);
    rt.input().PointerDown(Ground(0));
    rt.input().PointerUp(Ground(0));
    // The release that arrives with the press does not end the drag, so the following move still
    // pulls the woman along.
    rt.Frame(kFrame);
    EXPECT_TRUE(touch->isDragging);

    Drag(1);
    EXPECT_NEAR(WomanX(), 1, 1e-3f);
    EXPECT_TRUE(touch->isDragging);

    // The same pair again, but now a drag is already open and the release closes it.
    rt.input().PointerDown(Ground(1));
    rt.input().PointerUp(Ground(1));
    rt.Frame(kFrame);
    EXPECT_FALSE(touch->isDragging);
}

TEST_F(Touch, CallbacksRunOnlyWhileTheLevelRunsAndPlayIsOn) {
    struct Case {
        bool running, canPlay;
        std::vector<char> expected;
    };
    // The letters stand for down, drag and up in the order of the calls; the drag step in the
    // release frame comes before the up.
    const Case cases[] = {
        {true, true, {'d', 'g', 'u'}},
        {false, true, {}},
        {true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "running " << c.running << " canPlay " << c.canPlay);
        std::vector<char> calls;
        touch->Initialize(Types::Core, false, false);
        touch->OnDown = [&] { calls.push_back('d'); };
        touch->OnDrag = [&] { calls.push_back('g'); };
        touch->OnUp = [&] { calls.push_back('u'); };
        GameManager::isRunning = c.running;
        // Set after Initialize, which can itself change canPlay, as it does for NONE.
        touch->canPlay = c.canPlay;
        rt.input().PointerDown(Ground(0));
        rt.Frame(kFrame);  // the press: no drag yet
        rt.input().PointerUp(Ground(0));
        rt.Frame(kFrame);  // the drag step, then the release
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(Touch, NoneStopsAllHandling) {
    touch->Initialize(Types::Core, false, false);
    Press(0);
    // Switching the mode in the middle of a drag must also drop the drag and the callbacks.
    touch->Initialize(Types::NONE, false, false);
    EXPECT_FALSE(touch->canPlay);
    EXPECT_FALSE(touch->isDragging);
    EXPECT_FALSE(touch->OnDown || touch->OnDrag || touch->OnUp);
    touch->canPlay = true;  // even switched back on, the empty mode does nothing
    Press(0);
    Drag(2);
    EXPECT_EQ(WomanX(), 0);
}

TEST_F(Touch, WithoutACameraDraggingDoesNothing) {
    rt.scene().Destroy(cam->gameObject());
    // Lets the destruction take effect before any input. From here on Ground must not be used,
    // because it reads the destroyed camera; hence the raw pixels below.
    rt.Frame(kFrame);
    touch->Initialize(Types::Core, false, false);
    rt.input().PointerDown({100, 100});
    rt.Frame(kFrame);
    rt.input().PointerMove({400, 100});
    rt.Frame(kFrame);
    EXPECT_EQ(WomanX(), 0);
    // The press is still registered; it is the movement that needs a camera.
    EXPECT_TRUE(touch->isDragging);
}

// A ring 150 wide with a knob 50 wide: the knob may stray 50 pixels from the centre.
class Joystick : public Touch {
protected:
    Joystick() {
        ring = &UiImage("ring", nullptr, 150);
        // The knob is a child of the ring, so its local position is its offset from the ring's
        // centre.
        knob = &UiImage("knob", &ring->transform(), 50);
        ring->gameObject().SetActive(false);
        UIManager& ui = rt.scene().CreateObject("ui").AddComponent<UIManager>();
        for (int i = 0; i < 4; ++i) ui.img.joystickHighlights.push_back(&UiImage("highlight", nullptr, 10));
        highlights = ui.img.joystickHighlights;
        touch->img_outerCircle = ring;
        touch->img_innerCircle = knob;
        // Comes after the images are assigned, because the knob's reach is worked out from their
        // widths here: (150 - 50) / 2 = 50.
        touch->Initialize(Types::Joystick, false, false);
    }
    Image& UiImage(const char* name, Transform* parent, float width) {
        GameObject& o = rt.scene().CreateObject(name, parent);
        o.AddComponent<RectTransform>().sizeDelta = {width, width};
        return o.AddComponent<Image>();
    }
    // Returns the index of the one lit highlight, -1 if none is lit and -2 if several are, so a
    // quarter left on by mistake cannot pass for the right one.
    int LitArea() const {
        int lit = -1;
        for (size_t i = 0; i < highlights.size(); ++i)
            if (highlights[i]->gameObject().activeSelf()) lit = lit == -1 ? int(i) : -2;
        return lit;
    }

    Image* ring = nullptr;
    Image* knob = nullptr;
    std::vector<Image*> highlights;
};

TEST_F(Joystick, KnobStaysWithinTheRingAndTheFingersQuarterLightsUp) {
    EXPECT_FLOAT_EQ(touch->outerSize, 50);
    struct Case {
        Vec2 move, knob;
        int area;
    };
    // {30, -40} is exactly 50 long and stays as it is, while {-60, 0} is shortened to 50. The
    // quarters run from upper right (0) through upper left (1) and lower left (2) to lower right
    // (3). On the borders, straight up belongs to 0 and straight left to 1.
    const Case cases[] = {
        {{30, -40}, {30, -40}, 3},
        {{-60, 0}, {-50, 0}, 1},
        {{0, 10}, {0, 10}, 0},
        {{-3, -4}, {-3, -4}, 2},
    };
    const Vec2 press{200, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.move.x << ", " << c.move.y);
        rt.input().PointerDown(press);
        rt.Frame(kFrame);
        EXPECT_TRUE(ring->gameObject().activeSelf());
        // The ring moves to wherever the finger lands, so the moves in the cases are measured from
        // the press.
        const Vec2 centre = ring->rectTransform()->ScreenPivot();
        EXPECT_NEAR(centre.x, press.x, 1e-3f);
        EXPECT_NEAR(centre.y, press.y, 1e-3f);

        rt.input().PointerMove({press.x + c.move.x, press.y + c.move.y});
        rt.Frame(kFrame);
        const Vec2 at = knob->rectTransform()->localPosition();
        EXPECT_NEAR(at.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(at.y, c.knob.y, 1e-3f);
        EXPECT_EQ(LitArea(), c.area);

        rt.input().PointerUp({press.x + c.move.x, press.y + c.move.y});
        rt.Frame(kFrame);
        EXPECT_FALSE(ring->gameObject().activeSelf());
        EXPECT_EQ(LitArea(), c.area);  // the last quarter stays lit
    }
    // In joystick mode the drags leave the woman where she is.
    EXPECT_EQ(WomanX(), 0);
}

}  // namespace
