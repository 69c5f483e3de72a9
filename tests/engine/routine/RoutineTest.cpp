#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

using namespace bloom;

namespace {

using Log = std::vector<std::string>;

// Notes in the log when the frame it lives in is freed.
struct FrameGuard {
    Log* log;
    ~FrameGuard() { log->push_back("freed"); }
};

// A host whose routines write what they reach into a shared log, tagged with
// the frame number.
struct Host : Behaviour {
    explicit Host(Log& l) : log(&l) {}
    Log* log;
    float startDelay = -100;  // a routine waiting this long starts in the first Update, when set
    bool logHooks = false;
    std::string_view TypeName() const override { return "Host"; }

    void Note(const std::string& what) { log->push_back(what + "@" + std::to_string(Time::Now().frameCount)); }
    void Update() override {
        if (logHooks) Note("Update");
        if (startDelay > -100) {
            StartRoutine(*this, Wait(startDelay));
            startDelay = -100;
        }
    }
    void LateUpdate() override {
        if (logHooks) Note("LateUpdate");
    }

    Routine Wait(float seconds) {
        FrameGuard guard{log};
        Note("begin");
        co_await WaitForSeconds{seconds};
        Note("resumed");
    }
    Routine EndOfFrameTwice() {
        co_await WaitForEndOfFrame{};
        Note("eof");
        co_await WaitForEndOfFrame{};
        Note("eof");
    }
};

}  // namespace

TEST(Routine, NonPositiveWaitResumesOnTheNextFrameNeverInsideTheCall) {
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        Runtime rt;
        Log log;
        auto& host = rt.scene().CreateObject("host").AddComponent<Host>(log);
        host.startDelay = delay;
        rt.Frame(1 / 60.0f);
        EXPECT_EQ(log, (Log{"begin@1"}));
        rt.Frame(1 / 60.0f);
        EXPECT_EQ(log, (Log{"begin@1", "resumed@2", "freed"}));
        EXPECT_EQ(rt.routines().runningCount(), 0);
    }
}

TEST(Routine, WaitForSecondsResumesOnTheFirstFrameAtOrAfterItsEnd) {
    struct Case {
        float dt;
        long framesBefore;  // played before the wait begins
        float wait;
        long frames;  // frames of the wait up to the first one at or past its end
    };
    const Case cases[] = {
        {0.3f, 0, 0.5f, 2},  // passes the end: 0.6 s
        {1 / 60.0f, 0, 0.5f, 30},
        {0.05f, 600, 1.5f, 30},  // 30 s into a run, the float sum of 30 frames falls short of 1.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBefore);
        SCOPED_TRACE(c.dt);
        Runtime rt;
        Log log;
        auto& host = rt.scene().CreateObject("host").AddComponent<Host>(log);
        for (long f = 0; f < c.framesBefore; ++f) rt.Frame(c.dt);
        StartRoutine(host, host.Wait(c.wait));
        host.logHooks = true;
        for (long f = 0; f < c.frames; ++f) rt.Frame(c.dt);
        const std::string at = "@" + std::to_string(c.framesBefore + c.frames);
        ASSERT_GE(log.size(), 4u);
        // Timed routines resume after Update and before LateUpdate of their frame.
        EXPECT_EQ((Log(log.end() - 4, log.end())), (Log{"Update" + at, "resumed" + at, "freed", "LateUpdate" + at}));
        EXPECT_EQ(std::count(log.begin(), log.end(), "freed"), 1);
    }
}

