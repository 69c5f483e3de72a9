#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace bloom;

namespace {

constexpr float kStep = 0.02f;

// Writes every contact event (and, when asked, the update hooks) to a shared log
// as "<own object>:<event>:<other object>"; `onEvent` may act from inside the pass.
struct ContactLog : Behaviour {
    ContactLog(std::vector<std::string>& l, bool hooks = false) : log(&l), logHooks(hooks) {}
    std::vector<std::string>* log;
    bool logHooks;
    std::function<void(ContactLog&, Collider&)> onEvent;
    std::string_view TypeName() const override { return "ContactLog"; }
    void Say(const std::string& what) { log->push_back(gameObject().name + ":" + what); }
    void Event(const char* what, Collider& other) {
        Say(std::string(what) + ":" + other.gameObject().name);
        if (onEvent) onEvent(*this, other);
    }
    void OnTriggerEnter(Collider& other) override { Event("enter", other); }
    void OnTriggerExit(Collider& other) override { Event("exit", other); }
    void OnCollisionEnter(Collider& other) override { Event("collide", other); }
    void FixedUpdate() override {
        if (logHooks) Say("FixedUpdate");
    }
    void Update() override {
        if (logHooks) Say("Update");
    }
};

struct ContactEvents : ::testing::Test {
    std::vector<std::string> log;  // outlives the runtime
    Runtime rt;

    GameObject& Box(const char* name, Vec3 at, bool trigger, Vec3 size = {2, 2, 2}) {
        GameObject& o = rt.scene().CreateObject(name);
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        o.AddComponent<ContactLog>(log);
        return o;
    }
    GameObject& Ball(const char* name, Vec3 at, bool trigger = false) {
        GameObject& o = rt.scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().SetTrigger(trigger);
        o.AddComponent<ContactLog>(log);
        return o;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    using Log = std::vector<std::string>;
    // Follows the step's enters and exits in `heard` ("self|other" while self
    // has heard an enter and no exit since), then holds every pair of `all`
    // to it: in contact, and heard by both sides, exactly while their shapes
    // overlap.
    void HoldContactsToShapes(const std::vector<GameObject*>& all, std::set<std::string>& heard, int step) {
        for (const std::string& line : Take()) {
            const std::string pair = line.substr(0, line.find(':')) + "|" + line.substr(line.rfind(':') + 1);
            if (line.find(":enter:") != std::string::npos)
                ASSERT_TRUE(heard.insert(pair).second) << "step " << step << ": " << line;
            else
                ASSERT_EQ(heard.erase(pair), 1u) << "step " << step << ": " << line;
        }
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider& a = *all[i]->GetComponent<Collider>();
                Collider& b = *all[j]->GetComponent<Collider>();
                const bool overlap =
                    a.isLive() && b.isLive() && ColliderShape::Overlap(a.worldShape(), b.worldShape());
                const std::string names = a.gameObject().name + " and " + b.gameObject().name;
                ASSERT_EQ(rt.physics().InContact(a, b), overlap) << "step " << step << ": " << names;
                ASSERT_EQ(heard.count(a.gameObject().name + "|" + b.gameObject().name), size_t(overlap))
                    << "step " << step << ": " << names;
                ASSERT_EQ(heard.count(b.gameObject().name + "|" + a.gameObject().name), size_t(overlap))
                    << "step " << step << ": " << names;
            }
    }
};

}  // namespace

TEST_F(ContactEvents, TriggerEnteredInAPhysicsStepIsHeardBeforeThatFramesUpdate) {
    Box("volume", {0, 0, 0}, true);
    GameObject& ball = rt.scene().CreateObject("ball");
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<ContactLog>(log, true);
    rt.Frame(kStep);
    EXPECT_EQ(Take(), (Log{"ball:FixedUpdate", "volume:enter:ball", "ball:enter:volume", "ball:Update"}));
}

TEST_F(ContactEvents, CrossingAVolumeEntersOnceAndExitsOnceForBothSides) {
    Box("volume", {0, 0, 0}, true);
    GameObject& ball = Ball("ball", {0, 0, -3});
    Log seen;
    for (int i = 0; i < 12; ++i) {
        ball.transform().Translate({0, 0, 0.5f});
        rt.Frame(kStep);
        for (auto& e : Take()) seen.push_back(std::to_string(i) + " " + e);
    }
    // Touching at z = -1.5 (step 2), last touching at z = 1.5 (step 8).
    EXPECT_EQ(seen, (Log{"2 volume:enter:ball", "2 ball:enter:volume", "9 volume:exit:ball", "9 ball:exit:volume"}));
}

