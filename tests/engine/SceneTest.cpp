#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Observe.h"

using namespace bloom;

namespace {

// Records the hooks it receives, in order.
struct Recorder : Behaviour {
    Recorder(std::vector<std::string>& l, std::string i) : log(&l), id(std::move(i)) {}
    std::vector<std::string>* log;
    std::string id;
    std::string_view TypeName() const override { return "Recorder"; }
    void Say(const char* what) { if (log) log->push_back(id + ":" + what); }
    void Awake() override { Say("Awake"); }
    void Start() override { Say("Start"); }
    void OnEnable() override { Say("OnEnable"); }
    void OnDisable() override { Say("OnDisable"); }
    void Update() override { Say("Update"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

Recorder& AddRecorder(GameObject& o, std::vector<std::string>& log, std::string id) {
    return o.AddComponent<Recorder>(log, std::move(id));
}

}  // namespace

TEST(Transform, ReparentingKeepsWorldPlacement) {
    Runtime rt;
    auto& parent = rt.scene().CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = rt.scene().CreateObject("child");
    child.transform().SetPosition({10, 0, 5});

    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
    // Forward of the parent is world +x, so world +z is the parent's local -x.
    EXPECT_NEAR(child.transform().localPosition().x, -2.5f, 1e-4);
    EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-4);

    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
}

TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
    // World values are kept between reads; each change below must reach the
    // grandchild whichever transform was read last.
    Runtime rt;
    Transform& top = rt.scene().CreateObject("top").transform();
    Transform& mid = rt.scene().CreateObject("mid", &top).transform();
    Transform& low = rt.scene().CreateObject("low", &mid).transform();
    Transform& other = rt.scene().CreateObject("other").transform();
    low.SetLocalPosition({1, 0, 0});
    auto expected = [&] {
        // The same composition, worked out afresh from the local values.
        Vec3 p = low.localPosition();
        Quat r = low.localRotation();
        for (const Transform* t = &mid; t; t = t->parent()) {
            p = t->localPosition() + t->localRotation() * Vec3::Scale(t->localScale(), p);
            r = t->localRotation() * r;
        }
        return std::pair{p, r};
    };
    struct Change {
        std::function<void()> apply;
        bool reaches;  // whether it can move `low` at all
        bool turns;    // whether it can turn `low`
    };
    const Change changes[] = {
        {[&] { mid.SetLocalPosition({0, 2, 0}); }, true, false},
        {[&] { top.SetEulerAngles({0, 90, 0}); }, true, true},
        {[&] { (void)mid.position(); top.SetLocalScale({2, 2, 2}); }, true, false},
        {[&] { mid.Rotate({0, 0, 45}); }, true, true},
        {[&] { top.SetPosition({5, 0, 0}); (void)top.position(); top.Translate({0, 0, 1}); }, true, false},
        // Moved first and not read since: the turn after it is news to a watcher of turns only.
        {[&] { low.SetLocalScale({1, 3, 1}); top.Rotate({0, 0, 20}); }, true, true},
        {[&] { mid.Translate({1, 0, 0}); mid.SetLocalRotation(Quat::Euler(10, 0, 0)); top.Rotate({5, 0, 0}); }, true, true},
        {[&] { low.SetPosition({0, 0, 9}); }, true, false},
        {[&] { mid.SetParent(&other, false); other.SetLocalPosition({-3, 0, 0}); }, true, true},
        {[&] { top.SetLocalPosition({100, 0, 0}); }, false, false},  // no longer above
        {[&] { top.SetEulerAngles({0, 0, 70}); }, false, false},
    };
    struct Watcher : PlacementWatcher {
        explicit Watcher(bool turnsOnly = false) : PlacementWatcher(turnsOnly) {}
        int told = 0;
        void OnPlacementChanged() override { ++told; }
    } watcher, gone, turns(true);
    low.AddWatcher(gone);
    low.AddWatcher(watcher);
    low.AddWatcher(turns);
    low.RemoveWatcher(gone);  // from between two added later
    (void)low.position();
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        const int before = watcher.told, turnsBefore = turns.told;
        changes[i].apply();
        const auto [p, r] = expected();
        EXPECT_NEAR(Vec3::Distance(low.position(), p), 0, 1e-4);
        EXPECT_NEAR(Quat::Angle(low.rotation(), r), 0, 0.05f);
        // Told once (until read again) of every change that can move it, of no other; the watcher
        // of turns of every change that can turn it.
        EXPECT_EQ(watcher.told - before, changes[i].reaches ? 1 : 0);
        EXPECT_EQ(turns.told - turnsBefore, changes[i].turns ? 1 : 0);
    }
    EXPECT_EQ(gone.told, 0);
    low.RemoveWatcher(watcher);
    low.RemoveWatcher(turns);
}

