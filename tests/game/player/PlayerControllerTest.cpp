/*
 * Tests the woman's flower count and what hangs on it, then her animation states and her walks.
 * Collecting and dropping flowers change a count, from which the rank, bar, label, decorations,
 * hand flowers and clothes follow; the tests read these visible parts because the count itself is
 * not read. Animator triggers must be checked before the next frame, which lowers them. The
 * movement tests step game time to points just before and after each phase of a walk or run, so
 * the timing is checked along with the place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerScene.h"
#include "engine/anim/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"

using namespace bloom;
using namespace bloom::test;
using States = PlayerController::AnimStates;

namespace {

// The woman with everything her rank shows: bar, label, hearts, four rank
// decorations, four hand flowers (so at most three show), skirt and jeans.
class Woman : public ::testing::Test {
protected:
    Woman() {
        GameObject& model = Child("model");
        anim = &model.AddComponent<Animator>();
        pc.anim = anim;
        pc.imgFillbar = &Child("fill").AddComponent<Image>();
        pc.txtLevelName = &Child("label").AddComponent<Text>();
        pc.psHearts = &Child("hearts").AddComponent<ParticleSystem>();
        // Together with the Stop below, this keeps the hearts silent at first, so that playing
        // hearts can be put down to a rank-up.
        pc.psHearts->playOnAwake = false;
        pc.psHearts->Stop();
        for (int i = 0; i < 4; ++i) pc.levelUpFlowers.push_back(&Child("decoration"));
        for (int i = 0; i < 4; ++i) pc.flowersOnHand.push_back(&Child("handFlower"));
        pc.smr_skirt = &Child("skirt").AddComponent<SkinnedMeshRenderer>();
        pc.go_legUp = &Child("legUp");
        pc.go_legDown = &Child("legDown");
        pc.go_jean = &Child("jean");
        // As the scene dresses her at rank 1: jeans, no decorations.
        for (GameObject* o : pc.levelUpFlowers) o->SetActive(false);
        // The lower legs and the jeans stay active as created, which completes the rank 1 look
        // that WearsJeans checks.
        pc.go_legUp->SetActive(false);
        pc.smr_skirt->SetEnabled(false);
    }
    GameObject& Child(const char* name) { return rt.scene().CreateObject(name, &woman.transform()); }
    // Adds flowers one by one, so a large n passes through every threshold on the way instead of
    // jumping over it.
    void Collect(int n) {
        for (int i = 0; i < n; ++i) pc.OnCollectFlower();
    }
    static int Shown(const std::vector<GameObject*>& objects) {
        int n = 0;
        for (GameObject* o : objects) n += o->activeSelf();
        return n;
    }
    // Checks all four parts, as WearsJeans does with the opposite values, so a half-changed outfit
    // satisfies neither.
    bool WearsSkirt() const {
        return pc.go_legUp->activeSelf() && !pc.go_legDown->activeSelf() && pc.smr_skirt->enabled() &&
               !pc.go_jean->activeSelf();
    }
    bool WearsJeans() const {
        return !pc.go_legUp->activeSelf() && pc.go_legDown->activeSelf() && !pc.smr_skirt->enabled() &&
               pc.go_jean->activeSelf();
    }

    FlagGuard flags;
    Runtime rt;
    GameObject& woman = rt.scene().CreateObject("woman");
    PlayerController& pc = woman.AddComponent<PlayerController>();
    Animator* anim = nullptr;
};

TEST_F(Woman, RanksFollowTheThresholdsAndTheBarFillsWithinEachRank) {
    struct Case {
        int count, level;
        const char* name;
        float fill;
    };
    // Ranks begin at 50, 110, 180 and 260 flowers, and the last bar is full at 350. The fill is
    // the count within the rank over the rank's width: 109 gives (109 - 50) / 60 = 59/60. Above
    // 350 it stays at 1. The label is still empty in rank 1, as no rank change has written it yet.
    const Case cases[] = {
        {1, 1, "", 1 / 50.0f},
        {49, 1, "", 49 / 50.0f},
        {50, 2, "Rookie", 0},
        {109, 2, "Rookie", 59 / 60.0f},
        {110, 3, "Normal", 0},
        {179, 3, "Normal", 69 / 70.0f},
        {180, 4, "Pro", 0},
        {260, 5, "Legend", 0},
        {349, 5, "Legend", 89 / 90.0f},
        {350, 5, "Legend", 1},
        {600, 5, "Legend", 1},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The counts are running totals for the same woman, so the cases must stay in ascending
        // order.
        Collect(c.count - count);
        count = c.count;
        EXPECT_EQ(pc.level, c.level);
        EXPECT_EQ(pc.txtLevelName->text(), c.name);
        EXPECT_NEAR(pc.imgFillbar->fillAmount(), c.fill, 1e-5f);
    }
}

TEST_F(Woman, RankUpCheersSpinsHopsAndChangesHerClothes) {
    Transform& model = anim->transform();
    Collect(49);
    EXPECT_TRUE(WearsJeans());
    EXPECT_EQ(Shown(pc.levelUpFlowers), 0);
    Collect(1);
    EXPECT_TRUE(pc.psHearts->isPlaying());
    EXPECT_TRUE(anim->GetTrigger("Jump"));
    EXPECT_TRUE(WearsSkirt());
    EXPECT_EQ(Shown(pc.levelUpFlowers), 1);
    EXPECT_TRUE(pc.levelUpFlowers[0]->activeSelf());

    // The spin takes 0.7 s, so at 0.35 s she has made half a turn and faces backwards.
    Play(rt, 0.35f);  // halfway through the spin, and rising
    EXPECT_NEAR(Vec3::Angle(model.forward(), Vec3::Back()), 0, 1.0f);
    EXPECT_GT(model.localPosition().y, 0.5f);
    Play(rt, 0.1f);  // top of the hop at 0.45 s
    EXPECT_NEAR(model.localPosition().y, 0.95f, 1e-3f);
    Play(rt, 0.25f);  // down again at 0.7 s, the turn complete
    EXPECT_NEAR(model.localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(Vec3::Angle(model.forward(), Vec3::Forward()), 0, 0.5f);

    // 50 + 60 = 110 flowers, exactly the start of rank 3. The decorations shown are one fewer than
    // the rank.
    Collect(60);  // rank 3: the skirt stays, two decorations
    EXPECT_TRUE(WearsSkirt());
    EXPECT_EQ(Shown(pc.levelUpFlowers), 2);
}

TEST_F(Woman, ABigDropLowersTheRankOneStepOnly) {
    Collect(115);
    ASSERT_EQ(pc.level, 3);
    pc.OnDropFlower(100);  // 15 flowers: rank 1 by count, one step to rank 2
    EXPECT_EQ(pc.level, 2);
    EXPECT_EQ(pc.txtLevelName->text(), "Rookie");
    // 15 flowers lie below rank 2's start at 50, so the bar is held at 0 instead of going
    // negative.
    EXPECT_EQ(pc.imgFillbar->fillAmount(), 0);
    EXPECT_EQ(Shown(pc.levelUpFlowers), 1);
    EXPECT_TRUE(WearsSkirt());

    // Another drop, even of one flower, takes the next step down. At rank 1 the count of 14 fits
    // again and the bar shows it.
    pc.OnDropFlower(1);
    EXPECT_EQ(pc.level, 1);
    EXPECT_EQ(pc.txtLevelName->text(), "Noob");
    EXPECT_NEAR(pc.imgFillbar->fillAmount(), 14 / 50.0f, 1e-5f);
    EXPECT_EQ(Shown(pc.levelUpFlowers), 0);
    EXPECT_TRUE(WearsJeans());
}

TEST_F(Woman, ObstacleCostsTwentyFlowersWithAMediumPulse) {
    // The cast is unchecked: the test relies on the Runtime's haptics being a RecordingHaptics.
    auto& haptics = static_cast<RecordingHaptics&>(rt.haptics());
    Collect(115);
    pc.OnObstacleEnter();
    EXPECT_EQ(haptics.mediumCount(), 1);
    EXPECT_EQ(pc.AnimState(), States::Obstacle);
    EXPECT_EQ(pc.level, 2);
    // 115 - 20 = 95, which is 45 into rank 2's 60.
    EXPECT_NEAR(pc.imgFillbar->fillAmount(), 45 / 60.0f, 1e-5f);  // 95 flowers

    pc.OnDropFlower(85);  // 10 left
    // 10 - 20 would be -10; the count stops at 0, the hands go back up and the hand flowers
    // vanish.
    pc.OnObstacleEnter();
    EXPECT_EQ(haptics.mediumCount(), 2);
    EXPECT_EQ(pc.level, 1);
    EXPECT_EQ(pc.imgFillbar->fillAmount(), 0);  // 0, not below
    EXPECT_EQ(anim->GetFloat("Hands"), 1);
    EXPECT_EQ(Shown(pc.flowersOnHand), 0);

    Collect(1);  // counting starts again from 0
    // Had the count gone below zero, this one flower would not show on the bar.
    EXPECT_NEAR(pc.imgFillbar->fillAmount(), 1 / 50.0f, 1e-5f);
}

TEST_F(Woman, FirstFlowerLowersTheHandsAndHandFlowersGrowEveryForty) {
    struct Case {
        int count, shown;
    };
    // One flower shows from the first collected, then count / 40 rounded down: 79 gives 1, 80
    // gives 2, 120 gives 3. 400 would give 10 but is capped at 3, one fewer than the flowers
    // available.
    const Case cases[] = {{1, 1}, {79, 1}, {80, 2}, {119, 2}, {120, 3}, {400, 3}};
    // Collected ahead of the loop to check the hands, so the running count starts at 1 and the
    // first case adds nothing.
    Collect(1);
    EXPECT_EQ(anim->GetFloat("Hands"), -1);
    int count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Collect(c.count - count);
        count = c.count;
        EXPECT_EQ(Shown(pc.flowersOnHand), c.shown);
        for (int i = 0; i < c.shown; ++i) EXPECT_TRUE(pc.flowersOnHand[size_t(i)]->activeSelf());
    }
}

TEST_F(Woman, AnimStateFiresItsTriggerAndBlendOnlyWhenItChanges) {
    const struct {
        States state;
        const char* trigger;
        float blend;
    } cases[] = {
        {States::IdleNormal, "IdleNormal", 0.2f},
        {States::Walk, "Walk", 0.4f},
        {States::SilentWalk, "SilentWalk", 0.6f},
        {States::Obstacle, "Obstacle", 0.8f},
        {States::Run, "Run", 1.0f},
        {States::IdleHappy, "IdleHappy", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        pc.SetAnimState(c.state);
        EXPECT_EQ(pc.AnimState(), c.state);
        EXPECT_TRUE(anim->GetTrigger(c.trigger));
        EXPECT_NEAR(anim->GetFloat("Blend"), c.blend, 1e-6f);
        rt.Frame(kFrame);  // the animator lowers the trigger
        // No state uses -1 as its blend, so if it survives the repeated call, nothing was written.
        anim->SetFloat("Blend", -1);
        pc.SetAnimState(c.state);
        EXPECT_FALSE(anim->GetTrigger(c.trigger));
        EXPECT_EQ(anim->GetFloat("Blend"), -1);
    }
}

TEST_F(Woman, CheersByIdAndAtRandomForANegativeOne) {
    pc.OnGoodAreaEntered(1);
    EXPECT_TRUE(anim->GetTrigger("Cheer"));
    EXPECT_FALSE(anim->GetTrigger("Jump"));
    rt.Frame(kFrame);
    pc.OnGoodAreaEntered(-1);
    // The two values must differ, meaning exactly one of the cheers was picked, whichever it was.
    EXPECT_NE(anim->GetTrigger("Jump"), anim->GetTrigger("Cheer"));
    rt.Frame(kFrame);
    pc.OnGoodAreaEntered(2);  // names no cheer
    EXPECT_FALSE(anim->GetTrigger("Jump") || anim->GetTrigger("Cheer"));
}

TEST_F(Woman, RunsForwardOnlyWhileTheLevelRunsAndSheIsActive) {
    woman.transform().SetPosition({1, 0, 0});
    pc.StartRunner();
    EXPECT_EQ(pc.AnimState(), States::Run);
    Play(rt, 1);  // the level is not running yet
    EXPECT_EQ(woman.transform().position().z, 0);
    GameManager::isRunning = true;
    Play(rt, 1);
    // One second of running covers 9 units along z and leaves x alone.
    ExpectNear(woman.transform().position(), {1, 0, 9}, 1e-3f);
    pc.isActive = false;
    Play(rt, 1);
    EXPECT_NEAR(woman.transform().position().z, 9, 1e-3f);
}

TEST_F(Woman, StartWalkTurnsWalksToTheAnchorThenFacesForward) {
    GameObject& start = rt.scene().CreateObject("start");
    start.transform().SetPosition({4, 3, 4});  // her own height (0) is kept for the turn
    pc.tr_womanStartPos = &start.transform();
    pc.OnGameStarted();
    // The first half second is the turn: the walk animation already plays, but she has not left
    // the origin.
    Play(rt, 0.5f);
    EXPECT_NEAR(Vec3::Angle(woman.transform().forward(), Vec3{1, 0, 1}), 0, 0.5f);
    EXPECT_EQ(pc.AnimState(), States::Walk);
    ExpectNear(woman.transform().position(), {}, 1e-3f);
    // The walk itself takes 2 s, from 0.5 s to 2.5 s, so 1.5 s is its midpoint.
    Play(rt, 1);  // halfway, linear
    ExpectNear(woman.transform().position(), {2, 1.5f, 2}, 0.05f);
    Play(rt, 1);
    ExpectNear(woman.transform().position(), {4, 3, 4});
    EXPECT_EQ(pc.AnimState(), States::IdleNormal);
    Play(rt, 0.3f);
    EXPECT_NEAR(Vec3::Angle(woman.transform().forward(), Vec3::Forward()), 0, 0.5f);
}

TEST_F(Woman, MoveToCallsUpdateDuringTheWalkAndCompletionOnceAtTheEnd) {
    GameObject& end = rt.scene().CreateObject("end");
    end.transform().SetPosition({0, 0, 6});
    int updates = 0, completions = 0;
    pc.MoveTo(
        end.transform(), 3, [&] { ++completions; }, [&] { ++updates; });
    Play(rt, 0.4f);
    end.transform().SetPosition({0, 0, 9});  // read when the walk begins, after the turn
    Play(rt, 0.1f);
    EXPECT_EQ(updates, 0);
    // Now at 3.4 s. The walk runs from 0.5 s to 3.5 s, so updates have come nearly every frame but
    // completion is still due.
    Play(rt, 2.9f);
    EXPECT_GT(updates, 100);
    EXPECT_EQ(completions, 0);
    Play(rt, 0.2f);
    EXPECT_EQ(completions, 1);
    ExpectNear(woman.transform().position(), {0, 0, 9});
    // Both callbacks are optional. The 2 s below outlast the turn and the 1 s walk, so the points
    // where they would be called are passed.
    pc.MoveTo(end.transform(), 1, nullptr, nullptr);  // no callbacks at all
    Play(rt, 2);
}

}  // namespace