TEST_F(ContactEvents, SwitchingOffEndsContactsSilentlyAndSwitchingOnInsideEntersAfresh) {
    struct Case {
        const char* what;
        std::function<void(GameObject& ball, bool on)> turn;
    };
    const Case cases[] = {
        {"deactivate object", [](GameObject& b, bool on) { b.SetActive(on); }},
        {"disable collider", [](GameObject& b, bool on) { b.GetComponent<Collider>()->SetEnabled(on); }},
        {"deactivate parent", [](GameObject& b, bool on) { b.transform().parent()->gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime local;
        log.clear();
        GameObject& volume = local.scene().CreateObject("volume");
        volume.AddComponent<BoxCollider>().SetTrigger(true);
        volume.AddComponent<ContactLog>(log);
        GameObject& holder = local.scene().CreateObject("holder");
        GameObject& ball = local.scene().CreateObject("ball", &holder.transform());
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<ContactLog>(log);

        local.Frame(kStep);
        EXPECT_EQ(Take(), (Log{"volume:enter:ball", "ball:enter:volume"}));
        c.turn(ball, false);
        local.Frame(kStep);
        local.Frame(kStep);
        EXPECT_EQ(Take(), Log{});
        // Off and on again between two steps still counts as a new contact.
        c.turn(ball, true);
        local.Frame(kStep);
        EXPECT_EQ(Take(), (Log{"volume:enter:ball", "ball:enter:volume"}));
        c.turn(ball, false);
        c.turn(ball, true);
        local.Frame(kStep);
        EXPECT_EQ(Take(), (Log{"volume:enter:ball", "ball:enter:volume"}));
    }
}

TEST_F(ContactEvents, TeleportIntoAVolumeEntersAtTheNextStepAndOutExits) {
    Box("volume", {0, 0, 50}, true);
    GameObject& ball = Ball("ball", {0, 0, 0});
    rt.Frame(kStep);
    ball.transform().SetPosition({0, 0, 50});
    EXPECT_EQ(Take(), Log{});
    rt.physics().Step();
    EXPECT_EQ(Take(), (Log{"volume:enter:ball", "ball:enter:volume"}));
    ball.transform().SetPosition({0, 0, 0});
    rt.physics().Step();
    EXPECT_EQ(Take(), (Log{"volume:exit:ball", "ball:exit:volume"}));
}

TEST_F(ContactEvents, MovingOnlyTheParentsCarriesACollidersContacts) {
    // The ball's collider sits two levels below the rig, under a holder at
    // half scale; only its parents change, and the ball's world position is
    // read before every step, as game code does.
    struct Case {
        const char* what;
        std::function<void(Transform& holder, Transform& rig, Transform& arm)> change;
        bool inside;
    };
    const Case cases[] = {
        {"rig moves in",
         [](Transform&, Transform& rig, Transform&) {
             rig.SetPosition({0, 0, 48});
         },
         true},
        {"rig turns away",
         [](Transform&, Transform& rig, Transform&) {
             rig.SetEulerAngles({0, 90, 0});
         },
         false},
        {"arm swings back",
         [](Transform&, Transform&, Transform& arm) {
             arm.SetLocalPosition({-4, 0, 0});
         },
         true},
        {"rig grows past",
         [](Transform&, Transform& rig, Transform&) {
             rig.SetLocalScale({3, 3, 3});
         },
         false},
        {"rig leaves the holder", [](Transform&, Transform& rig, Transform&) { rig.SetParent(nullptr); }, false},
        {"holder moves alone",
         [](Transform& holder, Transform&, Transform&) {
             holder.SetPosition({0, 0, -4});
         },
         false},
        {"rig rejoins", [](Transform& holder, Transform& rig, Transform&) { rig.SetParent(&holder); }, false},
        {"holder carries it in",
         [](Transform& holder, Transform&, Transform&) {
             holder.SetPosition({0, 0, -8});
         },
         true},
    };
    GameObject& volume = Box("volume", {0, 0, 50}, true);
    GameObject& holder = rt.scene().CreateObject("holder");
    holder.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    GameObject& rig = rt.scene().CreateObject("rig", &holder.transform());
    GameObject& arm = rt.scene().CreateObject("arm", &rig.transform());
    arm.transform().SetLocalPosition({0, 0, 4});
    GameObject& ball = Ball("ball", {});
    ball.transform().SetParent(&arm.transform(), false);
    rt.Frame(kStep);
    ASSERT_EQ(Take(), Log{});
    bool inside = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(holder.transform(), rig.transform(), arm.transform());
        (void)ball.transform().position();
        rt.Frame(kStep);
        Log expected;
        if (c.inside && !inside) expected = {"volume:enter:ball", "ball:enter:volume"};
        if (!c.inside && inside) expected = {"volume:exit:ball", "ball:exit:volume"};
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(rt.physics().InContact(*ball.GetComponent<Collider>(), *volume.GetComponent<Collider>()), c.inside);
        inside = c.inside;
    }
}

TEST_F(ContactEvents, ACarriedColliderKeepsItsTurnedAndScaledOffset) {
    // The ball's collider sits 1 ahead of its object, which is turned to face
    // +x and doubled: the sphere rides 2 to the side of the object's path.
    Box("aside", {2, 0, 10}, true, {1, 1, 1});
    Box("onPath", {0, 0, 20}, true, {1, 1, 1});
    GameObject& ball = rt.scene().CreateObject("ball");
    ball.transform().SetEulerAngles({0, 90, 0});
    ball.transform().SetLocalScale({2, 2, 2});
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetCenter({0, 0, 1});
    sphere.SetRadius(0.1f);
    ball.AddComponent<ContactLog>(log);
    Log seen;
    for (int z = 0; z <= 24; ++z) {
        if (z == 15) sphere.SetCenter({});  // from here on it rides on the path itself
        ball.transform().SetPosition({0, 0, float(z)});
        rt.physics().Step();
        for (auto& e : Take()) seen.push_back(std::to_string(z) + " " + e);
    }
    EXPECT_EQ(seen,
              (Log{"10 aside:enter:ball", "10 ball:enter:aside", "11 aside:exit:ball", "11 ball:exit:aside",
                   "20 onPath:enter:ball", "20 ball:enter:onPath", "21 onPath:exit:ball", "21 ball:exit:onPath"}));
    EXPECT_NEAR(sphere.bounds().center().x, 0, 1e-5);
}

TEST_F(ContactEvents, SolidsReportTheStartOfAContactOnceToBoth) {
    Box("wall", {0, 0, 0}, false);
    GameObject& ball = Ball("ball", {0, 0, 1.4f});
    rt.Frame(kStep);
    rt.Frame(kStep);
    EXPECT_EQ(Take(), (Log{"wall:collide:ball", "ball:collide:wall"}));
    ball.transform().SetPosition({0, 0, 5});
    rt.Frame(kStep);
    ball.transform().SetPosition({0, 0, 1.4f});
    rt.Frame(kStep);
    EXPECT_EQ(Take(), (Log{"wall:collide:ball", "ball:collide:wall"}));
}

TEST_F(ContactEvents, EveryLiveBehaviourOfTheObjectHearsIt) {
    GameObject& volume = Box("volume", {0, 0, 0}, true);
    volume.AddComponent<ContactLog>(log);
    volume.AddComponent<ContactLog>(log).SetEnabled(false);
    Ball("ball", {0, 0, 0});
    rt.Frame(kStep);
    EXPECT_EQ(Take(), (Log{"volume:enter:ball", "volume:enter:ball", "ball:enter:volume"}));
}

TEST_F(ContactEvents, CallbacksMayDestroyDeactivateReparentAndSpawnDuringThePass) {
    // The ball hears first and destroys itself (that waits for the end of the
    // frame); the first gate then switches the second gate off, so the second
    // gate's contacts, gathered but not yet sent, are dropped.
    GameObject& ball = Ball("ball", {0, 0, 0});
    GameObject& gateA = Box("gateA", {0, 0, 0}, true);
    GameObject& gateB = Box("gateB", {0, 0, 0.5f}, true);
    ball.GetComponent<ContactLog>()->onEvent = [](ContactLog& self, Collider&) {
        self.scene().Destroy(self.gameObject());
    };
    gateA.GetComponent<ContactLog>()->onEvent = [&](ContactLog&, Collider& other) {
        gateB.SetActive(false);
        other.transform().SetParent(&gateA.transform());
        Ball("spawned", {0, 0, 0}, true);
    };
    rt.Frame(kStep);
    EXPECT_EQ(Take(), (Log{"ball:enter:gateA", "gateA:enter:ball"}));
    EXPECT_EQ(rt.scene().Find("ball"), nullptr);
    rt.Frame(kStep);
    // The destroyed ball never exits; the ball spawned in the pass enters now.
    EXPECT_EQ(Take(), (Log{"gateA:enter:spawned", "spawned:enter:gateA"}));
}

TEST_F(ContactEvents, ObjectsDoNotTouchThemselvesAndFarObjectsNeverMeet) {
    GameObject& o = Box("self", {0, 0, 0}, true);
    o.AddComponent<SphereCollider>();
    Ball("far", {0, 0, 40});
    rt.Frame(kStep);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(rt.physics().colliderCount(), 3);
}

TEST_F(ContactEvents, AMoverMeetsRestingVolumesOfEveryLengthAtEitherEnd) {
    // Volumes starting at z = 0 with lengths around the broadphase's split
    // between short and long boxes; the ball comes to rest at either end.
    struct Case {
        float length;
        float ballZ;
    };
    for (Case c : {Case{1, 0.9f}, {1, 0.1f}, {3.9f, 3.8f}, {3.9f, 0.1f}, {50, 49.8f}, {50, 0.2f}, {50, 25}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " ball at " << c.ballZ);
        Runtime local;
        int enters = 0;
        GameObject& volume = local.scene().CreateObject("volume");
        volume.transform().SetPosition({0, 0, c.length / 2});
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize({1, 1, c.length});
        box.SetTrigger(true);
        // Resting neighbours fill the sweep around it.
        for (int i = 0; i < 40; ++i)
            local.scene().CreateObject("post").AddComponent<SphereCollider>().SetCenter({5, 0, float(i) * 1.3f});
        GameObject& ball = local.scene().CreateObject("ball");
        ball.transform().SetPosition({0, 0, 80});
        ball.AddComponent<SphereCollider>().SetRadius(0.05f);
        ball.AddComponent<ContactLog>(log).onEvent = [&](ContactLog&, Collider&) { ++enters; };
        local.physics().Step();
        local.physics().Step();
        ball.transform().SetPosition({0, 0, c.ballZ});
        local.physics().Step();
        local.physics().Step();
        EXPECT_EQ(enters, 1);
        log.clear();
    }
}

TEST_F(ContactEvents, BoxesThatTouchAtAFaceAcrossXOrYMeetAndOnesJustApartDoNot) {
    // Two boxes along the world axes side by side, on either side of each
    // other across x and y, the other one beginning a little before or after
    // in the sweep; whichever of the two moves into place. Touching counts;
    // a gap of one step of the numbers parts them, as the bounds then do not meet.
    const Vec3 sides[] = {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}};
    for (Vec3 side : sides)
        for (float dz : {-0.5f, 0.0f, 0.5f})
            for (bool restingMoves : {false, true})
                for (bool gap : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "side " << side.x << "," << side.y << " dz " << dz
                                                    << (restingMoves ? " the other moves" : " the box moves")
                                                    << (gap ? " with a gap" : " touching"));
                    Runtime local;
                    auto make = [&](const char* name, Vec3 at) -> Collider& {
                        GameObject& o = local.scene().CreateObject(name);
                        o.transform().SetPosition(at);
                        auto& b = o.AddComponent<BoxCollider>();
                        b.SetSize({2, 2, 2});
                        return b;
                    };
                    Vec3 at = side + Vec3{0, 0, dz};
                    if (gap) {
                        float& v = side.x != 0 ? at.x : at.y;
                        v = std::nextafter(v, v > 0 ? 10.0f : -10.0f);
                    }
                    Collider& still = make("still", restingMoves ? Vec3{0, 0, 90} : Vec3{0, 0, 0});
                    Collider& mover = make("mover", restingMoves ? at : Vec3{0, 0, 60});
                    // Resting neighbours fill the sweep around them.
                    for (int i = 0; i < 20; ++i)
                        local.scene().CreateObject("post").AddComponent<SphereCollider>().SetCenter(
                            {8, 0, float(i) * 0.4f - 4});
                    local.physics().Step();
                    (restingMoves ? still : mover).transform().SetPosition(restingMoves ? Vec3{0, 0, 0} : at);
                    local.physics().Step();
                    EXPECT_EQ(local.physics().InContact(still, mover), !gap);
                }
}