TEST(Transform, AMoveReachesEveryChildReadSinceTheLastOne) {
    // Marking a subtree out of date skips the children nobody read since the last marking. A child
    // read by its own watcher while it is being told (as a particle system does), by anyone between
    // moves, or not at all must each still hear exactly what the contract says: once per move
    // after each read, never twice, never when unread.
    Runtime rt;
    Transform& top = rt.scene().CreateObject("top").transform();
    Transform& mid = rt.scene().CreateObject("mid", &top).transform();
    Transform& quiet = rt.scene().CreateObject("quiet", &mid).transform();    // read once, at the start
    Transform& reader = rt.scene().CreateObject("reader", &mid).transform();  // read only when told
    Transform& side = rt.scene().CreateObject("side", &mid).transform();
    Transform& low = rt.scene().CreateObject("low", &side).transform();  // read on every other move
    struct Watcher : PlacementWatcher {
        Transform* reads = nullptr;  // the placement it reads when told, if any
        int told = 0;
        float seenX = 0;
        void OnPlacementChanged() override {
            ++told;
            if (reads) seenX = reads->position().x;
        }
    } ofQuiet, ofReader, ofLow;
    ofReader.reads = &reader;
    quiet.AddWatcher(ofQuiet);
    reader.AddWatcher(ofReader);
    low.AddWatcher(ofLow);
    (void)quiet.position();
    (void)reader.position();
    (void)low.position();
    int lowReads = 1, readerTold = 0;
    for (int move = 1; move <= 6; ++move) {
        SCOPED_TRACE(move);
        const int lowToldBefore = ofLow.told;
        // By the top, the middle, or the top twice in a row.
        if (move % 3 == 0)
            mid.SetLocalPosition({0, float(move), 0});
        else
            top.SetLocalPosition({float(move), 0, 0});
        ++readerTold;
        // A second change after the reader's own read is a second notice for it, not for the others.
        if (move == 4) {
            top.SetLocalScale({2, 2, 2});
            ++readerTold;
        }
        EXPECT_EQ(ofQuiet.told, 1);
        EXPECT_EQ(ofReader.told, readerTold);
        EXPECT_EQ(ofReader.seenX, top.localPosition().x);
        EXPECT_EQ(ofLow.told - lowToldBefore, lowReads > 0 ? 1 : 0);
        lowReads = 0;
        if (move % 2 == 0) {
            EXPECT_EQ(low.position().y, mid.localPosition().y * top.localScale().y);
            lowReads = 1;
        }
    }
    quiet.RemoveWatcher(ofQuiet);
    reader.RemoveWatcher(ofReader);
    low.RemoveWatcher(ofLow);
}

