/*
 * Checks the weather gate: which door decides it, which effects that choice plays, and the flowers
 * and grass that follow over time. GateScene builds a gate with its references filled in and runs
 * one frame, after which tests call the doors or the gate directly and step frames to watch the
 * timed parts. Two further tests cover the area trigger that sets the woman's reaction and the tag
 * rules that turn a collision into an event; the latter loads its scene from JSON and relies on
 * the contact pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldFixture.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/SceneLoader.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/field/Door.h"
#include "game/field/GateAreaTrigger.h"
#include "game/field/MCollisionHandler.h"
#include "game/field/WeatherGate.h"
#include "game/register.h"

using namespace bloom;
using namespace bloom::test;

namespace {

constexpr float kFrame = 1.0f / 60;
using Log = std::vector<std::string>;

// A weather gate with its two doors, effects, grass and flower anchors, and a
// flower pool large enough for them.
struct GateScene {
    // Members are initialised in the order they are declared, and the later ones use the earlier:
    // scene needs rt, and DoorOf reads both go and gate. Keep that order when adding one.
    Runtime rt;
    Scene& scene = rt.scene();
    // Eight flowers cover the five fresh and three rotten anchors of the default scene;
    // openFlowers and flower count on this size.
    PoolManager& pm = MakePools(rt, {{&FlowerPrefab(), 8}});
    GameObject& go = scene.CreateObject("gate");
    WeatherGate& gate = go.AddComponent<WeatherGate>();
    Door& right = DoorOf("right", true);
    Door& wrong = DoorOf("wrong", false);
    GameObject& player = Tagged("player", "Player");
    GameObject& dog = Tagged("dog", "Untagged");

    explicit GateScene(int fresh = 5, int rotten = 3) {
        gate.ps_correct = &Off("ps_correct");
        gate.ps_wrong = &Off("ps_wrong");
        gate.correctAnimTrigger = &Off("correctAnimTrigger");
        gate.wrongAnimTrigger = &Off("wrongAnimTrigger");
        // The rot sits on an active object, because it is to be playing before any choice, while
        // the butterflies' object starts switched off.
        gate.psRotten = &scene.CreateObject("rotten", &go.transform()).AddComponent<ParticleSystem>();
        gate.psButterfly = &Off("butterfly").AddComponent<ParticleSystem>();
        gate.mesh_grass = &scene.CreateObject("grass", &go.transform()).AddComponent<MeshRenderer>();
        gate.mesh_grass->material.SetFloat("_Dissolve", 1);
        // Fresh anchors stand at x 0, 1, 2 and so on, rotten ones at x -1, -2, -3, so a flower's
        // position tells which list it was placed from.
        for (int i = 0; i < fresh; ++i) gate.freshFlowerPos.push_back(&Anchor(float(i)));
        for (int i = 0; i < rotten; ++i) gate.rottenFlowerPos.push_back(&Anchor(-float(i + 1)));
        // Makes the pool's flowers and gives the gate its first frame, so it has to follow all the
        // wiring above.
        rt.Frame(kFrame);
    }

    // Starts the object switched off, so a test can tell that the gate played an effect by finding
    // it active.
    GameObject& Off(const char* name) {
        GameObject& o = scene.CreateObject(name, &go.transform());
        o.SetActive(false);
        return o;
    }
    Transform& Anchor(float x) {
        Transform& t = scene.CreateObject("anchor", &go.transform()).transform();
        t.SetPosition({x, 0, 30});
        return t;
    }
    // Reads the gate member, so it may be called only once that has been initialised.
    Door& DoorOf(const char* name, bool isCorrect) {
        Door& d = scene.CreateObject(name, &go.transform()).AddComponent<Door>();
        d.isCorrect = isCorrect;
        d.parentGate = &gate;
        return d;
    }
    GameObject& Tagged(const char* name, const char* tag) {
        GameObject& o = scene.CreateObject(name);
        o.tag = tag;
        o.AddComponent<SphereCollider>();
        return o;
    }
    Collider& collider(GameObject& o) { return *o.GetComponent<Collider>(); }
    // Valid only after the constructor's frame and while the pool manager is alive.
    Flower& flower(int i) { return *pm.transform().GetChild(i)->gameObject().GetComponent<Flower>(); }
    // A flower counts when it is both active and in the Open state; one that was merely spawned is
    // active but still in None.
    int openFlowers() {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += flower(i).gameObject().activeSelf() && flower(i).AnimState() == Flower::AnimStates::Open;
        return n;
    }
    float grass() const { return gate.mesh_grass->material.GetFloat("_Dissolve", -1); }
    // The small slack absorbs the rounding of summed frame times. Half a second is 30 frames, and
    // a sum falling just short of it would otherwise run a 31st.
    void RunFor(float seconds) {
        const float end = rt.time().time + seconds;
        while (rt.time().time < end - 1e-4f) rt.Frame(kFrame);
    }
};

}  // namespace

TEST(Gate, OnlyThePlayersFirstDoorDecidesIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<bool, bool>> entries;  // (right door?, player?)
        bool used, correct, wrong;
    };
    // Entries are played in order. The dog leaves the gate unused, so the player may still decide
    // it afterwards, but once the player has gone through one door the other changes nothing.
    const Case cases[] = {
        {"others at both doors", {{true, false}, {false, false}}, false, false, false},
        {"right then wrong", {{true, true}, {false, true}}, true, true, false},
        {"wrong then right", {{false, true}, {true, true}}, true, false, true},
        {"another at the right door, then the player at the wrong", {{true, false}, {false, true}}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateScene s;
        for (auto [isRight, isPlayer] : c.entries)
            (isRight ? s.right : s.wrong).OnTriggerEnter(s.collider(isPlayer ? s.player : s.dog));
        EXPECT_EQ(s.gate.isUsed, c.used);
        EXPECT_EQ(s.gate.ps_correct->activeSelf(), c.correct);
        EXPECT_EQ(s.gate.ps_wrong->activeSelf(), c.wrong);
    }
}

TEST(WeatherGate, EachChoicePlaysOnlyItsOwnEffects) {
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct);
        GateScene s;
        // Taken before the choice, to show below that stopping the rot ends new particles without
        // removing those already on screen.
        const int rotting = s.gate.psRotten->particleCount();
        ASSERT_TRUE(s.gate.psRotten->isPlaying());
        correct ? s.gate.OnChooseCorrect() : s.gate.OnChooseWrong();
        EXPECT_EQ(s.gate.ps_correct->activeSelf(), correct);
        EXPECT_EQ(s.gate.correctAnimTrigger->activeSelf(), correct);
        EXPECT_EQ(s.gate.psButterfly->gameObject().activeSelf(), correct);
        EXPECT_EQ(s.gate.psRotten->isPlaying(), !correct);
        EXPECT_EQ(s.gate.psRotten->particleCount(), rotting);  // the rot shown dies out by itself
        EXPECT_EQ(s.gate.ps_wrong->activeSelf(), !correct);
        EXPECT_EQ(s.gate.wrongAnimTrigger->activeSelf(), !correct);
        // Half a second into the three-second fade the value is about 1 - 0.5 / 3 = 0.83, clearly
        // below 1. After a wrong choice it must still be 1.
        s.RunFor(0.5f);
        EXPECT_EQ(s.grass() < 1, correct);
    }
}

// One more flower is open at the end of each frame, the first in the frame that reaches 1.5 s after the
// choice; the wrong door's are wilted.
TEST(WeatherGate, OpensOneFlowerAtEachAnchorOnConsecutiveFramesFromOneAndAHalfSecondsOn) {
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct);
        GateScene s;
        const std::vector<Transform*>& anchors = correct ? s.gate.freshFlowerPos : s.gate.rottenFlowerPos;
        const float chosen = s.rt.time().time;
        correct ? s.gate.OnChooseCorrect() : s.gate.OnChooseWrong();
        std::vector<std::pair<float, int>> ends;  // (time, open flowers) at the end of each frame
        // Two seconds leave about 30 frames after the 1.5 s delay, more than the five that the
        // longer anchor list needs.
        while (s.rt.time().time - chosen < 2 - 1e-4f) {
            s.rt.Frame(kFrame);
            ends.emplace_back(s.rt.time().time, s.openFlowers());
        }

        // Finds the first frame that ended with an open flower; the assertion below keeps the
        // index valid for the lines after it.
        size_t first = 0;
        while (first < ends.size() && ends[first].second == 0) ++first;
        ASSERT_LT(first, ends.size());
        // Together these bounds allow just the one frame that reaches 1.5 s: neither an earlier
        // one nor the one after it.
        EXPECT_GE(ends[first].first - chosen, 1.5f - 1e-4f);
        EXPECT_LT(ends[first].first - chosen, 1.5f + kFrame - 1e-4f);
        // The count grows by one per frame and then holds at the number of anchors: 1, 2, 3, 4, 5,
        // 5 for the right door and 1, 2, 3, 3 for the wrong one.
        for (size_t i = first; i < ends.size(); ++i)
            EXPECT_EQ(ends[i].second, std::min(int(i - first) + 1, int(anchors.size()))) << "frame " << i;
        // The pool is fresh and hands out in ring order, so flower i must stand at anchor i.
        for (size_t i = 0; i < anchors.size(); ++i) {
            Flower& f = s.flower(int(i));
            EXPECT_EQ(f.transform().position(), anchors[i]->position()) << "flower " << i;
            // A wrong door's flowers look wilted; a fresh door's look as any other.
            EXPECT_EQ(f.wiltedHead->activeSelf(), !correct) << "flower " << i;
            EXPECT_EQ(f.head->activeSelf(), correct) << "flower " << i;
        }
        // After a right choice the grass is still fading at this point, so the fade is not counted
        // among the routines. The one that opens the flowers has to have ended.
        EXPECT_EQ(s.rt.routines().runningCount(), 0);
        // Back in the pool and out again, a wilted flower is fresh.
        s.flower(0).OnDeactivate();
        s.flower(0).OnSpawn();
        EXPECT_TRUE(s.flower(0).head->activeSelf());
        EXPECT_FALSE(s.flower(0).wiltedHead->activeSelf());
    }
}

TEST(WeatherGate, TheGrassDissolveFallsLinearlyFromOneToExactlyZeroInThreeSeconds) {
    GateScene s;
    const float chosen = s.rt.time().time;
    s.gate.OnChooseCorrect();
    while (s.rt.time().time - chosen < 3 - 1e-4f) {
        // A frame that failed to write the value would leave this 7 behind, far outside the
        // tolerance below.
        s.gate.mesh_grass->material.SetFloat("_Dissolve", 7);  // every frame of the fade writes it again
        s.rt.Frame(kFrame);
        const float t = s.rt.time().time - chosen;
        // One frame moves the value by about 0.0056, so 0.01 allows for a single frame of lag. At
        // 1.5 s the value should be 0.5.
        ASSERT_NEAR(s.grass(), 1 - t / 3, 0.01f) << "at " << t;
    }
    // The extra frames let the last step land. The comparison is exact, so a fade that stopped a
    // little short of zero would fail here.
    s.RunFor(0.1f);
    EXPECT_EQ(s.grass(), 0.0f);
}

TEST(WeatherGate, WithoutAnchorsOrWithoutAFlowerPoolItOpensNothingAfterItsDelay) {
    struct Case {
        const char* what;
        int anchors;
        bool pool;
    };
    // The two cases fail at different points: one has nowhere to put flowers, the other has
    // anchors but nothing to draw from.
    for (const Case& c : {Case{"no anchors", 0, true}, Case{"no pool", 5, false}}) {
        SCOPED_TRACE(c.what);
        GateScene s(c.anchors, c.anchors);
        // From here on pm refers to a destroyed object in this case, which is why the checks that
        // use it or its flowers are kept behind c.pool.
        if (!c.pool) s.scene.Destroy(s.pm.gameObject());
        s.rt.Frame(kFrame);
        s.gate.OnChooseCorrect();
        // The lack of flowers must not hold back the other effects of the choice.
        EXPECT_TRUE(s.gate.psButterfly->gameObject().activeSelf());
        // Runs past the 1.5 s delay, so a routine that is still alive afterwards would be stuck.
        s.RunFor(1.6f);
        EXPECT_EQ(s.rt.routines().runningCount(), 0);
        if (c.pool) {
            EXPECT_EQ(s.openFlowers(), 0);
            // A fresh ring starts at flower 0, so getting that one shows that no flower had been
            // drawn and wasted.
            EXPECT_EQ(s.pm.GetObject<Flower>(), &s.flower(0));  // the ring was not touched
        }
    }
}

TEST(GateAreaTrigger, SetsTheWomansReactionWhenSheEnters) {
    struct Case {
        bool isEnter, isGood, player;
        PlayerController::AnimStates state;
        bool cheers;
    };
    using S = PlayerController::AnimStates;
    // With isEnter false she runs, whatever isGood says. With it true, a bad area makes her walk
    // silently and a good one keeps her walking and adds a cheer. The dog has no effect in either
    // kind.
    const Case cases[] = {
        {false, true, true, S::Run, false},        {false, false, true, S::Run, false},
        {true, false, true, S::SilentWalk, false}, {true, true, true, S::Walk, true},
        {true, false, false, S::Walk, false},      {false, true, false, S::Walk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enter " << c.isEnter << " good " << c.isGood << " player " << c.player);
        Runtime rt;
        Woman woman(rt.scene());
        woman.go.AddComponent<SphereCollider>();
        GameObject& dog = rt.scene().CreateObject("dog");
        dog.AddComponent<SphereCollider>();
        GateAreaTrigger& area = rt.scene().CreateObject("area").AddComponent<GateAreaTrigger>();
        area.isEnter = c.isEnter;
        area.isGood = c.isGood;
        // A known starting state, set before the log exists so that its own trigger is not
        // recorded.
        woman.player.SetAnimState(S::Walk);

        TriggerLog log;
        area.OnTriggerEnter(*(c.player ? woman.go : dog).GetComponent<Collider>());
        EXPECT_EQ(woman.player.AnimState(), c.state);
        Log fired = log.Take();
        // Either of two cheering triggers will do, but exactly one must fire. The state stays
        // Walk, so no state trigger joins it.
        if (c.cheers) {
            ASSERT_EQ(fired.size(), 1u);
            EXPECT_TRUE(fired[0] == "model:Jump" || fired[0] == "model:Cheer") << fired[0];
        } else if (c.state == S::Walk) {
            // Only the dog's rows get here, and they must fire nothing at all.
            EXPECT_EQ(fired, Log{});
        }
    }
}

// The rule table comes from scene data; solids meeting in the contact pass raise the bound event.
TEST(MCollisionHandler, ACollisionRaisesTheEventBoundToTheOtherTagOnly) {
    // The JSON names components by type, so both sets have to be registered before the document is
    // loaded.
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    MemoryContentFiles files;
    PrefabLibrary library(files, registry);
    files.Set("levels/rules.json", R"({"objects": [
      {"id": "counter", "name": "counter", "components": [{"type": "Animator"}]},
      {"name": "wall", "components": [{"type": "BoxCollider"}, {"type": "MCollisionHandler", "rules": [
        {"_tag": "Obstacle", "evt": [{"target": "#counter", "component": "Animator", "op": "SetTrigger", "arg": "Hit"}]},
        {"_tag": "Finish", "evt": []}]}]}]})");

    struct Case {
        const char* tag;
        Log raised;
    };
    // Obstacle has a rule with an event, Finish a rule whose event list is empty, and Multiplier
    // no rule at all.
    const Case cases[] = {{"Obstacle", {"counter:Hit"}}, {"Finish", {}}, {"Multiplier", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Runtime rt;
        LoadDocument(rt.scene(), library, "levels/rules.json");
        GameObject& mover = rt.scene().CreateObject("mover");
        mover.tag = c.tag;
        mover.transform().SetPosition({0, 0, -3});
        mover.AddComponent<BoxCollider>();
        TriggerLog log;
        // Carries the mover from z -3 to z 3, right through the wall at the origin. The boxes
        // overlap for many frames, yet a single Hit is expected, so the event belongs to the start
        // of the contact.
        for (int i = 0; i < 60; ++i) {
            mover.transform().Translate({0, 0, 0.1f});
            rt.Frame(kFrame);
        }
        EXPECT_EQ(log.Take(), c.raised);
    }
}