TEST_F(ContactEvents, ContactsMatchEveryPairsShapesWhateverChangesBetweenSteps) {
    // A crowd where, between steps, some move a little or jump far along the
    // sweep, get resized or switched, their parents move or they go off and
    // on; most rest. After each step the world's contacts are exactly the
    // pairs whose shapes overlap.
    Random rnd(11);
    std::vector<GameObject*> rigs;
    for (int i = 0; i < 4; ++i) {
        rigs.push_back(&rt.scene().CreateObject("rig"));
        rigs.back()->transform().SetPosition({0, 0, rnd.Range(0.0f, 60.0f)});
    }
    std::vector<Collider*> all;
    for (int i = 0; i < 120; ++i) {
        Transform* parent = i % 6 == 0 ? &rigs[size_t(i / 6) % rigs.size()]->transform() : nullptr;
        GameObject& o = rt.scene().CreateObject("c" + std::to_string(i), parent);
        o.transform().SetLocalPosition({rnd.Range(-3.0f, 3.0f), 0, rnd.Range(0.0f, 60.0f)});
        if (i % 3 == 0) {
            auto& s = o.AddComponent<SphereCollider>();
            s.SetRadius(rnd.Range(0.2f, 1.0f));
            all.push_back(&s);
        } else {
            auto& b = o.AddComponent<BoxCollider>();
            b.SetSize({rnd.Range(0.3f, 2.0f), 1, i % 17 == 0 ? rnd.Range(4.0f, 12.0f) : rnd.Range(0.2f, 2.0f)});
            all.push_back(&b);
        }
        all.back()->SetTrigger(i % 2 == 0);
    }
    auto& physics = rt.physics();
    for (int step = 0; step < 200; ++step) {
        for (Collider* c : all) {
            Transform& t = c->transform();
            switch (int(rnd.Range(0.0f, 40.0f))) {
                case 0: t.SetLocalPosition(t.localPosition() + Vec3{0, 0, rnd.Range(-0.5f, 0.5f)}); break;
                case 1: t.SetLocalPosition({rnd.Range(-3.0f, 3.0f), 0, rnd.Range(0.0f, 60.0f)}); break;
                case 2: t.SetLocalEulerAngles({0, rnd.Range(0.0f, 90.0f), 0}); break;
                case 3:
                    if (auto* b = dynamic_cast<BoxCollider*>(c)) b->SetSize(b->size() * rnd.Range(0.7f, 1.4f));
                    else static_cast<SphereCollider*>(c)->SetCenter({0, 0, rnd.Range(-1.0f, 1.0f)});
                    break;
                case 4: c->SetTrigger(!c->isTrigger()); break;
                case 5: c->gameObject().SetActive(!c->gameObject().activeSelf()); break;
                default: break;  // rests
            }
        }
        Transform& rig = rigs[size_t(step) % rigs.size()]->transform();
        rig.SetPosition(rig.position() + Vec3{0, 0, 0.3f});
        physics.Step();
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                Collider& a = *all[i];
                Collider& b = *all[j];
                const bool overlap =
                    a.isLive() && b.isLive() && ColliderShape::Overlap(a.worldShape(), b.worldShape());
                ASSERT_EQ(physics.InContact(a, b), overlap)
                    << "step " << step << ": " << a.gameObject().name << " and " << b.gameObject().name;
            }
    }
}

