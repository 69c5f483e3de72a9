/*
 * Plays one small scene per case through a Runtime and compares the resulting positions,
 * directions and settings with values worked out by hand. Behaviours act when a frame is run, so
 * the tests set public fields first, call Frame, then look at the outcome. The screen is shared
 * beyond a single Runtime, and the test that resizes it puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "engine/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/AnimCallbacks.h"
#include "game/ui/CanvasFixer.h"
#include "game/ui/FollowWithDelay.h"
#include "game/ui/MoveRoutine.h"
#include "game/ui/RotateAround.h"

using namespace bloom;

namespace {

TEST(CanvasFixer, FitsInterfaceAndViewToScreenShape) {
    struct Case {
        int w, h;
        float match, fov;
    };
    // A copy by value, since the loop overwrites the shared screen in place. The checks inside are
    // EXPECTs, which carry on after a failure, so the restoring line at the end is still reached.
    const Screen saved = Screen::Current();
    for (const Case& c : {Case{1080, 2340, 0, 68}, Case{1080, 1920, 0.5f, 60}, Case{1536, 2048, 1, 60}}) {
        SCOPED_TRACE(c.h);
        Screen::Current().width = c.w;
        Screen::Current().height = c.h;
        Runtime rt;
        GameObject& cam = rt.scene().CreateObject("camera");
        cam.tag = "MainCamera";
        Camera& camera = cam.AddComponent<Camera>();
        GameObject& canvas = rt.scene().CreateObject("canvas");
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        // 0.3 is none of the three expected matches, so a fixer that did nothing would fail in
        // every case.
        scaler.matchWidthOrHeight = 0.3f;
        canvas.AddComponent<CanvasFixer>();
        rt.Frame(1.0f / 60);
        rt.Frame(1.0f / 60);  // once only
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
        EXPECT_EQ(camera.fieldOfView, c.fov);
    }
    Screen::Current() = saved;
}

// Holds one moving object in its own Runtime; m points into that runtime's scene, so it is good
// for as long as the Mover lives.
struct Mover {
    Runtime rt;
    MoveRoutine* m;
    explicit Mover(float targetOffset) {
        m = &rt.scene().CreateObject("mover").AddComponent<MoveRoutine>();
        m->targetOffset = targetOffset;
    }
    float x() const { return m->transform().position().x; }
};

// The times imply 3 units a second: 4 units take 4/3 s, or 80 frames, and the round trip 8/3 s.
// Comparing x with exactly 4 and 0 demands that the routine lands on its ends instead of stepping
// past them, and the two range checks catch an overshoot of even one frame. An end that is not
// reached within the 200 frames leaves its time at 0, which fails below.
TEST(MoveRoutine, RunsToItsFarEndAndTurnsExactlyThere) {
    Mover t(4);
    float reachedAt = 0, backAt = 0;
    for (int i = 1; i <= 200 && backAt == 0; ++i) {
        t.rt.Frame(1.0f / 60);
        if (reachedAt == 0 && t.x() == 4) {
            reachedAt = i / 60.0f;
            EXPECT_EQ(t.m->dir, -1);
        }
        if (reachedAt > 0 && t.x() == 0) backAt = i / 60.0f;
        EXPECT_GE(t.x(), 0);
        EXPECT_LE(t.x(), 4);
    }
    EXPECT_NEAR(reachedAt, 4.0f / 3, 1.0f / 60);
    EXPECT_NEAR(backAt, 8.0f / 3, 2.0f / 60);
    EXPECT_EQ(t.m->dir, 1);
}

TEST(MoveRoutine, NegativeOffsetStartsAtTheUpperEndAndHeadsDown) {
    Mover t(-4);
    t.rt.Frame(1.0f / 60);
    // The first frame goes on the turn alone: x stays at 0 while dir becomes -1. The second then
    // moves by 3 / 60 = 0.05.
    EXPECT_EQ(t.x(), 0);
    EXPECT_EQ(t.m->dir, -1);
    t.rt.Frame(1.0f / 60);
    EXPECT_NEAR(t.x(), -3.0f / 60, 1e-5f);
}

// With both ends at 0 the object stands at an end in each frame, so dir turns over every time.
TEST(MoveRoutine, ZeroOffsetStaysAndFlipsEveryFrame) {
    Mover t(0);
    for (float dir : {-1.0f, 1.0f, -1.0f}) {
        t.rt.Frame(1.0f / 60);
        EXPECT_EQ(t.m->dir, dir);
        EXPECT_EQ(t.x(), 0);
    }
}

// The timer acts as the share of the gap closed per frame, capped at 1. The leader's move puts the
// target at x 3, z 5; with 0.5 the follower goes from 1 to 1 + 0.5 * 2 = 2 in x and to 1 + 0.5 * 4
// = 3 in z, while y stays 1. A timer of 3 lands where 1 does, and without a previous it stays put.
TEST(FollowWithDelay, ClosesItsShareOfTheGapInXAndZOnly) {
    struct Case {
        float timer;
        bool withPrevious;
        Vec3 after;  // follower position after the leader moved by (2, 5, 4)
    };
    // Follower at (1, 1, 1), leader at (0, 0, 0): offset (1, 1, 1).
    for (const Case& c : {Case{1, true, {3, 1, 5}}, Case{3, true, {3, 1, 5}}, Case{0.5f, true, {2, 1, 3}},
                          Case{0, true, {1, 1, 1}}, Case{1, false, {1, 1, 1}}}) {
        SCOPED_TRACE(c.timer);
        Runtime rt;
        GameObject& leader = rt.scene().CreateObject("leader");
        GameObject& follower = rt.scene().CreateObject("follower");
        follower.transform().SetPosition({1, 1, 1});
        FollowWithDelay& f = follower.AddComponent<FollowWithDelay>();
        f.timer = c.timer;
        if (c.withPrevious) f.previous = &leader.transform();
        // Runs before the leader moves, so that the follower settles with its starting offset and
        // must not shift yet.
        rt.Frame(1.0f / 60);
        EXPECT_EQ(follower.transform().position(), Vec3(1, 1, 1));
        leader.transform().SetPosition({2, 5, 4});
        rt.Frame(0.5f);  // a long frame closes no more than a short one
        EXPECT_EQ(follower.transform().position(), c.after);
    }
}

TEST(RotateAround, SpinsAboutItsOwnAxis) {
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("spinner");
    o.transform().SetEulerAngles({0, 0, -90});  // its own up now points along world +x
    RotateAround& r = o.AddComponent<RotateAround>();
    r.axis = Vec3::Up();
    r.speed = 90;
    // 1/64 is exact in binary, so 64 steps add up to one second without rounding and 90 degrees a
    // second gives a quarter turn.
    uitest::RunFor(rt, 1, 1.0f / 64);
    // A quarter turn about world x takes forward (0, 0, 1) to (0, -1, 0); the own up stays on +x.
    const Vec3 f = o.transform().forward(), u = o.transform().up();
    EXPECT_NEAR(f.x, 0, 1e-4f);
    EXPECT_NEAR(f.y, -1, 1e-4f);
    EXPECT_NEAR(f.z, 0, 1e-4f);
    EXPECT_NEAR(u.x, 1, 1e-4f);
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
}

TEST(AnimCallbacks, TriggerRunsItsListInOrderAndEmptyDoesNothing) {
    Runtime rt;
    AnimCallbacks& a = rt.scene().CreateObject("woman").AddComponent<AnimCallbacks>();
    // The list is still empty here, and triggering it must be harmless.
    a.ExecuteTrigger();
    std::vector<int> calls;
    a.evtOnTrigger.Add([&] { calls.push_back(1); });
    a.evtOnTrigger.Add([&] { calls.push_back(2); });
    a.ExecuteTrigger();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    a.SetAnimation(2);  // no woman in the scene: nothing to tell
}

}  // namespace