TEST(Transform, UnturnedUnscaledParentsGiveTheGeneralArithmeticBitForBit) {
    // Below a parent that neither turns nor scales, world values and points skip that arithmetic;
    // they must still come out as the general composition gives them, zero signs, infinities and
    // negative w included, and follow the parent once it turns or scales and back. A child's
    // position placed by the parent's TransformPoint is the one the child works out itself.
    Runtime rt;
    Transform& parent = rt.scene().CreateObject("parent").transform();
    Transform& child = rt.scene().CreateObject("child", &parent).transform();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 positions[] = {{1.5f, -2, 3}, {0, -0.0f, 0}, {-0.0f, 4, -0.0f}, {inf, 1, 0}, {-7, -0.0f, inf}};
    const Quat rotations[] = {Quat::Identity(), {-0.0f, 0, -0.0f, 1}, {0, 0, 0, -1}, {-0.0f, 0.6f, 0, -0.8f},
                              Quat::Euler(0, 90, 0), {0.5f, -0.5f, 0.5f, 0.5f}};
    const Vec3 parentPositions[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {10, -0.0f, 2.5f}};
    const auto same = [](auto a, auto b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // What the general arithmetic gives below `up`.
    const auto place = [](const Transform& up, Vec3 local) {
        return up.position() + up.rotation() * Vec3::Scale(up.lossyScale(), local);
    };
    const auto unplace = [](const Transform& up, Vec3 world) {
        const Vec3 d = Quat::Inverse(up.rotation()) * (world - up.position());
        const Vec3 s = up.lossyScale();
        auto safe = [](float v, float k) { return k == 0.0f ? 0.0f : v / k; };
        return Vec3{safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
    };
    struct ParentState {
        Quat rotation;
        Vec3 scale;
        Vec3 childScale;
    };
    // Plain, turned, scaled, plain again: each change must reach the kept values below, and the
    // child is plain only while its parent is and it neither turns nor scales.
    const ParentState states[] = {{Quat::Identity(), Vec3::One(), Vec3::One()},
                                  {Quat::Euler(0, 30, 0), Vec3::One(), {1, 2, 1}},
                                  {Quat::Identity(), {2, 1, 1}, Vec3::One()},
                                  {Quat::Identity(), Vec3::One(), {1, 2, 1}},
                                  {Quat::Identity(), Vec3::One(), Vec3::One()}};
    for (const ParentState& state : states)
        for (Vec3 pp : parentPositions)
            for (Vec3 lp : positions)
                for (Quat lr : rotations) {
                    SCOPED_TRACE(testing::Message() << pp.x << "," << pp.y << " / " << lp.x << "," << lp.y << ","
                                                    << lp.z << " / " << lr.x << "," << lr.w << " / " << state.scale.x);
                    parent.SetLocalPosition(pp);
                    parent.SetLocalRotation(state.rotation);
                    parent.SetLocalScale(state.scale);
                    child.SetLocalScale(state.childScale);
                    // Kept from the last read, the child's values must have followed the parent's change.
                    EXPECT_TRUE(same(child.position(), place(parent, child.localPosition())));
                    EXPECT_TRUE(same(child.rotation(), parent.rotation() * child.localRotation()));
                    child.SetLocalPosition(lp);
                    child.SetLocalRotation(lr);
                    EXPECT_TRUE(same(child.position(), place(parent, child.localPosition())));
                    EXPECT_TRUE(same(child.rotation(), parent.rotation() * child.localRotation()));
                    EXPECT_TRUE(same(parent.TransformPoint(lp), place(parent, lp)));
                    EXPECT_TRUE(same(child.TransformPoint(lp), place(child, lp)));
                    // A child's place worked out by its parent, without settling the child.
                    EXPECT_TRUE(same(parent.TransformPoint(child.localPosition()), child.position()));
                    EXPECT_TRUE(same(parent.InverseTransformPoint(lp), unplace(parent, lp)));
                    child.SetPosition(lp);
                    EXPECT_TRUE(same(child.localPosition(), unplace(parent, lp)));
                }
    // Read unturned at scale one, then scaled alone: its points must take the new scale.
    parent.SetLocalRotation(Quat::Identity());
    parent.SetLocalScale(Vec3::One());
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalRotation(Quat::Identity());
    child.SetLocalScale(Vec3::One());
    EXPECT_TRUE(same(child.TransformPoint({1, 1, 1}), place(child, {1, 1, 1})));
    child.SetLocalScale({1, 2, 1});
    EXPECT_TRUE(same(child.TransformPoint({1, 1, 1}), place(child, {1, 1, 1})));
}

namespace {

// Moves its transform one step along x an update, asleep as its driver after its first one (once: woken, it
// stays awake).
struct Slider : Behaviour {
    explicit Slider(bool h) : holding(h) {}
    bool holding, slept = false;
    std::string_view TypeName() const override { return "Slider"; }
    void Update() override {
        Step();
        if (!slept) slept = SleepDrivingTransform(holding);
    }
    void CatchUp() override {
        const PassSpan slept = TakeSleptUpdates();
        scene().ForEachUpdatePass(slept.from, slept.to, [&](float, long) { Step(); });
    }
    void Step() { transform().SetLocalPosition(transform().localPosition() + Vec3{1, 0, 0}); }
};

}  // namespace

TEST(Transform, AWriteCatchesASleepingDriverUpAfterAHolderBelowLetGoInItsCatchingUp) {
    // The parent's driver catching up moves it, which wakes the holding driver of the child; the parent's next
    // write must still have its own driver catch up first.
    Runtime rt;
    GameObject& parent = rt.scene().CreateObject("parent");
    GameObject& child = rt.scene().CreateObject("child", &parent.transform());
    parent.AddComponent<Slider>(false);
    child.AddComponent<Slider>(true);
    for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60.0f);
    ASSERT_TRUE(parent.transform().driven());
    ASSERT_TRUE(child.transform().driven());
    EXPECT_EQ(parent.transform().localPosition().x, 3.0f);  // caught up on reading; the child woke
    EXPECT_FALSE(child.transform().driven());
    for (int i = 0; i < 2; ++i) rt.Frame(1.0f / 60.0f);
    parent.transform().SetLocalPosition({10, 0, 0});  // after the two frames slept, not before them
    EXPECT_EQ(parent.transform().localPosition().x, 10.0f);
}

TEST(Quat, EulerAppliesZThenXThenYAndRoundTrips) {
    Quat q = Quat::Euler(30, 45, 60);
    Quat manual = Quat::AngleAxis(45, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) * Quat::AngleAxis(60, Vec3::Forward());
    Vec3 v{0.3f, -1, 2};
    Vec3 a = q * v, b = manual * v;
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
    Vec3 e = q.EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // Turning 90 degrees about up points forward to the right.
    Vec3 f = Quat::Euler(0, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    Vec3 l = Quat::LookRotation({1, 0, 0}) * Vec3::Forward();
    EXPECT_NEAR(l.x, 1, 1e-5);
}

TEST(Scene, StartRunsBeforeFirstFixedUpdateAndUpdate) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& o = rt.scene().CreateObject("o");
    AddRecorder(o, log, "a");
    rt.Frame(0.02f);
    std::vector<std::string> expected{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update"};
    EXPECT_EQ(log, expected);
}

TEST(Scene, EachPassCallsItsHookInOrderOfAdditionOnBehavioursThatHaveIt) {
    // Only some of them have FixedUpdate, Update or LateUpdate; passes skip the others but
    // keep the order, through one going, one coming alive later and one added.
    struct Late : Behaviour {
        std::vector<std::string>* log;
        std::string id;
        Late(std::vector<std::string>& l, std::string i) : log(&l), id(std::move(i)) {}
        std::string_view TypeName() const override { return "Late"; }
        void LateUpdate() override { log->push_back(id + ":LateUpdate"); }
    };
    struct Idle : Behaviour {
        std::string_view TypeName() const override { return "Idle"; }
    };
    std::vector<std::string> log;
    Runtime rt;
    Scene& s = rt.scene();
    auto& a = s.CreateObject("a");
    AddRecorder(a, log, "a");
    s.CreateObject("idle").AddComponent<Idle>();
    s.CreateObject("b").AddComponent<Late>(log, "b");
    auto& c = s.CreateObject("c");
    c.SetActive(false);
    AddRecorder(c, log, "c");
    auto& d = s.CreateObject("d");
    AddRecorder(d, log, "d");
    d.AddComponent<Late>(log, "d");
    rt.Frame(0.02f);
    log.clear();
    rt.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "d:FixedUpdate", "a:Update", "d:Update", "b:LateUpdate", "d:LateUpdate"}));

    s.Destroy(a);
    c.SetActive(true);
    s.CreateObject("e").AddComponent<Late>(log, "e");
    rt.Frame(0.02f);
    log.clear();
    rt.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"c:FixedUpdate", "d:FixedUpdate", "c:Update", "d:Update", "b:LateUpdate", "d:LateUpdate", "e:LateUpdate"}));
}