TEST_F(ContactEvents, ABigTriggerMovingOverRestingOnesKeepsContactsExact) {
    // A trigger far longer than what rests around it moves over resting
    // spheres and boxes, some turned, and boxes placed where its faces will be
    // at some step, touching them or one step of the numbers off: creeping
    // forward and swaying as the player's flower catcher does, sliding
    // sideways far and fast while it grows and shrinks, standing while one
    // face at a time goes out and back in or in and back out, stopping,
    // going back and turning, or creeping
    // while what rests under it is nudged, moved out, switched off and on,
    // destroyed and replaced. After each step the contacts are exactly the
    // overlapping pairs whose bounds meet (at a face the exact test allows for
    // rounding a little past the bounds, which decide there), and what the
    // trigger heard says the same: one enter per contact gained, one exit per
    // contact lost while both stayed live.
    struct Case {
        const char* name;
        std::function<Vec3(int)> at;
        std::function<float(int)> yaw = [](int) { return 0.0f; };  // degrees
        bool stir = false;
        // Its size and center, changing every step when given.
        std::function<std::pair<Vec3, Vec3>(int)> sized = nullptr;
    };
    auto creep = [](int step) { return Vec3{0.6f * std::sin(0.2f * float(step)), 0, 0.18f * float(step)}; };
    const Case cases[] = {
        {"creeping and swaying", creep},
        {"sliding sideways and along, growing and shrinking",
         [](int step) { return Vec3{5.0f * std::sin(0.15f * float(step)), 0.1f * float(step % 9), 0.1f * float(step)}; },
         [](int) { return 0.0f; }, false,
         [](int step) {
             const float t = float(step);
             const Vec3 size{14 + 3 * std::sin(0.3f * t), 4 + std::sin(0.5f * t), 26 + 4 * std::sin(0.2f * t)};
             return std::pair{size, Vec3{std::sin(0.4f * t), 1 + 0.5f * std::cos(0.3f * t), 10 - 2 * std::cos(0.25f * t)}};
         }},
        {"standing while one face at a time goes out and back, or in and back",
         [](int) { return Vec3{}; }, [](int) { return 0.0f; }, false,
         [](int step) {
             // After standing still a while, five steps out (or in) and
             // five back, each face in turn, out and then in; each goes past
             // the slack a band allows for (a sixteenth of the size).
             Vec3 lo{-7, -1, -3}, hi{7, 3, 23};
             const int t = std::max(step - 20, 0), face = (t / 10) % 6, within = step < 20 ? 0 : t % 10;
             const float speed[3] = {0.3f, 0.09f, 0.6f};  // past the slack in three steps or four, not two
             const float by = float(within < 5 ? within : 10 - within) * speed[face / 2] * (t < 60 ? 1.0f : -1.0f);
             Vec3& side = face % 2 == 0 ? lo : hi;
             const float out = face % 2 == 0 ? -by : by;
             if (face / 2 == 0) side.x += out;
             else if (face / 2 == 1) side.y += out;
             else side.z += out;
             return std::pair{hi - lo, (hi + lo) * 0.5f};
         }},
        {"stopping, going back and turning",
         [](int step) {
             const float z = step < 30 ? 0.25f * float(step) : step < 36 ? 7.5f : 7.5f - 0.15f * float(step - 36);
             return Vec3{0, 0, z};
         },
         [](int step) { return step >= 40 && step < 45 ? 15.0f : step == 55 ? 90.0f : 0.0f; }},
        {"creeping while the resting ones change under it", creep, [](int) { return 0.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heardLog;
        Runtime local;
        Random rnd(17);
        GameObject& catcher = local.scene().CreateObject("catcher");
        auto& trigger = catcher.AddComponent<BoxCollider>();
        trigger.SetSize({14, 4, 26});
        trigger.SetCenter({0, 1, 10});
        trigger.SetTrigger(true);
        catcher.AddComponent<ContactLog>(heardLog);
        auto placeAt = [&](int step) {
            if (c.sized) {
                trigger.SetSize(c.sized(step).first);
                trigger.SetCenter(c.sized(step).second);
            }
            catcher.transform().SetPosition(c.at(step));
            catcher.transform().SetEulerAngles({0, c.yaw(step), 0});
        };
        std::vector<Collider*> all;
        int made = 0;
        auto make = [&](Vec3 at) -> GameObject& {
            GameObject& o = local.scene().CreateObject("r" + std::to_string(made++));
            o.transform().SetPosition(at);
            return o;
        };
        auto resting = [&](Vec3 at) {
            GameObject& o = make(at);
            if (made % 3 == 0) {
                auto& b = o.AddComponent<BoxCollider>();
                b.SetSize({rnd.Range(0.3f, 1.5f), rnd.Range(0.3f, 1.5f), rnd.Range(0.3f, 1.5f)});
                if (made % 2 == 0) o.transform().SetEulerAngles({0, rnd.Range(-40.0f, 40.0f), 0});
                all.push_back(&b);
            } else {
                auto& sphere = o.AddComponent<SphereCollider>();
                sphere.SetRadius(0.35f);
                all.push_back(&sphere);
            }
        };
        for (int i = 0; i < 400; ++i) resting({rnd.Range(-9.0f, 9.0f), rnd.Range(-2.0f, 4.0f), rnd.Range(-5.0f, 60.0f)});
        // Rows just inside its sides, which it leaves past a corner as it sways
        // and creeps on: there the bounds still meet while the shapes do not.
        for (int i = 0; i < 60; ++i) {
            auto& sphere = make({i % 2 == 0 ? 6.8f : -6.8f, 1, 0.5f * float(i)}).AddComponent<SphereCollider>();
            sphere.SetRadius(0.35f);
            all.push_back(&sphere);
        }
        // Inside and outside each face of where it starts, by more than a
        // band's slack and less than a face moves out or in.
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-1.0f, 1.0f})
                for (float by : {-2.6f, -1.8f, 1.0f, 1.8f, 2.6f}) {
                    const float half[3] = {7, 2, 13}, center[3] = {0, 1, 10};
                    float at[3] = {center[0], center[1], center[2]};
                    at[axis] += side * (half[axis] - by);
                    auto& sphere = make({at[0], at[1], at[2]}).AddComponent<SphereCollider>();
                    sphere.SetRadius(0.35f);
                    all.push_back(&sphere);
                }
        for (int step : {12, 25, 40, 61}) {
            placeAt(step);
            const ColliderShape at = trigger.worldShape();
            const Bounds box = at.bounds();
            for (int off = -1; off <= 1; ++off) {
                auto nudge = [&](float v) {
                    return off < 0 ? std::nextafter(v, -1e9f) : off > 0 ? std::nextafter(v, 1e9f) : v;
                };
                // Ahead along z and beside along x, a unit box touching the face.
                const Vec3 ahead{at.center.x, at.center.y, nudge(box.max.z + 0.5f)};
                const Vec3 beside{nudge(box.max.x + 0.5f), at.center.y, at.center.z};
                for (Vec3 where : {ahead, beside}) {
                    auto& b = make(where).AddComponent<BoxCollider>();
                    b.SetSize({1, 1, 1});
                    all.push_back(&b);
                }
            }
        }
        auto& physics = local.physics();
        std::set<std::string> heard;  // what the catcher heard enter and not exit since
        auto silence = [&](const GameObject& o) { heard.erase(o.name); };
        auto somewhere = [&] { return all[size_t(rnd.Range(0.0f, float(all.size()) - 0.01f))]; };
        for (int step = 0; step < 140; ++step) {
            placeAt(step);
            if (c.stir && step > 2) {
                // Under it: where it was at the last step, so that most stay held.
                const Bounds under = trigger.bounds();
                auto inside = [&] {
                    return Vec3{rnd.Range(under.min.x, under.max.x), rnd.Range(0.0f, 1.0f),
                                rnd.Range(under.min.z, under.max.z)};
                };
                Collider* one = somewhere();
                switch (step % 5) {
                    case 0:  // a step of the numbers, or a little, where it rests
                        one->transform().SetPosition(one->transform().position() +
                                                     Vec3{0, 0, step % 10 == 0 ? 1e-6f : 0.05f});
                        break;
                    case 1:  // moved in under it, or out from under it
                        one->transform().SetPosition(step % 10 == 1 ? inside() : Vec3{30, 0, 30});
                        break;
                    case 2:
                        if (one->gameObject().activeSelf()) silence(one->gameObject());
                        one->gameObject().SetActive(!one->gameObject().activeSelf());
                        break;
                    case 3: {
                        silence(one->gameObject());
                        local.scene().Destroy(one->gameObject());
                        local.scene().FlushDestroyed();
                        all.erase(std::find(all.begin(), all.end(), one));
                        resting(inside());
                        break;
                    }
                    default:  // a new one joins under it
                        resting(inside());
                        break;
                }
            }
            physics.Step();
            for (const std::string& line : heardLog) {
                const std::string other = line.substr(line.rfind(':') + 1);
                if (line.rfind("catcher:enter:", 0) == 0)
                    ASSERT_TRUE(heard.insert(other).second) << "step " << step << ": " << line;
                else
                    ASSERT_EQ(heard.erase(other), 1u) << "step " << step << ": " << line;
            }
            heardLog.clear();
            for (Collider* other : all) {
                const ColliderShape a = trigger.worldShape(), b = other->worldShape();
                const bool overlap =
                    other->isLive() && a.bounds().Intersects(b.bounds()) && ColliderShape::Overlap(a, b);
                const std::string& name = other->gameObject().name;
                ASSERT_EQ(physics.InContact(trigger, *other), overlap) << "step " << step << ": " << name;
                ASSERT_EQ(heard.count(name), size_t(overlap)) << "step " << step << ": " << name;
            }
        }
    }
}

