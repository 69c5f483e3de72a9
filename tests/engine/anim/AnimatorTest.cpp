#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/core/Observe.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/SceneLoader.h"

using namespace bloom;

namespace {

struct Recording : ObserverSink {
    std::vector<std::string> seen;
    Recording() { Observe::SetSink(this); }
    ~Recording() override { Observe::SetSink(nullptr); }
    void OnObserved(const ObservedEvent& e) override {
        seen.push_back(std::string(e.kind) + " " + std::string(e.object) + " " + std::string(e.name) + "=" +
                       std::string(e.value));
    }
};

Animator& MakeAnimator(Runtime& rt, const char* name = "woman") {
    return rt.scene().CreateObject(name).AddComponent<Animator>();
}

}  // namespace

TEST(Animator, ParametersReadBackAndEverySetIsObserved) {
    Runtime rt;
    Animator& a = MakeAnimator(rt);
    Recording rec;
    a.SetFloat("Blend", 0.4f);
    a.SetBool("bloom", true);
    a.SetInteger("animSt", -3);
    a.SetTrigger("Run");
    a.SetFloat("Blend", 0.4f);  // an unchanged value is still a set
    EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0.4f);
    EXPECT_TRUE(a.GetBool("bloom"));
    EXPECT_EQ(a.GetInteger("animSt"), -3);
    EXPECT_TRUE(a.GetTrigger("Run"));
    // Never set, or set under another kind: false and 0.
    EXPECT_FLOAT_EQ(a.GetFloat("Hands"), 0);
    EXPECT_FALSE(a.GetBool("Blend"));
    EXPECT_EQ(a.GetInteger("Blend"), 0);
    EXPECT_FALSE(a.GetTrigger("Jump"));
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"anim.float woman Blend=0.4", "anim.bool woman bloom=true",
                                                  "anim.int woman animSt=-3",
                                                  "anim.trigger woman Run=", "anim.float woman Blend=0.4"}));
}

TEST(Animator, TriggerEntersItsStateAndStaysRaisedUntilALaterFramesTick) {
    Runtime rt;
    Animator& a = MakeAnimator(rt);
    a.defaultState = "IdleHappy";
    EXPECT_EQ(a.stateName(), "IdleHappy");
    rt.Frame(0.1f);
    a.SetTrigger("Walk");  // after the animator's tick: the draw of this frame still sees it
    EXPECT_EQ(a.stateName(), "Walk");
    EXPECT_FLOAT_EQ(a.stateTime(), 0);
    rt.Frame(0.1f);
    EXPECT_FALSE(a.GetTrigger("Walk"));
    EXPECT_FLOAT_EQ(a.stateTime(), 0.1f);

    a.SetTrigger("Walk");  // the current state again: from 0
    EXPECT_FLOAT_EQ(a.stateTime(), 0);
    a.ResetTrigger("Walk");
    EXPECT_FALSE(a.GetTrigger("Walk"));
    EXPECT_EQ(a.stateName(), "Walk");

    a.SetEnabled(false);  // a disabled animator holds its state time
    rt.Frame(0.1f);
    EXPECT_FLOAT_EQ(a.stateTime(), 0);
}