TEST(Scene, BehaviourSwitchedOnDuringAPassRunsInItOnlyWhenAheadOfTheWalk) {
    // Switched off, a behaviour leaves the passes; switched on again from an Update, the one
    // added before the switcher waits for the next pass and the one added after runs in this one.
    struct Switcher : Behaviour {
        std::vector<std::string>* log;
        std::vector<GameObject*> targets;
        bool armed = false;
        explicit Switcher(std::vector<std::string>& l) : log(&l) {}
        std::string_view TypeName() const override { return "Switcher"; }
        void Update() override {
            log->push_back("sw:Update");
            if (!armed) return;
            armed = false;
            for (GameObject* t : targets) t->SetActive(true);
        }
    };
    std::vector<std::string> log;
    Runtime rt;
    Scene& s = rt.scene();
    auto& x = s.CreateObject("x");
    AddRecorder(x, log, "x");
    auto& sw = s.CreateObject("sw").AddComponent<Switcher>(log);
    auto& y = s.CreateObject("y");
    AddRecorder(y, log, "y");
    sw.targets = {&x, &y};
    rt.Frame(0.02f);
    x.SetActive(false);
    y.SetActive(false);
    rt.Frame(0.02f);
    sw.armed = true;
    log.clear();
    rt.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"sw:Update", "x:OnEnable", "y:OnEnable", "y:Update"}));
    log.clear();
    rt.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:FixedUpdate", "y:FixedUpdate", "x:Update", "sw:Update", "y:Update"}));
}