TEST_F(ContactEvents, CrowdsLeavingAndJoiningInTheirSlotsKeepContactsExact) {
    // Most of a crowd goes off at once (the sweep list is then cleared of
    // them), some come back at once or are destroyed and replaced by new
    // colliders in the slots they freed, while others move. After each step
    // the contacts are exactly the overlapping live pairs, and what each
    // collider heard says the same: an enter for each contact it gained, an
    // exit for each it lost while both stayed live.
    Random rnd(3);
    std::vector<GameObject*> all;
    auto make = [&](int i) -> GameObject& {
        GameObject& o = rt.scene().CreateObject("c" + std::to_string(i));
        o.transform().SetPosition({rnd.Range(-2.0f, 2.0f), 0, rnd.Range(0.0f, 30.0f)});
        if (i % 2 == 0) {
            o.AddComponent<SphereCollider>().SetRadius(rnd.Range(0.3f, 1.0f));
        } else {
            auto& b = o.AddComponent<BoxCollider>();
            b.SetSize({1, 1, i % 9 == 0 ? rnd.Range(5.0f, 9.0f) : rnd.Range(0.3f, 2.0f)});
        }
        o.GetComponent<Collider>()->SetTrigger(true);
        o.AddComponent<ContactLog>(log);
        return o;
    };
    for (int i = 0; i < 160; ++i) all.push_back(&make(i));
    auto& physics = rt.physics();
    std::set<std::string> heard;  // "self|other" while self has heard an enter and no exit since
    auto silence = [&](const GameObject& o) {
        for (auto it = heard.begin(); it != heard.end();) {
            const std::string self = it->substr(0, it->find('|')), other = it->substr(it->find('|') + 1);
            it = self == o.name || other == o.name ? heard.erase(it) : std::next(it);
        }
    };
    int made = 160;
    for (int step = 0; step < 60; ++step) {
        switch (step % 4) {
            case 0:  // most go off, some of them just after a move
                for (GameObject* o : all)
                    if (rnd.Range(0.0f, 1.0f) < 0.8f) {
                        if (rnd.Range(0.0f, 1.0f) < 0.5f)
                            o->transform().SetPosition(o->transform().position() + Vec3{0, 0, 0.5f});
                        o->SetActive(false);
                        silence(*o);
                    }
                break;
            case 1:  // and come back
                for (GameObject* o : all) o->SetActive(true);
                break;
            case 2:  // some are replaced by new ones
                for (GameObject*& o : all)
                    if (rnd.Range(0.0f, 1.0f) < 0.3f) {
                        silence(*o);
                        rt.scene().Destroy(*o);
                        o = &make(made++);
                    }
                rt.scene().FlushDestroyed();
                break;
            default:
                break;
        }
        for (GameObject* o : all)
            if (rnd.Range(0.0f, 1.0f) < 0.3f)
                o->transform().SetPosition(o->transform().position() + Vec3{0, 0, rnd.Range(-1.0f, 1.0f)});
        physics.Step();
        ASSERT_NO_FATAL_FAILURE(HoldContactsToShapes(all, heard, step));
    }
}

