// A spinner that nothing watches sleeps through the update pass and turns the
// frames it missed when its placement (or that of anything below it) is read.
// These tests hold it, bit for bit, to a twin that turns every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/ui/RotateAround.h"

using namespace bloom;

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Watching is all it does: a transform with one at or below it is never left to a sleeping driver.
struct Watch : PlacementWatcher {
    int told = 0;
    void OnPlacementChanged() override { ++told; }
};

// Calls `read` in the update hooks, so that reads happen before and after the
// spinners' turn in the same pass, and inside the physics steps.
struct Reader : Behaviour {
    std::function<void(const char*)> read;
    std::string_view TypeName() const override { return "Reader"; }
    void FixedUpdate() override { read("FixedUpdate"); }
    void Update() override { read("Update"); }
    void LateUpdate() override { read("LateUpdate"); }
};

// rig > spinner > arm > tip, with a turned and scaled spinner and an offset arm.
struct Spun {
    GameObject* rig;
    GameObject* spinner;
    GameObject* arm;
    GameObject* tip;
    RotateAround* spin;
    Transform* chain[4];
};

Spun MakeSpun(Scene& scene) {
    Spun s;
    s.rig = &scene.CreateObject("rig");
    s.rig->transform().SetLocalPosition({2, 0, 5});
    s.spinner = &scene.CreateObject("spinner", &s.rig->transform());
    s.spinner->transform().SetLocalPosition({0, 1, 0});
    s.spinner->transform().SetLocalEulerAngles({10, 20, 0});
    s.spinner->transform().SetLocalScale({1, 2, 1});
    s.spin = &s.spinner->AddComponent<RotateAround>();
    s.spin->axis = Vec3{0.3f, 1, 0.2f};
    s.spin->speed = 75;
    s.arm = &scene.CreateObject("arm", &s.spinner->transform());
    s.arm->transform().SetLocalPosition({1.5f, 0, 0.5f});
    s.tip = &scene.CreateObject("tip", &s.arm->transform());
    s.tip->transform().SetLocalPosition({0, 0.7f, 0});
    s.tip->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    s.chain[0] = &s.rig->transform();
    s.chain[1] = &s.spinner->transform();
    s.chain[2] = &s.arm->transform();
    s.chain[3] = &s.tip->transform();
    return s;
}

// The tip's placement built top-down from the local values, as the renderer builds its world matrices.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};
Placement TopDown(const Spun& s) {
    Placement w;
    for (const Transform* t : s.chain) {
        w.position = w.position + w.rotation * Vec3::Scale(w.scale, t->localPosition());
        w.rotation = w.rotation * t->localRotation();
        w.scale = Vec3::Scale(w.scale, t->localScale());
    }
    return w;
}

// Every value a reader may look at, one per kind of question; `k` picks one.
struct Look {
    const char* what;
    std::function<std::string(const Spun&)> take;  // the value's bits
};

template <class T>
std::string Bits(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

const Look kLooks[] = {
    {"tip position", [](const Spun& s) { return Bits(s.tip->transform().position()); }},
    {"arm rotation", [](const Spun& s) { return Bits(s.arm->transform().rotation()); }},
    {"spinner local rotation", [](const Spun& s) { return Bits(s.spinner->transform().localRotation()); }},
    {"tip point to world",
     [](const Spun& s) {
         return Bits(s.tip->transform().TransformPoint({0.2f, -1, 3}));
     }},
    {"world point to arm",
     [](const Spun& s) {
         return Bits(s.arm->transform().InverseTransformPoint({4, 1, -2}));
     }},
    {"spinner forward", [](const Spun& s) { return Bits(s.spinner->transform().forward()); }},
    {"tip built top-down", [](const Spun& s) { return Bits(TopDown(s)); }},
    {"spinner local euler angles", [](const Spun& s) { return Bits(s.spinner->transform().localEulerAngles()); }},
};
constexpr int kLookCount = int(sizeof kLooks / sizeof kLooks[0]);

}  // namespace