TEST(Scene, ActivationFollowsTheHierarchy) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& parent = rt.scene().CreateObject("p");
    auto& child = rt.scene().CreateObject("c", &parent.transform());
    auto& r = AddRecorder(child, log, "c");
    log.clear();
    parent.SetActive(false);
    EXPECT_FALSE(r.isLive());
    child.SetActive(false);  // already inactive in the hierarchy: no second OnDisable
    parent.SetActive(true);
    child.SetActive(true);
    std::vector<std::string> expected{"c:OnDisable", "c:OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST(Scene, ActivityInTheHierarchyFollowsMovesSwitchesAndNewChildren) {
    // a > b > c and a switched-off holder h; each step is checked on every object, and the
    // enable notices say what each component saw while the change went on.
    std::vector<std::string> log;
    Runtime rt;
    Scene& s = rt.scene();
    auto& a = s.CreateObject("a");
    auto& b = s.CreateObject("b", &a.transform());
    auto& c = s.CreateObject("c", &b.transform());
    auto& h = s.CreateObject("h");
    h.SetActive(false);
    AddRecorder(b, log, "b");
    AddRecorder(c, log, "c");
    auto active = [&] {
        std::string out;
        for (GameObject* o : {&a, &b, &c, &h}) out += o->activeInHierarchy() ? '1' : '0';
        return out;
    };
    const struct {
        const char* what;
        std::function<void()> step;
        const char* active;  // a, b, c, h
        std::vector<std::string> log;
    } steps[] = {
        {"b under the switched-off holder", [&] { b.transform().SetParent(&h.transform()); }, "1000",
         {"b:OnDisable", "c:OnDisable"}},
        {"the holder on", [&] { h.SetActive(true); }, "1111", {"b:OnEnable", "c:OnEnable"}},
        {"c off, b back under a", [&] { c.SetActive(false); b.transform().SetParent(&a.transform()); }, "1101",
         {"c:OnDisable"}},
        {"a off, then c on beneath it", [&] { a.SetActive(false); c.SetActive(true); }, "0001", {"b:OnDisable"}},
        {"a on again", [&] { a.SetActive(true); }, "1111", {"b:OnEnable", "c:OnEnable"}},
        {"c moved to the root under a switched-off b", [&] { b.SetActive(false); c.transform().SetParent(nullptr); },
         "1011", {"b:OnDisable", "c:OnDisable", "c:OnEnable"}},
    };
    log.clear();
    for (const auto& st : steps) {
        st.step();
        EXPECT_EQ(active(), st.active) << st.what;
        EXPECT_EQ(log, st.log) << st.what;
        log.clear();
    }
    // Made under a switched-off parent, an object is not active in the hierarchy, nor anything under it.
    auto& late = s.CreateObject("late", &b.transform());
    auto& below = s.CreateObject("below", &late.transform());
    EXPECT_FALSE(late.activeInHierarchy());
    EXPECT_FALSE(below.activeInHierarchy());
    b.SetActive(true);
    EXPECT_TRUE(below.activeInHierarchy());
}