TEST_F(ContactEvents, ManyContactsBeginAndEndInOrderOfWhichJoinedFirst) {
    // Enough colliders that the pairs' order spans several bytes of their
    // numbers, moved in an order unlike the one they joined in: the events of
    // a step go out pair by pair in order of the side that joined first, then
    // the other, exits before enters, both sides of a pair together.
    Random rnd(5);
    std::vector<GameObject*> joined;
    for (int i = 0; i < 300; ++i) {
        const bool volume = i % 3 != 2;
        GameObject& o = rt.scene().CreateObject("o" + std::to_string(i));
        o.transform().SetPosition({rnd.Range(-4.0f, 4.0f), 0, volume ? rnd.Range(0.0f, 40.0f) : 500.0f + float(i)});
        if (volume) {
            auto& b = o.AddComponent<BoxCollider>();
            b.SetSize({rnd.Range(0.5f, 2.5f), 1, rnd.Range(0.3f, 3.0f)});
            b.SetTrigger(true);
        } else {
            auto& s = o.AddComponent<SphereCollider>();
            s.SetRadius(rnd.Range(0.2f, 0.8f));
            s.SetTrigger(true);
        }
        o.AddComponent<ContactLog>(log);
        joined.push_back(&o);
    }
    rt.physics().Step();
    Take();
    std::vector<GameObject*> balls;
    for (size_t i = 2; i < joined.size(); i += 3) balls.push_back(joined[i]);
    auto pairsNow = [&] {
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = 0; i < joined.size(); ++i)
            for (size_t j = i + 1; j < joined.size(); ++j)
                if (ColliderShape::Overlap(joined[i]->GetComponent<Collider>()->worldShape(),
                                           joined[j]->GetComponent<Collider>()->worldShape()))
                    pairs.emplace_back(i, j);
        return pairs;
    };
    auto expected = [&](const std::vector<std::pair<size_t, size_t>>& pairs, const char* what) {
        Log out;
        for (auto [i, j] : pairs) {
            out.push_back(joined[i]->name + ":" + what + ":" + joined[j]->name);
            out.push_back(joined[j]->name + ":" + what + ":" + joined[i]->name);
        }
        return out;
    };
    const auto resting = pairsNow();
    // In from far away, the last joined first.
    for (size_t k = balls.size(); k-- > 0;)
        balls[k]->transform().SetPosition({rnd.Range(-4.0f, 4.0f), 0, rnd.Range(0.0f, 40.0f)});
    auto inside = pairsNow();
    std::vector<std::pair<size_t, size_t>> entered;
    std::set_difference(inside.begin(), inside.end(), resting.begin(), resting.end(), std::back_inserter(entered));
    ASSERT_GT(entered.size(), 60u);
    rt.physics().Step();
    EXPECT_EQ(Take(), expected(entered, "enter"));
    // Half go back out (volumes touching volumes stay as they were).
    for (size_t k = 0; k < balls.size(); k += 2) balls[k]->transform().SetPosition({0, 0, 900.0f + float(k)});
    auto after = pairsNow();
    std::vector<std::pair<size_t, size_t>> left;
    std::set_difference(inside.begin(), inside.end(), after.begin(), after.end(), std::back_inserter(left));
    ASSERT_GT(left.size(), 30u);
    rt.physics().Step();
    EXPECT_EQ(Take(), expected(left, "exit"));
}

