/*
 * Plays tweens through a whole Runtime in steps of 1/60 s and compares transforms, callback counts
 * and handle state after a counted number of frames. Durations are read as frames, so 0.5 s is 30
 * frames, and several tests stop one step short of an event before taking that step. Tw calls make
 * a tween and return a Tween handle, and the setters chained on it shape the tween before a frame
 * advances it. The later tests cover what callbacks may do to the pass that is running them:
 * destroy targets, kill tweens and make new ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tw.h"

using namespace bloom;

namespace {

constexpr float Dt = 1.0f / 60.0f;

// The members are initialised in this order and depend on it: obj refers into the scene of rt, and
// tr into obj. GoogleTest builds a new fixture for each test, but static settings such as
// TweenManager::defaultEase carry over.
struct TweenRun : ::testing::Test {
    Runtime rt;
    GameObject& obj = rt.scene().CreateObject("o");
    Transform& tr = obj.transform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(Dt);
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenRun, CompletesOnceOnTheFrameItsDurationEndsAtExactlyTheEndValue) {
    // The end is compared exactly, without a tolerance, so the final step has to land on this
    // value whatever rounding is left in the summed frame times or the ease.
    const Vec3 end{1.1f, -2.3f, 7.7f};
    int updates = 0, completes = 0;
    Tween t = Tw::Move(tr, end, 0.5f).SetEase(Ease::InOutSine).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
        EXPECT_EQ(tr.position(), end);  // the end value is written before completion fires
    });
    // 29 frames are about 0.483 s, one step short of the 0.5 s end.
    Frames(29);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NE(tr.position(), end);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(tr.position(), end);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(rt.tweens().activeCount(), 0);

    // A tween of no duration completes on its first frame.
    int instant = 0;
    Tw::Scale(tr, 3.0f, 0.0f).OnComplete([&] { ++instant; });
    Frames(1);
    EXPECT_EQ(tr.localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(instant, 1);
}

TEST_F(TweenRun, TweensThatNameNoEaseUseTheDefaultEase) {
    EXPECT_EQ(TweenManager::defaultEase, Ease::OutQuad);
    auto& linear = rt.scene().CreateObject("linear");
    Tw::MoveX(tr, 1.0f, 1.0f);
    Tw::MoveX(linear.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)² = 0.75 where linear gives 0.5.
    EXPECT_NEAR(tr.position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(linear.transform().position().x, 0.5f, 1e-4f);

    // The setting is read when a tween is made.
    TweenManager::defaultEase = Ease::InQuad;
    auto& other = rt.scene().CreateObject("other");
    Tw::MoveX(other.transform(), 1.0f, 1.0f);
    // Put back before a frame runs: the tween must keep the InQuad it was made with, which gives
    // 0.5² = 0.25 at half time. The setting is static, so leaving it changed would affect later
    // tests.
    TweenManager::defaultEase = Ease::OutQuad;
    Frames(30);
    EXPECT_NEAR(other.transform().position().x, 0.25f, 1e-4f);
}

TEST_F(TweenRun, DelayWaitsThenReadsTheStartValue) {
    Tween t = Tw::MoveX(tr, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    tr.SetPosition({4, 1, 0});  // moved by someone else while the tween waits
    Frames(20);
    EXPECT_NEAR(tr.position().x, 4.0f, 1e-4f);
    // Frame 45 is halfway from the start read when the delay ran out at frame 30: 4 + (10 - 4) ×
    // 0.5 = 7. A start of 0, read when the tween was made, would give 5.
    Frames(15);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(tr.position().x, 7.0f, 1e-3f);
    EXPECT_EQ(tr.position().y, 1.0f);
    Frames(15);
    EXPECT_EQ(tr.position().x, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenRun, RelativeEndIsAnOffsetFromTheStart) {
    auto& a = rt.scene().CreateObject("a");
    auto& b = rt.scene().CreateObject("b");
    a.transform().SetPosition({1, 1, 1});
    b.transform().SetLocalScale({2, 2, 2});
    float value = 5;
    Tw::Move(a.transform(), {1, 2, 3}, 0.5f).SetRelative();
    Tw::Scale(b.transform(), 0.5f, 0.5f).SetRelative();
    // The offset is added to what the getter returns once the 0.1 s delay, 6 frames, is over. The
    // value changes after frame 3, so the end is 6 - 2 = 4; a start read at creation would give 3.
    Tw::To(
        obj, std::function<float()>([&] { return value; }), [&](float v) { value = v; }, -2.0f, 0.5f)
        .SetRelative()
        .SetDelay(0.1f);
    Frames(3);
    value = 6;  // the value tween reads its start after its delay
    Frames(40);
    ExpectNear(a.transform().position(), {2, 3, 4});
    ExpectNear(b.transform().localScale(), {2.5f, 2.5f, 2.5f});
    EXPECT_NEAR(value, 4.0f, 1e-5f);
}

TEST_F(TweenRun, ValueTweensWriteThroughTheSetter) {
    Color c{1, 0, 0, 1};
    Vec2 v{0, 0};
    Tw::To(
        obj, std::function<Color()>([&] { return c; }), [&](Color x) { c = x; }, Color{1, 0, 0, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Tw::To(
        obj, std::function<Vec2()>([&] { return v; }), [&](Vec2 x) { v = x; }, Vec2{4, -2}, 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_NEAR(v.x, 2.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(c, (Color{1, 0, 0, 0}));
    EXPECT_EQ(v, (Vec2{4, -2}));

    EXPECT_THROW(Tw::To(
                     obj, std::function<float()>(), [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    Scene bare;  // a scene with no tween service
    auto& lone = bare.CreateObject("lone");
    EXPECT_THROW(Tw::Move(lone.transform(), {1, 0, 0}, 1.0f), std::logic_error);
}

TEST_F(TweenRun, TweenMadeInACompletionStartsOnTheNextFrame) {
    Tween second;
    Tw::MoveX(tr, 1.0f, 0.1f).OnComplete([&] { second = Tw::MoveY(tr, 1.0f, 0.5f).SetEase(Ease::Linear); });
    // The pass has yet to reach a slot after the running tween's when the second tween lands in
    // it, so a pass without a check would step the new tween in the frame that made it.
    Tw::Scale(tr, 1.0f, 1.0f).Kill();  // leaves a free slot after the first, for the second to reuse
    Frames(6);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_EQ(tr.position().y, 0.0f);  // not advanced by the frame that made it
    Frames(1);
    EXPECT_NEAR(tr.position().y, 1.0f / 30.0f, 1e-4f);
    Frames(29);
    EXPECT_EQ(tr.position().y, 1.0f);
    EXPECT_FALSE(second.IsActive());
}

// Makes a 0.5 s tween of its own object in the hook named, once, in the first frame.
struct MakesATween : Behaviour {
    enum class In { FixedUpdate, Update, Routine } in;
    explicit MakesATween(In i) : in(i) {}
    Tween made;
    bool started = false, done = false;
    std::string_view TypeName() const override { return "MakesATween"; }
    void Make() {
        if (done) return;
        done = true;
        made = Tw::MoveX(transform(), 1.0f, 0.5f);
    }
    void FixedUpdate() override {
        if (in == In::FixedUpdate) Make();
    }
    void Update() override {
        if (in == In::Update) Make();
        // std::exchange returns the old flag while setting it, so the routine is started once
        // although Update runs again on later frames.
        if (in == In::Routine && !std::exchange(started, true)) StartRoutine(*this, WaitThenMake());
    }
    // Make runs after the zero wait, when the scheduler resumes the coroutine. It uses this at
    // that point, so the component has to outlive the wait; the test destroys the object after
    // done is set.
    Routine WaitThenMake() {
        co_await WaitForSeconds{0};
        Make();
    }
};

TEST_F(TweenRun, ATweenMadeDuringAFrameEndsItsDurationAfterThatFrame) {
    using In = MakesATween::In;
    for (In in : {In::FixedUpdate, In::Update, In::Routine}) {
        SCOPED_TRACE(int(in));
        auto& maker = rt.scene().CreateObject("maker").AddComponent<MakesATween>(in);
        // Steps until the hook has run instead of assuming which frame that is. The bound of 120
        // frames makes a hook that never runs fail at the ASSERT instead of looping forever.
        for (int f = 0; f < 120 && !maker.done; ++f) rt.Frame(Dt);
        ASSERT_TRUE(maker.done);
        const long madeIn = Time::Now().frameCount;
        const float madeFrameTime = Time::Now().time;
        EXPECT_EQ(maker.transform().position().x, 0.0f);  // no step in the frame that made it
        // Counted from the frame that made the tween, 29 frames leave it alive and the 30th ends
        // it, whichever hook made it. A step in its own frame would end it one frame early.
        Frames(29);
        EXPECT_TRUE(maker.made.IsActive()) << "ended " << (Time::Now().time - madeFrameTime) << " s after its frame";
        Frames(1);
        EXPECT_FALSE(maker.made.IsActive());
        EXPECT_EQ(Time::Now().frameCount - madeIn, 30);
        EXPECT_NEAR(Time::Now().time - madeFrameTime, 0.5f, 1e-5f);
        rt.scene().Destroy(maker.gameObject());
        rt.Frame(Dt);
    }
}

TEST_F(TweenRun, KillStopsSilentlyAndKillCompleteJumpsToTheEnd) {
    int fired = 0;
    Tween t = Tw::MoveX(tr, 1.0f, 1.0f).OnUpdate([&] { ++fired; }).OnComplete([&] { ++fired; });
    Frames(10);
    const float x = tr.position().x;
    const int before = fired;
    t.Kill();
    Frames(10);
    EXPECT_EQ(tr.position().x, x);
    EXPECT_EQ(fired, before);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(fired, before);
    Tween().Kill();

    int completes = 0;
    Tween u = Tw::MoveY(tr, 3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completes; });
    Frames(2);
    // The tween is 2 frames into a 5 s delay and has not started, yet killing it with completion
    // still writes the end value and fires the callback once.
    u.Kill(true);
    EXPECT_EQ(tr.position().y, 3.0f);
    EXPECT_EQ(completes, 1);
    u.Kill(true);
    EXPECT_EQ(completes, 1);

    // Killing by target ends every tween of that object only.
    auto& other = rt.scene().CreateObject("other");
    Tween mine1 = Tw::MoveX(tr, 5.0f, 1.0f), mine2 = Tw::Scale(tr, 2.0f, 1.0f);
    Tween theirs = Tw::MoveX(other.transform(), 5.0f, 1.0f);
    EXPECT_EQ(Tw::Kill(obj), 2);
    EXPECT_FALSE(mine1.IsActive());
    EXPECT_FALSE(mine2.IsActive());
    EXPECT_TRUE(theirs.IsActive());
}

TEST_F(TweenRun, DestroyedTargetIsNeverTouchedAndItsHandlesStaySafe) {
    int touched = 0;
    Tween t = Tw::To(
                  obj, std::function<float()>([] { return 0.0f; }), [&](float) { ++touched; }, 1.0f, 1.0f)
                  .OnUpdate([&] { ++touched; })
                  .OnComplete([&] { ++touched; });
    Frames(3);
    const int before = touched;
    rt.scene().Destroy(obj);  // freed at the end of the next frame
    // The object still exists while this frame's tweens advance, so they have to go by the
    // destruction mark and not wait for the object to be freed. After this frame obj and tr refer
    // to a freed object and must not be used.
    Frames(1);
    EXPECT_EQ(touched, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(rt.tweens().activeCount(), 0);
    t.Kill(true);
    t.SetEase(Ease::Linear).OnComplete([&] { ++touched; });
    EXPECT_EQ(touched, before);

    // The freed slot is reused; the old handle never reaches the new tween.
    auto& other = rt.scene().CreateObject("other");
    Tween fresh = Tw::MoveX(other.transform(), 1.0f, 1.0f);
    t.Kill();
    EXPECT_TRUE(fresh.IsActive());
    // Two handles to the same slot have to differ, or the old one could act on the new tween.
    EXPECT_NE(fresh, t);

    // An object already marked for destruction gets no tween.
    rt.scene().Destroy(other);
    EXPECT_FALSE(Tw::Move(other.transform(), {1, 1, 1}, 1.0f).IsActive());
}

TEST_F(TweenRun, PathMovesAtConstantSpeedAlongUnevenSegments) {
    tr.SetPosition({0, 0, 0});
    // The path begins at the current position, so three points make three segments with a total
    // length of 4. The repeated last point checks that a segment of length 0 does not upset the
    // result.
    const std::vector<Vec3> points{{1, 0, 0}, {1, 3, 0}, {1, 3, 0}};  // lengths 1, 3 and 0
    Tw::Path(tr, points, 1.0f).SetEase(Ease::Linear);
    // A quarter of the time covers a quarter of the length, 1 unit, which is the first corner. At
    // half time 2 units are covered, 1 of them up the second segment, giving (1, 1, 0).
    Frames(15);
    ExpectNear(tr.position(), {1, 0, 0});
    Frames(15);
    ExpectNear(tr.position(), {1, 1, 0});
    Frames(30);
    EXPECT_EQ(tr.position(), (Vec3{1, 3, 0}));

    // Relative points are offsets from the start position.
    Tw::Path(tr, points, 0.5f).SetRelative();
    Frames(30);
    ExpectNear(tr.position(), {2, 6, 0});
}

TEST_F(TweenRun, RotateTurnsTheShortWayOrSpinsBeyond360) {
    tr.SetEulerAngles({0, 10, 0});
    Tw::Rotate(tr, {0, 330, 0}, 1.0f).SetEase(Ease::Linear);  // 40 degrees back, not 320 forward
    // Halfway along the 40 degrees is 10 - 20 = -10, which reads back as 350.
    Frames(30);
    EXPECT_NEAR(tr.eulerAngles().y, 350.0f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(tr.eulerAngles().y, 330.0f, 1e-3f);

    // A relative spin of a full turn passes through every heading and ends where it began.
    auto& child = rt.scene().CreateObject("child", &tr);
    Tw::LocalRotate(child.transform(), {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(child.transform().localEulerAngles().y, 90.0f, 1e-2f);
    Frames(15);
    EXPECT_NEAR(child.transform().localEulerAngles().y, 180.0f, 1e-2f);
    Frames(30);
    // Compares where the rotation points and not its angle, since 0 and 360 are the same heading
    // and rounding could read back as either.
    ExpectNear(child.transform().localRotation() * Vec3::Forward(), Vec3::Forward());

    Tw::LookAt(tr, tr.position() + Vec3{-5, 0, 0}, 0.5f);
    Frames(30);
    ExpectNear(tr.forward(), {-1, 0, 0});
}

TEST_F(TweenRun, OneAxisMoveLeavesTheOtherAxesToOtherTweens) {
    auto& parent = rt.scene().CreateObject("parent");
    parent.transform().SetPosition({0, 10, 0});
    tr.SetParent(&parent.transform(), false);
    // Three tweens move the same transform in the same frames. A tween that wrote back a whole
    // position remembered from its start would undo the progress of the other two.
    Tw::MoveX(tr, 4.0f, 0.5f);
    Tw::MoveY(tr, 12.0f, 0.5f);
    Tw::LocalMoveZ(tr, -3.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(tr.position().x, 4.0f);
    // World y 12 under a parent at y 10 means local y 2, so the value passes through the parent's
    // transform and gets a tolerance.
    EXPECT_NEAR(tr.position().y, 12.0f, 1e-5f);
    EXPECT_EQ(tr.localPosition().z, -3.0f);
}

TEST_F(TweenRun, LoopsRestartOrRunBackAndCompleteAfterTheLast) {
    struct Case {
        LoopType type;
        float atThreeQuarters, atEnd;
    };
    for (Case c : {Case{LoopType::Restart, 0.5f, 1.0f}, Case{LoopType::Yoyo, 0.5f, 0.0f}}) {
        auto& o = rt.scene().CreateObject("looper");
        int completes = 0;
        // Two passes of 0.5 s make 60 frames, and the first ends at frame 30 without firing the
        // completion. Frame 45 is halfway through the second, which is 0.5 whether it runs 0 to 1
        // or 1 to 0, so the end value is what tells the loop types apart.
        Tw::MoveX(o.transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completes; });
        Frames(45);
        EXPECT_NEAR(o.transform().position().x, c.atThreeQuarters, 1e-3f);
        EXPECT_EQ(completes, 0);
        Frames(15);
        EXPECT_EQ(o.transform().position().x, c.atEnd);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenRun, ATargetDestroyedByACallbackEarlierInThePassIsNotTouchedInIt) {
    // Nothing is destroyed when the pass starts; the first tween's callback destroys the second's target.
    auto& victim = rt.scene().CreateObject("victim");
    bool armed = false;
    int touched = 0;
    Tw::MoveX(tr, 1.0f, 1.0f).OnUpdate([&] {
        if (armed) rt.scene().Destroy(victim);
    });
    Tween later = Tw::To(
                      victim, std::function<float()>([] { return 0.0f; }), [&](float) { ++touched; }, 1.0f, 1.0f)
                      .OnUpdate([&] { ++touched; });
    // Each frame touches the victim twice, through the setter and through OnUpdate, so two frames
    // make 4.
    Frames(2);
    ASSERT_EQ(touched, 4);
    armed = true;
    // The first tween destroys the victim before the pass reaches the second. A check made once as
    // the pass starts would miss this, so the mark has to be looked at when the tween's own turn
    // comes.
    Frames(1);
    EXPECT_EQ(touched, 4);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(rt.tweens().activeCount(), 1);
}

TEST(TweenPass, AnyGameCodeOfThePassMayDestroyATargetLaterInIt) {
    // The code that destroys runs on the third frame, in a tween ahead of the victim's in the pass.
    using Killer = void (*)(GameObject&, std::function<void()>);
    const std::pair<const char*, Killer> cases[] = {
        {"a value's setter",
         [](GameObject& o, std::function<void()> destroy) {
             Tw::To(
                 o, std::function<float()>([] { return 0.0f; }),
                 [destroy, n = 0](float) mutable {
                     if (++n == 3) destroy();
                 },
                 1.0f, 1.0f);
         }},
        {"a value's getter as the tween starts",
         [](GameObject& o, std::function<void()> destroy) {
             // The getter runs when the delay ends. A delay of 2.5 frames ends inside the third
             // frame, clear of a frame boundary where rounding could shift it to a neighbour.
             Tw::To(
                 o, std::function<float()>([destroy] {
                     destroy();
                     return 0.0f;
                 }),
                 [](float) {}, 1.0f, 1.0f)
                 .SetDelay(2.5f * Dt);
         }},
        {"a completion",
         [](GameObject& o, std::function<void()> destroy) {
             Tw::MoveX(o.transform(), 1.0f, 2.5f * Dt).OnComplete(destroy);
         }},
    };
    for (const auto& [where, makeKiller] : cases) {
        SCOPED_TRACE(where);
        Runtime rt;
        GameObject& killer = rt.scene().CreateObject("killer");
        GameObject& victim = rt.scene().CreateObject("victim");
        // The killer's tween has to be made before the victim's and the bystander's, because that
        // puts it ahead of them in the pass.
        makeKiller(killer, [&] { rt.scene().Destroy(victim); });
        // The victim is not touched once destroyed; a bystander after it in the pass plays on.
        int steps = 0, bystanderSteps = 0;
        Tween moved = Tw::MoveX(victim.transform(), 5.0f, 1.0f).OnUpdate([&] { ++steps; });
        GameObject& bystander = rt.scene().CreateObject("bystander");
        Tw::MoveY(bystander.transform(), 5.0f, 1.0f).OnUpdate([&] { ++bystanderSteps; });
        rt.Frame(Dt);
        rt.Frame(Dt);
        ASSERT_EQ(steps, 2);
        rt.Frame(Dt);
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(moved.IsActive());
        EXPECT_EQ(bystanderSteps, 3);
    }
}

TEST_F(TweenRun, CallbacksMayKillAndMakeTweensWhileTweensAdvance) {
    int laterCompletes = 0, madeCompletes = 0;
    Tween later;
    Tween self = Tw::MoveX(tr, 1.0f, 1.0f);
    // The lambda holds both handles by reference, so later can be assigned afterwards, as long as
    // no frame has run yet. The callback's own tween is killed and the storage grows while it
    // runs, and it must survive both.
    self.OnUpdate([&] {
        later.Kill();
        self.Kill();                   // its own tween, from inside its own callback
        for (int i = 0; i < 200; ++i)  // enough to grow the storage mid-pass
            Tw::MoveY(tr, 1.0f, 0.05f).OnComplete([&] { ++madeCompletes; });
    });
    later = Tw::MoveZ(tr, 1.0f, 1.0f).OnComplete([&] { ++laterCompletes; });
    Frames(1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(tr.position().z, 0.0f);
    // Both earlier tweens are gone and the 200 new ones have had no step. Each lasts 0.05 s, so
    // three more frames finish them all.
    EXPECT_EQ(rt.tweens().activeCount(), 200);
    Frames(3);
    EXPECT_EQ(madeCompletes, 200);
    EXPECT_EQ(laterCompletes, 0);
    EXPECT_EQ(rt.tweens().activeCount(), 0);
}