TEST(Routine, ARoutineStartedInAPhysicsStepReadsThatStepsTime) {
    // At 60 frames a second the 0.02 s steps fall at 0.02 (frame 2), 0.04 (frame 3), 0.06 (frame 4), ...
    struct StepWatcher : Behaviour {
        std::vector<float> stepTimes, begun, resumed;
        std::vector<long> resumedIn;
        std::string_view TypeName() const override { return "StepWatcher"; }
        void FixedUpdate() override {
            stepTimes.push_back(Time::Now().time);
            if (stepTimes.size() == 1) StartRoutine(*this, Wait());
        }
        Routine Wait() {
            begun.push_back(Time::Now().time);
            co_await WaitForSeconds{0.5f};
            resumed.push_back(Time::Now().time);
            resumedIn.push_back(Time::Now().frameCount);
        }
    };
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<StepWatcher>();
    for (int f = 0; f < 40; ++f) rt.Frame(1 / 60.0f);
    ASSERT_GE(w.stepTimes.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(w.stepTimes[k], 0.02f * float(k + 1), 1e-6f) << k;
    ASSERT_EQ(w.begun.size(), 1u);
    EXPECT_NEAR(w.begun[0], 0.02f, 1e-6f);
    // 0.5 s after the step: the first frame at or past 0.52 s is frame 32 (0.5333 s), not frame 31.
    ASSERT_EQ(w.resumed.size(), 1u);
    EXPECT_EQ(w.resumedIn[0], 32);
    EXPECT_GE(w.resumed[0], 0.52f - 1e-5f);
}

TEST(Routine, EndOfFrameWaitResumesAfterLateUpdateAndTheDrawOfItsFrame) {
    Runtime rt;
    Log log;
    auto& host = rt.scene().CreateObject("host").AddComponent<Host>(log);
    host.logHooks = true;
    rt.SetDrawCallback([&] { host.Note("draw"); });
    rt.Frame(1 / 60.0f);
    StartRoutine(host, host.EndOfFrameTwice());  // between frames: the next frame's end
    rt.Frame(1 / 60.0f);
    rt.Frame(1 / 60.0f);
    // A wait begun inside the end-of-frame pass belongs to the next frame's pass.
    EXPECT_EQ(log, (Log{"Update@1", "LateUpdate@1", "draw@1",           //
                        "Update@2", "LateUpdate@2", "draw@2", "eof@2",  //
                        "Update@3", "LateUpdate@3", "draw@3", "eof@3"}));
}

TEST(Routine, HostLeavingPlayStopsItsRoutinesAndFreesThem) {
    struct Case {
        const char* how;
        void (*leave)(GameObject& parent, Host&);
        bool comesBack;  // switched on again before the wait would have ended
    };
    const Case cases[] = {
        {"deactivate", [](GameObject&, Host& h) { h.gameObject().SetActive(false); }, true},
        {"deactivate parent", [](GameObject& p, Host&) { p.SetActive(false); }, true},
        {"disable", [](GameObject&, Host& h) { h.SetEnabled(false); }, true},
        {"destroy", [](GameObject&, Host& h) { h.scene().Destroy(h.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Runtime rt;
        Log log;
        auto& parent = rt.scene().CreateObject("parent");
        auto& host = rt.scene().CreateObject("host", &parent.transform()).AddComponent<Host>(log);
        RoutineHandle h = StartRoutine(host, host.Wait(0.5f));
        EXPECT_TRUE(rt.routines().IsRunning(h));
        rt.Frame(0.25f);
        c.leave(parent, host);
        rt.Frame(0.125f);
        if (c.comesBack) {
            parent.SetActive(true);
            host.gameObject().SetActive(true);
            host.SetEnabled(true);
        }
        rt.Frame(0.25f);
        EXPECT_EQ(log, (Log{"begin@0", "freed"}));
        EXPECT_FALSE(rt.routines().IsRunning(h));
        EXPECT_EQ(rt.routines().runningCount(), 0);
    }
}

TEST(Routine, InactiveHostRunsNothing) {
    Runtime rt;
    Log log;
    auto& host = rt.scene().CreateObject("host").AddComponent<Host>(log);
    host.gameObject().SetActive(false);
    RoutineHandle h = StartRoutine(host, host.Wait(0));
    EXPECT_FALSE(rt.routines().IsRunning(h));
    EXPECT_TRUE(log.empty());
    StopRoutine(h);  // a handle naming none is safe to stop
}

namespace {

// Routines that start and stop routines, themselves included, while resumed.
struct Juggler : Behaviour {
    explicit Juggler(Log& l) : log(&l) {}
    Log* log;
    RoutineHandle self, victim;
    std::string_view TypeName() const override { return "Juggler"; }

    Routine StopsItself() {
        FrameGuard guard{log};
        co_await WaitForSeconds{0};
        StopRoutine(self);
        log->push_back("self stopped, runs on to its next wait");
        co_await WaitForSeconds{0};
        log->push_back("never");
    }
    Routine StopsAnother() {
        co_await WaitForSeconds{0};
        StopRoutine(victim);
        self = StartRoutine(*this, Child());
        log->push_back("after child");
    }
    Routine Child() {
        log->push_back("child runs at once");
        co_await WaitForEndOfFrame{};
        log->push_back("child eof");
    }
    Routine Victim() {
        FrameGuard guard{log};
        co_await WaitForSeconds{0};
        log->push_back("never");
    }
};

}  // namespace

TEST(Routine, StartingAndStoppingFromInsideAResumedRoutineIsSafe) {
    Runtime rt;
    Log log;
    auto& j = rt.scene().CreateObject("j").AddComponent<Juggler>(log);
    j.self = StartRoutine(j, j.StopsItself());
    rt.Frame(1 / 60.0f);
    EXPECT_EQ(log, (Log{"self stopped, runs on to its next wait", "freed"}));
    log.clear();

    StartRoutine(j, j.StopsAnother());
    j.victim = StartRoutine(j, j.Victim());  // waits behind the one that stops it
    rt.Frame(1 / 60.0f);
    rt.Frame(1 / 60.0f);
    EXPECT_EQ(log, (Log{"freed", "child runs at once", "after child", "child eof"}));
    EXPECT_EQ(rt.routines().runningCount(), 0);
}

namespace {

// Starts a one-second routine as soon as it starts.
struct Waiter : Behaviour {
    explicit Waiter(Log& l) : log(&l) {}
    Log* log;
    std::string_view TypeName() const override { return "Waiter"; }
    void Start() override { StartRoutine(*this, Wait()); }
    Routine Wait() {
        co_await WaitForSeconds{1};
        log->push_back(gameObject().name + " resumed");
    }
};

}  // namespace

TEST(Routine, SceneReloadDropsPendingWaits) {
    Runtime rt;
    Log log;
    int built = 0;
    rt.SetSceneLoader([&](const std::string&) {
        return [&](Scene& s) { s.CreateObject("waiter" + std::to_string(++built)).AddComponent<Waiter>(log); };
    });
    rt.LoadScene("Game");
    rt.Frame(0.5f);
    rt.LoadScene("Game");
    rt.Frame(0.25f);  // the first waiter's wait would end here
    rt.Frame(0.25f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rt.routines().runningCount(), 1);
    // The second waiter started in the first physics step after the reload, at 0.52 s.
    rt.Frame(0.75f);
    EXPECT_EQ(log, (Log{"waiter2 resumed"}));
}