TEST_F(ContactEvents, ContactsEndingInARestingCrowdMatchTheShapesAndWhatWasHeard) {
    // A packed crowd resting in touch with itself, a long catcher moving over
    // it, a few small movers that stop and start again inside it, and now and
    // then a resting one nudged or switched off, or two resting ones in touch
    // nudged at the same step: most steps end few contacts, some of them
    // between colliders that rested at the step before. After each
    // step the contacts are exactly the overlapping live pairs, and what each
    // collider heard says the same.
    Random rnd(5);
    std::vector<GameObject*> all;
    auto add = [&](GameObject& o) -> GameObject& {
        all.push_back(&o);
        return o;
    };
    for (int i = 0; i < 180; ++i) {
        const std::string name = "r" + std::to_string(i);
        const Vec3 at{rnd.Range(-1.5f, 1.5f), 0, rnd.Range(0.0f, 40.0f)};
        if (i % 3 == 0) {
            GameObject& o = add(Box(name.c_str(), at, true, {0.8f, 1, rnd.Range(0.3f, 1.2f)}));
            if (i % 9 == 0) o.transform().SetEulerAngles({0, 30, 0});
        } else {
            add(Ball(name.c_str(), at, true)).GetComponent<SphereCollider>()->SetRadius(rnd.Range(0.3f, 0.6f));
        }
    }
    GameObject& catcher = add(Box("catcher", {0, 0, -4}, true, {3.5f, 2, 6}));
    std::vector<GameObject*> movers;
    for (int i = 0; i < 4; ++i)
        movers.push_back(&add(Box(("m" + std::to_string(i)).c_str(), {rnd.Range(-1.5f, 1.5f), 0, 10.0f * float(i)},
                                  i % 2 == 0, {0.6f, 0.6f, 0.6f})));
    auto& physics = rt.physics();
    physics.ReserveContacts(4096);
    std::set<std::string> heard;  // "self|other" while self has heard an enter and no exit since
    for (int step = 0; step < 160; ++step) {
        catcher.transform().SetPosition(catcher.transform().position() + Vec3{0, 0, 0.3f});
        for (GameObject* m : movers)
            if (rnd.Range(0.0f, 1.0f) < 0.6f)  // otherwise it rests for the step
                m->transform().SetPosition(m->transform().position() + Vec3{rnd.Range(-0.2f, 0.2f), 0, 0.25f});
        if (rnd.Range(0.0f, 1.0f) < 0.3f) {
            GameObject& o = *all[size_t(rnd.Range(0.0f, 179.99f))];
            if (rnd.Range(0.0f, 1.0f) < 0.5f) {
                o.transform().SetPosition(o.transform().position() + Vec3{0, 0, rnd.Range(-0.6f, 0.6f)});
            } else if (o.GetComponent<Collider>()->isLive()) {
                // Switched off without an exit: it no longer hears, nor is heard of.
                for (auto it = heard.begin(); it != heard.end();) {
                    const std::string self = it->substr(0, it->find('|')), other = it->substr(it->find('|') + 1);
                    it = self == o.name || other == o.name ? heard.erase(it) : std::next(it);
                }
                o.GetComponent<Collider>()->SetEnabled(false);
            }
        }
        if (rnd.Range(0.0f, 1.0f) < 0.2f) {
            // Their contact with each other is among the contacts of both.
            GameObject& o = *all[size_t(rnd.Range(0.0f, 179.99f))];
            for (size_t k = 0; k < 180; ++k) {
                GameObject& other = *all[k];
                if (&other == &o || !physics.InContact(*o.GetComponent<Collider>(), *other.GetComponent<Collider>()))
                    continue;
                for (GameObject* g : {&o, &other})
                    g->transform().SetPosition(g->transform().position() + Vec3{0, 0, rnd.Range(-0.6f, 0.6f)});
                break;
            }
        }
        physics.Step();
        ASSERT_NO_FATAL_FAILURE(HoldContactsToShapes(all, heard, step));
    }
}