TEST(Scene, ASwitchInsideAnotherSwitchSeesEveryComponentAsItIsNow) {
    // r > b > c with two behaviours on c. Switching b off disables the first, whose OnDisable
    // switches r off and on again: that inner walk reaches c under the switched-off b while the
    // outer one is half done, and must disable the second there and then, not after.
    struct Hook : Behaviour {
        std::vector<std::string>* log;
        std::string id;
        std::function<void()> onDisable;
        Hook(std::vector<std::string>& l, std::string i) : log(&l), id(std::move(i)) {}
        std::string_view TypeName() const override { return "Hook"; }
        void OnEnable() override { log->push_back(id + ":OnEnable"); }
        void OnDisable() override {
            log->push_back(id + ":OnDisable");
            if (auto f = std::exchange(onDisable, nullptr)) {
                f();
                log->push_back(id + ":switched");
            }
        }
    };
    std::vector<std::string> log;
    Runtime rt;
    Scene& s = rt.scene();
    auto& r = s.CreateObject("r");
    auto& b = s.CreateObject("b", &r.transform());
    auto& c = s.CreateObject("c", &b.transform());
    auto& first = c.AddComponent<Hook>(log, "first");
    auto& second = c.AddComponent<Hook>(log, "second");
    first.onDisable = [&] {
        r.SetActive(false);
        r.SetActive(true);
    };
    log.clear();
    b.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"first:OnDisable", "second:OnDisable", "first:switched"}));
    EXPECT_FALSE(first.isLive());
    EXPECT_FALSE(second.isLive());
    log.clear();
    b.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first:OnEnable", "second:OnEnable"}));
}

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    auto& parent = rt.scene().CreateObject("p");
    auto& child = rt.scene().CreateObject("c", &parent.transform());
    AddRecorder(child, log, "c");
    rt.Frame(0.01f);
    rt.scene().Destroy(parent);
    EXPECT_EQ(rt.scene().objects().size(), 2u);  // still there until the frame ends
    log.clear();
    rt.Frame(0.005f);
    EXPECT_EQ(rt.scene().objects().size(), 0u);
    std::vector<std::string> expected{"c:Update", "c:OnDisable", "c:OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST(Scene, FindAllGivesEveryComponentOfTheTypeOrDerivedFromItInSceneOrder) {
    // Classes met in runs and mixed, a derived class between its base's
    // objects, and an object marked for destroying whose components are not given.
    struct Base : Behaviour {
        int n = 0;
        std::string_view TypeName() const override { return "Base"; }
    };
    struct Derived : Base {
        std::string_view TypeName() const override { return "Derived"; }
    };
    struct Other : Behaviour {
        std::string_view TypeName() const override { return "Other"; }
    };
    Runtime rt;
    std::vector<int> expected;
    int n = 0;
    for (const char* layout : {"B", "BB", "O", "DO", "OD", "B", "X", "OO", "D", "", "BDO"}) {
        auto& o = rt.scene().CreateObject(layout);
        for (const char* k = layout; *k; ++k) {
            if (*k == 'O' || *k == 'X') {
                o.AddComponent<Other>();
                continue;
            }
            Base& b = *k == 'B' ? o.AddComponent<Base>() : o.AddComponent<Derived>();
            b.n = ++n;
            expected.push_back(b.n);
        }
    }
    auto& gone = rt.scene().CreateObject("gone");
    gone.AddComponent<Derived>().n = 100;
    gone.AddComponent<Base>().n = 101;
    rt.scene().Destroy(gone);

    std::vector<Base*> found;
    rt.scene().FindAll(found);
    std::vector<int> numbers;
    for (Base* b : found) numbers.push_back(b->n);
    EXPECT_EQ(numbers, expected);
    std::vector<Derived*> derived;
    rt.scene().FindAll(derived);
    std::vector<int> derivedNumbers;
    for (Derived* d : derived) derivedNumbers.push_back(d->n);
    EXPECT_EQ(derivedNumbers, (std::vector<int>{4, 5, 7, 9}));
}