// Read at odd moments (before and after its turn in a pass, in physics steps,
// between frames, through a child or the local values), while its parent
// moves, a child leaves and comes back, the game turns it as well, and it is
// switched off and on, under frame times that keep changing: every read
// matches the twin that turns every frame.
TEST(RotateAround, ASleepingSpinnerReadAnyTimeMatchesOneTurningEveryFrame) {
    Runtime rt;
    Scene& scene = rt.scene();
    // Added in this order, one reader runs before both spinners in each pass and one after them.
    auto& before = scene.CreateObject("early reader").AddComponent<Reader>();
    Spun twins[2] = {MakeSpun(scene), MakeSpun(scene)};
    auto& after = scene.CreateObject("late reader").AddComponent<Reader>();
    Spun &asleep = twins[0], &awake = twins[1];
    Watch watch;
    awake.spinner->transform().AddWatcher(watch);

    int frame = 0, reads = 0;
    auto compare = [&](const char* when, int look) {
        const Look& l = kLooks[look % kLookCount];
        ++reads;
        EXPECT_EQ(l.take(asleep), l.take(awake)) << l.what << " in " << when << " of frame " << frame;
    };
    before.read = [&](const char* when) {
        if (frame % 7 == 3 || (frame % 11 == 0 && when[0] == 'F')) compare(when, frame);
    };
    after.read = [&](const char* when) {
        if (frame % 5 == 1 || (frame % 13 == 0 && when[0] == 'L')) compare(when, frame / 5);
    };

    bool slept = false;
    for (frame = 0; frame < 420; ++frame) {
        if (frame == 40)
            for (Spun& s : twins) {
                s.rig->transform().Translate({0.5f, -1, 2});
                s.rig->transform().Rotate({0, 30, 5});
            }
        if (frame == 90)
            for (Spun& s : twins) s.arm->transform().SetParent(&s.rig->transform());
        if (frame == 130)
            for (Spun& s : twins) s.arm->transform().SetParent(&s.spinner->transform());
        if (frame == 160)
            for (Spun& s : twins) s.spinner->transform().Rotate({0, 0, 12});
        if (frame == 200)
            for (Spun& s : twins) s.spinner->SetActive(false);
        if (frame == 230)
            for (Spun& s : twins) s.spinner->SetActive(true);
        // Runs of a steady frame time between changing ones.
        const float dt = frame % 60 < 25 ? 1.0f / 60 : 0.008f + 0.0007f * float(frame % 9);
        rt.Frame(dt);
        slept = slept || asleep.spinner->transform().driven();
        EXPECT_FALSE(awake.spinner->transform().driven());
        if (frame % 17 == 8) compare("between frames", frame / 17);
        if (frame == 250) {
            EXPECT_TRUE(asleep.spinner->transform().driven()) << "asleep again after switching on";
        }
    }
    awake.spinner->transform().RemoveWatcher(watch);
    EXPECT_TRUE(slept);
    EXPECT_GT(reads, 150);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Transform &a = *asleep.chain[i], &b = *awake.chain[i];
        EXPECT_TRUE(SameBits(a.localRotation(), b.localRotation()));
        EXPECT_TRUE(SameBits(a.position(), b.position()));
        EXPECT_TRUE(SameBits(a.rotation(), b.rotation()));
        EXPECT_TRUE(SameBits(a.lossyScale(), b.lossyScale()));
    }
}

// A watcher must hear of every move, so one that comes to a sleeping
// spinner's subtree wakes it, whether added there or moved in with its object;
// from then on the spinner turns every frame and the watcher hears of it.
TEST(RotateAround, AWatcherComingInWakesASleepingSpinner) {
    for (const bool movedIn : {false, true}) {
        SCOPED_TRACE(movedIn ? "watched object moved below" : "watcher added below");
        Runtime rt;
        Spun twins[2] = {MakeSpun(rt.scene()), MakeSpun(rt.scene())};
        Watch reference, watch;
        twins[1].tip->transform().AddWatcher(reference);
        GameObject& outside = rt.scene().CreateObject("outside");
        for (int i = 0; i < 30; ++i) rt.Frame(1.0f / 60);
        ASSERT_TRUE(twins[0].spinner->transform().driven());
        Transform& watched = movedIn ? outside.transform() : twins[0].tip->transform();
        watched.AddWatcher(watch);
        if (movedIn) outside.transform().SetParent(&twins[0].arm->transform());
        EXPECT_FALSE(twins[0].spinner->transform().driven());
        for (int i = 0; i < 20; ++i) {
            watched.position();  // read, so that the next move is told
            const int told = watch.told;
            rt.Frame(1.0f / 60);
            EXPECT_GT(watch.told, told) << "frame " << i;
            EXPECT_FALSE(twins[0].spinner->transform().driven());
            EXPECT_TRUE(SameBits(twins[0].tip->transform().position(), twins[1].tip->transform().position()));
        }
        watched.RemoveWatcher(watch);
        twins[1].tip->transform().RemoveWatcher(reference);
    }
}
