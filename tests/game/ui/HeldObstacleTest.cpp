// An obstacle whose only watcher is its collider (a spinner, a slider) sleeps
// while no other box comes near the box its collider sweeps, and wakes,
// caught up, before the physics step that could find it touching something.
// Each case plays a small field twice: once as the game does, once with a
// second watcher on each obstacle, which keeps them moving every frame; the
// contact events (and at which step), and the placements read at odd
// moments, must match bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/ui/MoveRoutine.h"
#include "game/ui/RotateAround.h"

using namespace bloom;

namespace {

struct Watch : PlacementWatcher {
    void OnPlacementChanged() override {}
};

template <class T>
std::string Bits(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// Logs the contact events its object hears, with the step and where the other stands.
struct Ear : Behaviour {
    std::vector<std::string>* log = nullptr;
    const int* step = nullptr;
    std::string_view TypeName() const override { return "Ear"; }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(Collider& other) override { Note("collision", other); }
    void Note(const char* what, Collider& other) {
        log->push_back(std::string(what) + " " + gameObject().name + " " + other.gameObject().name + " at step " +
                       std::to_string(*step) + " " + Bits(other.transform().position()) +
                       Bits(other.transform().rotation()));
    }
};

// A trigger the test steers in its physics steps.
struct Probe : Behaviour {
    std::function<Vec3(int)> path;  // where it stands at each step
    int step = 0;
    std::string_view TypeName() const override { return "Probe"; }
    void FixedUpdate() override { transform().SetPosition(path(++step)); }
};

// What the field does at frame `at`, while `asleep` (none: no matter) is
// asleep; a change to what its collider's envelope was worked out from
// (`wakes`) has it awake at once.
struct Field;
struct Twist {
    const char* name;
    int at;
    GameObject* Field::*asleep;
    bool wakes;
    std::function<void(Field&)> apply;
};

struct Field {
    Runtime rt;
    GameObject* ground;   // parent of both obstacles
    GameObject* spinner;  // turning bar, as the sprinklers
    GameObject* slider;   // sliding block, as the bees
    GameObject* probe;
    GameObject* rock;  // a resting solid
    std::vector<std::string> log;
    int* step;
    bool awake;
    std::vector<std::pair<GameObject*, std::unique_ptr<Watch>>> keepingAwake;

    explicit Field(bool keptAwake) : awake(keptAwake) {
        Scene& scene = rt.scene();
        ground = &scene.CreateObject("ground");
        ground->transform().SetLocalPosition({0.25f, 0, 3});
        probe = &scene.CreateObject("probe");
        auto& p = probe->AddComponent<Probe>();
        step = &p.step;
        probe->AddComponent<BoxCollider>().SetTrigger(true);
        Listen(*probe);
        spinner = &AddSpinner("spinner", {0, 0, 10}, 130);
        slider = &scene.CreateObject("slider", &ground->transform());
        slider->transform().SetLocalPosition({-2.5f, 0, 30});
        slider->AddComponent<MoveRoutine>().targetOffset = 5;
        auto& block = slider->AddComponent<BoxCollider>();
        block.SetSize({1.4f, 2, 1});
        block.SetCenter({0, 1.2f, 0});
        block.SetTrigger(true);
        Listen(*slider);
        rock = &scene.CreateObject("rock");
        rock->transform().SetLocalPosition({6, 0, 50});
        rock->AddComponent<BoxCollider>();
        Listen(*rock);
        // Up the field and back, slow near the obstacles' reach, with a jump
        // straight into the slider's run and one to beside the spinner.
        p.path = [](int step) {
            if (step == 170) return Vec3{0, 0.5f, 33};
            if (step >= 300 && step < 305) return Vec3{2.6f, 0.5f, 13};
            const float s = float(step % 400);
            const float z = s < 200 ? -5 + 0.31f * s : 57 - 0.31f * (s - 200);
            return Vec3{0.7f * float((step / 37) % 3) - 0.7f, 0.5f, z};
        };
    }
    ~Field() {
        for (auto& [o, w] : keepingAwake) o->transform().RemoveWatcher(*w);
    }
    GameObject& AddSpinner(const char* name, Vec3 at, float speed) {
        GameObject& o = rt.scene().CreateObject(name, &ground->transform());
        o.transform().SetLocalPosition(at);
        auto& spin = o.AddComponent<RotateAround>();
        spin.axis = {0, 1, 0};
        spin.speed = speed;
        auto& bar = o.AddComponent<BoxCollider>();
        bar.SetSize({4, 1.2f, 0.6f});
        bar.SetCenter({0, 0.9f, 0});
        bar.SetTrigger(true);
        Listen(o);
        return o;
    }
    // Every object hears its contacts; in the twin kept awake, an obstacle has a second watcher.
    void Listen(GameObject& o) {
        auto& ear = o.AddComponent<Ear>();
        ear.log = &log;
        ear.step = step;
        if (awake && &o != probe && &o != rock) {
            keepingAwake.emplace_back(&o, std::make_unique<Watch>());
            o.transform().AddWatcher(*keepingAwake.back().second);
        }
    }
    void Destroy(GameObject*& o) {
        for (auto it = keepingAwake.begin(); it != keepingAwake.end(); ++it)
            if (it->first == o) {
                o->transform().RemoveWatcher(*it->second);
                keepingAwake.erase(it);
                break;
            }
        rt.scene().Destroy(*o);
        o = nullptr;
    }
    void Read(const char* what, GameObject* o) {
        if (o) log.push_back(std::string(what) + Bits(o->transform().position()) + Bits(o->transform().rotation()));
    }
};

// Plays the field with its twist; returns the log, and whether the obstacles ever slept.
std::vector<std::string> Play(bool keptAwake, const Twist& twist, int& slept) {
    Field f(keptAwake);
    slept = 0;
    for (int frame = 0; frame < 700; ++frame) {
        if (frame == twist.at) {
            if (twist.asleep && !keptAwake) {
                EXPECT_TRUE((f.*twist.asleep)->transform().driven()) << "not asleep when twisted";
            }
            twist.apply(f);
            if (twist.wakes && !keptAwake) {
                EXPECT_FALSE((f.*twist.asleep)->transform().driven()) << "still asleep";
            }
        }
        // Steady frame times in runs, and some that keep changing.
        const float dt = frame % 90 < 50 ? 1.0f / 60 : 0.006f + 0.0011f * float(frame % 13);
        f.rt.Frame(dt);
        for (GameObject* o : {f.spinner, f.slider})
            if (o && o->transform().driven()) ++slept;
        if (frame % 97 == 41) f.Read("spinner", f.spinner);
        if (frame % 89 == 7) f.Read("slider", f.slider);
    }
    f.Read("spinner at the end", f.spinner);
    f.Read("slider at the end", f.slider);
    return f.log;
}

const Twist kTwists[] = {
    {"nothing", -1, nullptr, false, [](Field&) {}},
    {"ground moved", 100, &Field::slider, true, [](Field& f) { f.ground->transform().Translate({0.5f, 0, -1}); }},
    {"ground turned", 100, &Field::slider, true, [](Field& f) { f.ground->transform().Rotate({0, 4, 0}); }},
    {"slider pushed onto the probe", 100, &Field::slider, true,
     [](Field& f) { f.slider->transform().SetPosition(f.probe->transform().position()); }},
    {"spinner moved onto the probe", 100, &Field::spinner, true,
     [](Field& f) { f.spinner->transform().SetPosition(f.probe->transform().position()); }},
    {"spinner re-parented", 100, &Field::spinner, true,
     [](Field& f) { f.spinner->transform().SetParent(&f.rock->transform()); }},
    {"bar made long", 100, &Field::spinner, true,
     [](Field& f) { f.spinner->GetComponent<BoxCollider>()->SetSize({30, 1.2f, 0.6f}); }},
    {"bar set off its pivot", 100, &Field::spinner, true,
     [](Field& f) { f.spinner->GetComponent<BoxCollider>()->SetCenter({0, 0.9f, 8}); }},
    {"block made solid", 100, &Field::slider, true,
     [](Field& f) { f.slider->GetComponent<BoxCollider>()->SetTrigger(false); }},
    {"bar switched off", 100, &Field::spinner, false,
     [](Field& f) { f.spinner->GetComponent<BoxCollider>()->SetEnabled(false); }},
    {"slider switched off and on", 100, &Field::slider, true,
     [](Field& f) {
         f.slider->SetActive(false);
         f.rt.Frame(1.0f / 60);
         f.slider->SetActive(true);
     }},
    {"spinner destroyed", 100, &Field::spinner, false, [](Field& f) { f.Destroy(f.spinner); }},
    {"rock moved into the slider's run", 100, &Field::slider, false,
     [](Field& f) { f.rock->transform().SetPosition({1, 0, 33}); }},
    // Longer than all but the bar, on the probe's way: the probe stays in
    // touch with it as it passes its near end, the bar asleep or not.
    {"a plank laid on the probe's way", 100, &Field::spinner, false,
     [](Field& f) {
         GameObject& plank = f.rt.scene().CreateObject("plank");
         plank.transform().SetPosition({0, 0.5f, 22});
         plank.AddComponent<BoxCollider>().SetSize({1, 1, 3.5f});
         f.Listen(plank);
     }},
    // Its bar clear of the first one's ball at times, and sweeping into it at others.
    {"a second spinner set down within reach", 100, &Field::spinner, false,
     [](Field& f) { f.AddSpinner("partner", {4, 0, 10}, -90); }},
};

}  // namespace

TEST(HeldObstacle, SleepsAwayFromEverythingAndPlaysAsOneMovedEveryFrame) {
    for (const Twist& twist : kTwists) {
        SCOPED_TRACE(twist.name);
        int sleptFrames = 0, awakeSlept = 0;
        const std::vector<std::string> held = Play(false, twist, sleptFrames);
        const std::vector<std::string> moved = Play(true, twist, awakeSlept);
        EXPECT_EQ(awakeSlept, 0);
        EXPECT_GT(sleptFrames, 300) << "the obstacles hardly slept";
        ASSERT_EQ(held.size(), moved.size());
        int enters = 0;
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i], moved[i]) << "entry " << i;
            enters += held[i].rfind("enter probe", 0) == 0;
        }
        EXPECT_GE(enters, 2) << "the probe met too little";
    }
}

// A resting collider inside the ball a spinner's bar sweeps keeps it awake:
// it could be touched at any step without anything else moving.
TEST(HeldObstacle, OneWithARestingColliderInItsReachStaysAwake) {
    Field f(false);
    f.rock->transform().SetPosition({0.25f + 2.5f, 0.5f, 13.2f});
    for (int frame = 0; frame < 120; ++frame) {
        f.rt.Frame(1.0f / 60);
        if (frame > 5) {
            EXPECT_FALSE(f.spinner->transform().driven()) << "frame " << frame;
        }
    }
}