TEST(Scene, ReloadKeepsOnlyKeptObjects) {
    Runtime rt;
    int loads = 0;
    rt.SetSceneLoader([&](const std::string& name) {
        return [&, name](Scene& s) {
            ++loads;
            s.CreateObject(name + "-object");
        };
    });
    rt.LoadScene("Game");
    auto& kept = rt.scene().CreateObject("kept");
    rt.scene().DontDestroyOnLoad(kept);
    rt.Frame(0.01f);
    rt.LoadScene("Game");  // outside a frame: at once
    rt.Frame(0.01f);
    EXPECT_EQ(loads, 2);
    EXPECT_NE(rt.scene().Find("kept"), nullptr);
    EXPECT_EQ(rt.scene().objects().size(), 2u);
}

// What goes at a reload is told in the order the objects were made, whatever
// the hierarchy: every object not kept, and a kept one moved under one that
// goes; a kept root and its kept child stay.
TEST(Scene, ReloadFreesInTheOrderOfMakingWithKeptOnesUnderGoingOnes) {
    std::vector<std::string> log;
    Runtime rt;
    rt.SetSceneLoader([](const std::string&) { return [](Scene&) {}; });
    Scene& s = rt.scene();
    auto& older = s.CreateObject("older");
    auto& keptRoot = s.CreateObject("keptRoot");
    auto& keptChild = s.CreateObject("keptChild", &keptRoot.transform());
    auto& strayKept = s.CreateObject("strayKept");
    auto& holder = s.CreateObject("holder");
    s.DontDestroyOnLoad(keptRoot);
    s.DontDestroyOnLoad(strayKept);
    older.transform().SetParent(&holder.transform(), false);      // made before its new parent
    strayKept.transform().SetParent(&holder.transform(), false);  // kept, but under one that goes
    for (GameObject* o : {&older, &keptRoot, &keptChild, &strayKept, &holder}) AddRecorder(*o, log, o->name);
    rt.Frame(0.01f);
    log.clear();
    rt.LoadScene("Game");
    std::vector<std::string> expected{"older:OnDisable",    "strayKept:OnDisable", "holder:OnDisable",
                                      "older:OnDestroy",    "strayKept:OnDestroy", "holder:OnDestroy"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(s.objects().size(), 2u);
    EXPECT_EQ(s.objects()[0]->name, "keptRoot");
    EXPECT_EQ(s.objects()[1]->name, "keptChild");
    EXPECT_EQ(keptChild.transform().parent(), &keptRoot.transform());
}

TEST(Scene, BuildDefersWakingUntilTheDocumentIsComplete) {
    std::vector<std::string> log;  // outlives the runtime, whose teardown still logs
    Runtime rt;
    CodePrefab prefab("p", [&](Scene& s, Transform* parent) -> GameObject& {
        auto& root = s.CreateObject("root", parent);
        AddRecorder(root, log, "root");
        log.push_back("built");
        return root;
    });
    rt.scene().Instantiate(prefab);
    std::vector<std::string> expected{"built", "root:Awake", "root:OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST(Scene, RefusedLoadKeepsTheCurrentScene) {
    std::vector<std::string> log;
    Runtime rt;
    bool refuse = false;
    rt.SetSceneLoader([&](const std::string& name) -> Runtime::SceneBuild {
        if (refuse) throw std::runtime_error("scenes/" + name + ".json: broken");
        return [](Scene& s) { s.CreateObject("level"); };
    });
    rt.LoadScene("Game");
    refuse = true;
    EXPECT_THROW(rt.LoadScene("Game"), std::runtime_error);
    EXPECT_NE(rt.scene().Find("level"), nullptr);
    // The scene still works: new objects wake as usual.
    AddRecorder(rt.scene().CreateObject("later"), log, "later");
    EXPECT_FALSE(log.empty());
}

// A host that is done with the run (it saw the load reported and has what it
// wanted) asks to quit from inside the report: the load is still reported,
// but the scene is neither taken down nor built anew.
TEST(Scene, ALoadOnceQuittingIsReportedButNotPerformed) {
    struct QuitOnScene : ObserverSink {
        Runtime* rt = nullptr;
        std::vector<std::string> seen;
        void OnObserved(const ObservedEvent& e) override {
            if (e.kind != "scene") return;
            seen.push_back(std::string(e.name));
            if (seen.size() == 2) rt->RequestQuit();
        }
    } host;
    std::vector<std::string> log;
    Runtime rt;
    host.rt = &rt;
    Observe::Scope observing(host);
    int builds = 0;
    rt.SetSceneLoader([&](const std::string&) {
        return [&](Scene& s) {
            ++builds;
            AddRecorder(s.CreateObject("level"), log, "level");
        };
    });
    rt.LoadScene("Game");
    rt.Frame(0.01f);
    log.clear();
    rt.LoadScene("Game");
    EXPECT_EQ(host.seen, (std::vector<std::string>{"Game", "Game"}));
    EXPECT_EQ(rt.loadCount(), 2);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(log.empty());  // nothing was disabled or destroyed
    ASSERT_EQ(rt.scene().objects().size(), 1u);
    EXPECT_EQ(rt.scene().objects()[0]->name, "level");
}

TEST(Scene, ServicesAreFoundByTypeInTheSceneTheyWereSetIn) {
    struct Clock {};
    struct Log {};
    struct NeverSet {};
    Scene first, second;
    Clock clock, laterClock;
    Log log;
    first.SetService(&clock);
    second.SetService(&log);
    EXPECT_EQ(first.Service<Clock>(), &clock);
    EXPECT_EQ(first.Service<Log>(), nullptr);
    EXPECT_EQ(second.Service<Log>(), &log);
    EXPECT_EQ(second.Service<Clock>(), nullptr);
    EXPECT_EQ(first.Service<NeverSet>(), nullptr);
    // Setting again replaces; setting none removes.
    first.SetService(&laterClock);
    EXPECT_EQ(first.Service<Clock>(), &laterClock);
    first.SetService<Clock>(nullptr);
    EXPECT_EQ(first.Service<Clock>(), nullptr);
}