TEST(Animator, ClipStateLeavesForItsNextStateAfterItsLength) {
    struct Case {
        const char* what;
        std::vector<const char*> triggers;  // fired in order at time 0
        std::vector<AnimatorClip> clips;
        const char* after;  // the state once every clip has run out
    };
    const Case cases[] = {
        {"back to the last looping state", {"Run", "Jump"}, {{"Jump", 0.8f, ""}}, "Run"},
        {"a one-shot inside a one-shot still returns to the loop",
         {"Run", "Jump", "Cheer"},
         {{"Jump", 0.8f, ""}, {"Cheer", 0.8f, ""}},
         "Run"},
        {"named next state", {"Run", "Open"}, {{"Open", 0.8f, "Idle"}}, "Idle"},
        {"no looping state yet: the default", {"Jump"}, {{"Jump", 0.8f, ""}}, "IdleNormal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        Animator& a = MakeAnimator(rt);
        a.defaultState = "IdleNormal";
        a.clips = c.clips;
        for (const char* t : c.triggers) a.SetTrigger(t);
        const std::string oneShot = c.triggers.back();
        for (int f = 0; f < 7; ++f) rt.Frame(0.1f);
        EXPECT_EQ(a.stateName(), oneShot);
        EXPECT_NEAR(a.stateTime(), 0.7f, 1e-5);
        rt.Frame(0.1f);  // reaches 0.8 s
        EXPECT_EQ(a.stateName(), c.after);
        EXPECT_FLOAT_EQ(a.stateTime(), 0);
    }
}

namespace {

// A behaviour whose operation an animation event calls, as scene data binds it.
struct Callbacks : Behaviour {
    int calls = 0;
    std::string_view TypeName() const override { return "Callbacks"; }
    void ExecuteTrigger() { ++calls; }
};

}  // namespace

TEST(Animator, EventCallsItsListOnceEachTimeItsStatePassesItsTime) {
    Runtime rt;
    Animator& a = MakeAnimator(rt);
    ComponentRegistry registry;
    registry.Add<Callbacks>("Callbacks").Op("ExecuteTrigger", &Callbacks::ExecuteTrigger);
    auto& cb = a.gameObject().AddComponent<Callbacks>();
    std::vector<std::string> log;

    a.clips = {{"Jump", 0.8f, ""}};
    a.events.resize(3);
    a.events[0].state = "Jump";
    a.events[0].time = 0.25f;
    a.events[0].call.Add(registry, cb, "ExecuteTrigger");
    a.events[1].state = "Jump";  // at its very start
    a.events[1].call.Add([&] { log.push_back("start " + a.stateName()); });
    a.events[2].state = "Run";  // another state's event stays quiet
    a.events[2].time = 0.1f;
    a.events[2].call.Add([&] { log.push_back("run"); });

    a.SetTrigger("Jump");
    rt.Frame(0.2f);
    EXPECT_EQ(cb.calls, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start Jump"}));
    rt.Frame(0.2f);
    EXPECT_EQ(cb.calls, 1);
    for (int f = 0; f < 5; ++f) rt.Frame(0.2f);  // past its end and back to the default state
    EXPECT_EQ(cb.calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start Jump"}));

    a.SetTrigger("Jump");  // played again: called again
    rt.Frame(0.3f);
    EXPECT_EQ(cb.calls, 2);
}

TEST(Animator, EventThatChangesTheStateEndsTheTick) {
    Runtime rt;
    Animator& a = MakeAnimator(rt);
    std::vector<std::string> log;
    a.events.resize(2);
    a.events[0] = {"Obstacle", 0.1f, {}};
    a.events[0].call.Add([&] { a.SetTrigger("Run"); });
    a.events[1] = {"Obstacle", 0.2f, {}};  // passed in the same frame, but the state left first
    a.events[1].call.Add([&] { log.push_back("late"); });
    a.SetTrigger("Obstacle");
    rt.Frame(0.3f);
    EXPECT_EQ(a.stateName(), "Run");
    EXPECT_FLOAT_EQ(a.stateTime(), 0);
    EXPECT_TRUE(log.empty());
}

// What scene data sets (default state, clip table, events bound to a
// behaviour's operation) survives printing and loading, and plays.
TEST(Animator, DataListingLoadsClipsAndEventsThatCallBehaviours) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    registry.Add<Callbacks>("Callbacks").Op("ExecuteTrigger", &Callbacks::ExecuteTrigger);
    MemoryContentFiles files;
    PrefabLibrary library(files, registry);
    {
        Runtime rt;
        Animator& a = MakeAnimator(rt);
        auto& cb = a.gameObject().AddComponent<Callbacks>();
        a.defaultState = "IdleNormal";
        a.clips = {{"Jump", 0.5f, "Run"}};
        a.events.resize(1);
        a.events[0].state = "Jump";
        a.events[0].time = 0.25f;
        a.events[0].call.Add(registry, cb, "ExecuteTrigger");
        files.Set("scenes/Anim.json", WriteDocument({&a.gameObject()}).dump());
    }
    Runtime rt;
    auto roots = LoadDocument(rt.scene(), library, "scenes/Anim.json");
    ASSERT_EQ(roots.size(), 1u);
    auto* a = roots[0]->GetComponent<Animator>();
    auto* cb = roots[0]->GetComponent<Callbacks>();
    ASSERT_TRUE(a && cb);
    EXPECT_EQ(a->stateName(), "IdleNormal");
    a->SetTrigger("Jump");
    rt.Frame(0.3f);
    EXPECT_EQ(cb->calls, 1);
    rt.Frame(0.3f);
    EXPECT_EQ(a->stateName(), "Run");
}

namespace {

// Frame times that keep changing, more kinds than the scene keeps runs of
// before its sleepers must catch up, so both paths are walked.
float UnevenFrame(int i) { return 0.01f + 0.0001f * float(i % 97); }

// Reads the animator's state time in its own Update, from its place in the order.
struct TimeReader : Behaviour {
    Animator* a = nullptr;
    std::vector<float> seen;
    std::string_view TypeName() const override { return "TimeReader"; }
    void Update() override { seen.push_back(a->stateTime()); }
};

}  // namespace

// An animator without clips or events sleeps through the update pass; its
// state time is still the frame times added one by one in frame order, read
// at any moment, and a behaviour ahead of it in the order reads the time
// before its tick of the frame, one behind it the time after.
TEST(Animator, SleepingAnimatorReadsAsIfItTickedEveryFrame) {
    Runtime rt;
    auto& before = rt.scene().CreateObject("before").AddComponent<TimeReader>();
    Animator& a = MakeAnimator(rt, "flower");
    Animator& unread = MakeAnimator(rt, "flower2");
    auto& after = rt.scene().CreateObject("after").AddComponent<TimeReader>();
    before.a = after.a = &a;
    rt.Frame(0.02f);
    a.SetTrigger("Open");
    unread.SetTrigger("Open");
    float sum = 0;
    std::vector<float> ahead, behind;
    for (int i = 0; i < 300; ++i) {
        const float dt = UnevenFrame(i);
        ahead.push_back(sum);
        sum += dt;
        behind.push_back(sum);
        rt.Frame(dt);
        if (i == 120) {
            EXPECT_FALSE(unread.GetTrigger("Open"));  // lowered by a tick of a later frame
        }
    }
    EXPECT_EQ(before.seen.size(), 301u);
    EXPECT_EQ(std::vector<float>(before.seen.end() - 300, before.seen.end()), ahead);
    EXPECT_EQ(std::vector<float>(after.seen.end() - 300, after.seen.end()), behind);
    EXPECT_EQ(a.stateTime(), sum);
    EXPECT_EQ(unread.stateTime(), sum);

    // Switched off it holds its time; on again it counts on from there.
    unread.gameObject().SetActive(false);
    rt.Frame(0.5f);
    unread.gameObject().SetActive(true);
    rt.Frame(0.25f);
    EXPECT_EQ(unread.stateTime(), sum + 0.25f);
}

// A trigger into a state whose clip the table now holds wakes a sleeping
// animator: the clip runs out and leads on as it would have.
TEST(Animator, TriggerIntoAClipWakesASleepingAnimator) {
    Runtime rt;
    Animator& a = MakeAnimator(rt);
    a.defaultState = "Idle";
    for (int f = 0; f < 3; ++f) rt.Frame(0.1f);  // asleep with nothing to play
    a.clips = {{"Open", 0.3f, "Bloom"}};
    a.SetTrigger("Open");
    for (int f = 0; f < 2; ++f) rt.Frame(0.1f);
    EXPECT_EQ(a.stateName(), "Open");
    rt.Frame(0.1f);
    rt.Frame(0.1f);
    EXPECT_EQ(a.stateName(), "Bloom");
}
