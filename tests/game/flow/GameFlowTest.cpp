/*
 * Checks the game flow from making a level to starting, winning, losing and reloading it, and then
 * the hand-over from the walking half to the runner half. The fixture builds its scene in code
 * through the runtime's scene loader, so a reload goes through the same Build again with the
 * fixture's current settings. Flow calls are made either directly or inside a frame, which matters
 * because a reload asked for inside a frame waits for its end. A watcher records phases, analytics
 * and store writes in the order they came.
 */
#include <memory>

#include "FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Level.h"
#include "game/flow/LevelHandler.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/flow/SaveLoadManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/StackController.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// A level scene built in code: the game manager, the touch input and a level
// handler with `levels` templates named L0, L1, … (and a test level when asked).
class GameFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        for (int i = 0; i < 3; ++i) templates.push_back(MakeLevel("L" + std::to_string(i)));
        // The loader ignores the scene name and reads the fixture's fields when the scene is
        // built, so a test can change levels, withTestLevel or extra up to the moment it loads.
        rt.SetSceneLoader([this](const std::string&) { return [this](Scene& s) { Build(s); }; });
    }

    static std::unique_ptr<CodePrefab> MakeLevel(std::string name) {
        // Takes the name by copy, because the prefab builds its objects long after MakeLevel has
        // returned.
        return std::make_unique<CodePrefab>("levels/" + name, [name](Scene& s, Transform* parent) -> GameObject& {
            GameObject& root = s.CreateObject(name, parent);
            root.AddComponent<Level>();
            return root;
        });
    }

    void Build(Scene& s) {
        s.CreateObject("managers").AddComponent<GameManager>();
        s.CreateObject("touch").AddComponent<TouchHandler>();
        GameObject& pool = s.CreateObject("pool");
        auto& handler = s.CreateObject("levels").AddComponent<LevelHandler>();
        handler.pool = &pool.transform();
        handler.testLevel = withTestLevel ? testLevel.get() : nullptr;
        // Indexes templates directly, so levels must not exceed the three made in SetUp.
        for (int i = 0; i < levels; ++i) handler.allLevels.push_back(templates[size_t(i)].get());
        // Comes last, so that it can look up and change the objects made above.
        if (extra) extra(s);
    }

    // Loads the scene and runs its first frame, in which the level is made.
    void LoadLevel() {
        rt.LoadScene("Game");
        rt.Frame(1.0f / 60);
    }
    // The created level's name, or "" for none.
    std::string Created() const {
        // Copes with both a scene that has no handler and a handler that made no level.
        Level* level = LevelHandler::I ? LevelHandler::I->GetLevel() : nullptr;
        return level ? level->gameObject().name : "";
    }

    std::vector<std::unique_ptr<CodePrefab>> templates;
    std::unique_ptr<CodePrefab> testLevel = MakeLevel("Test");
    int levels = 3;
    bool withTestLevel = false;
    std::function<void(Scene&)> extra;  // more objects for the scene
};

}  // namespace

TEST_F(GameFlowTest, LevelIsTheSavedCountModuloTheTemplatesUnlessATestLevelIsSet) {
    struct Case {
        int saved, levels;
        bool test;
        // The saved count picks the template by remainder: 7 of 3 gives 1, so L1, and 3 of 3 wraps
        // round to L0. In the last row the template list is empty, but the test level is taken
        // before any remainder is needed.
        std::string created;
    } cases[] = {
        {7, 3, false, "L1"},  {3, 3, false, "L0"},
        {0, 3, false, "L0"},  {-4, 3, false, "L0"},  // damaged save: set aside, so the first
        {7, 3, true, "Test"}, {5, 0, true, "Test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " of " + std::to_string(c.levels));
        // The flags are class-wide and would carry over from the previous case.
        ResetFlags();
        rt.store().SetInt("levels", c.saved);
        levels = c.levels;
        withTestLevel = c.test;
        LoadLevel();
        EXPECT_EQ(Created(), c.created);
        EXPECT_TRUE(GameManager::canStart);
        ASSERT_NE(LevelHandler::I->GetLevel(), nullptr);
        EXPECT_EQ(LevelHandler::I->GetLevel()->transform().parent(), LevelHandler::I->pool);
    }
}

TEST_F(GameFlowTest, WithoutAnyLevelNothingIsMadeAndATapDoesNothing) {
    levels = 0;
    // Set up before the load, so it would also catch a phase reported while the scene is being
    // built.
    Watcher watcher({"phase", "analytics"});
    LoadLevel();
    EXPECT_EQ(Created(), "");
    // With no level made, the flag that permits a start stays off, and the tap below is therefore
    // ignored.
    EXPECT_FALSE(GameManager::canStart);
    InFrame([] { GameManager::OnStartGame(); });
    EXPECT_FALSE(GameManager::isRunning);
    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_TRUE(analytics().events().empty());
}

TEST_F(GameFlowTest, ALevelStartsOnceAndReportsTheLevelShownToThePlayer) {
    rt.store().SetInt("levels", 3);
    Watcher watcher({"phase", "analytics"});
    LoadLevel();
    InFrame([] {
        GameManager::OnStartGame();
        // The first call cleared canStart, so this one must report nothing.
        GameManager::OnStartGame();
    });
    EXPECT_FALSE(GameManager::canStart);
    GameManager::StartRunner();
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_TRUE(TouchHandler::I->canPlay);
    // A tap while the runner is going must not start the level a second time either.
    GameManager::OnStartGame();

    // The player sees levels counted from one, so a saved count of 3 is reported as 4.
    std::vector<AnalyticsEvent> events{{"gameplay_started", {}}, {"level_started", 4}};
    EXPECT_EQ(analytics().events(), events);
    std::vector<std::string> seen{"phase Ready ", "phase Intro ", "analytics gameplay_started ",
                                  "analytics level_started 4", "phase Walking "};
    EXPECT_EQ(watcher.seen, seen);
}

TEST_F(GameFlowTest, WonLevelReportsBeforeCountingAndTheReloadMakesTheNextLevel) {
    rt.store().SetInt("levels", 1);
    LoadLevel();
    ASSERT_EQ(Created(), "L1");
    GameManager::OnStartGame();
    GameManager::StartRunner();
    // Created after the start, so the Ready, Intro and Walking phases are not in its list.
    Watcher watcher({"phase", "analytics", "store"});
    const int loads = rt.loadCount();
    // Both calls are made inside a frame, as the game would make them, so the load is put off
    // until the frame ends.
    InFrame([&] {
        GameManager::OnLevelCompleted();
        GameManager::ReloadScene(true);
        EXPECT_EQ(rt.loadCount(), loads);  // the load waits for the end of the frame
    });
    EXPECT_EQ(rt.loadCount(), loads + 1);
    EXPECT_FALSE(GameManager::isRunning);
    // The order matters: the completion is reported while the saved count is still 1, and the new
    // count of 2 is stored afterwards.
    std::vector<std::string> seen{"phase Success ", "analytics level_completed ", "store levels 2"};
    EXPECT_EQ(watcher.seen, seen);

    // The new scene needs a frame of its own before its level exists; 2 of 3 templates gives L2.
    rt.Frame(1.0f / 60);
    EXPECT_EQ(Created(), "L2");
    EXPECT_TRUE(GameManager::canStart);
}

TEST_F(GameFlowTest, LostLevelReportsAFailureAndTheReloadMakesTheSameLevel) {
    rt.store().SetInt("levels", 1);
    LoadLevel();
    GameManager::OnStartGame();
    Watcher watcher({"phase", "analytics", "store"});
    InFrame([] {
        GameManager::OnLevelFailed();
        GameManager::ReloadScene(false);
    });
    // No store line appears: a lost level leaves the saved count alone, so the reload picks the
    // same template.
    std::vector<std::string> seen{"phase Fail ", "analytics level_failed "};
    EXPECT_EQ(watcher.seen, seen);
    rt.Frame(1.0f / 60);
    EXPECT_EQ(Created(), "L1");
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1);

    // The retried level can be started again.
    GameManager::OnStartGame();
    EXPECT_EQ(analytics().events().back(), (AnalyticsEvent{"level_started", 2}));
}

TEST_F(GameFlowTest, TheReloadIsTheClassesOwnAndNeedsNoGameManager) {
    rt.store().SetInt("levels", 1);
    LoadLevel();
    rt.scene().Destroy(GameManager::I->gameObject());
    rt.Frame(1.0f / 60);
    // The class's instance pointer is cleared when the object goes, so the reload below has no
    // manager to lean on.
    ASSERT_EQ(GameManager::I, nullptr);
    const int loads = rt.loadCount();

    // The next saved count is 2, so the reloaded scene makes L2 even though the manager is gone.
    GameManager::ReloadScene(true);  // outside a frame: at once
    EXPECT_EQ(rt.loadCount(), loads + 1);
    EXPECT_EQ(rt.activeSceneName(), "Game");
    rt.Frame(1.0f / 60);
    EXPECT_EQ(Created(), "L2");
}

TEST_F(GameFlowTest, TheWalkingHalfSteersByJoystickOnlyWhenTheTouchInputAsksForIt) {
    for (bool joystick : {false, true}) {
        SCOPED_TRACE(joystick);
        ResetFlags();
        extra = [joystick](Scene& s) {
            TouchHandler& touch = *s.Find("touch")->GetComponent<TouchHandler>();
            touch.useJoystick = joystick;
            GameObject& ring = s.CreateObject("ring");
            ring.AddComponent<RectTransform>();
            touch.img_outerCircle = &ring.AddComponent<Image>();
            // Starts switched off, so that finding it active later shows the press turned it on.
            ring.SetActive(false);
        };
        LoadLevel();
        GameManager::StartRunner();
        rt.input().PointerDown({100, 100});
        rt.Frame(1.0f / 60);
        EXPECT_EQ(TouchHandler::I->img_outerCircle->gameObject().activeSelf(), joystick) << "the ring under the finger";
        // Lifts the finger so that the next round begins with a new press.
        rt.input().PointerUp({100, 100});
    }
}

namespace {

// The woman, her hand-over anchors and the switch trigger on top of the level scene.
class MechanicsSwitchTest : public GameFlowTest {
protected:
    void SetUp() override {
        // The base SetUp installs the loader; extra is then set before LoadLevel, since Build
        // reads it during the load.
        GameFlowTest::SetUp();
        extra = [this](Scene& s) {
            GameObject& woman = s.CreateObject("woman");
            woman.tag = "Player";
            woman.AddComponent<BoxCollider>();
            woman.AddComponent<PlayerController>().anim = &woman.AddComponent<Animator>();

            GameObject& sw = s.CreateObject("switch");
            sw.transform().SetPosition({0, 0, 20});
            // A trigger volume well ahead of the woman, so nothing is handed over until a test
            // moves her there.
            sw.AddComponent<BoxCollider>().SetTrigger(true);
            auto& ms = sw.AddComponent<MechanicsSwitcher>();
            ms.playerEndPos = &s.CreateObject("playerEnd").transform();
            ms.playerEndPos->SetPosition({2, 0, 24});
            ms.startPos = &s.CreateObject("stackStart").transform();
            ms.startPos->SetPosition({1, 0.5f, 60});
            StackController& hand = s.CreateObject("hand").AddComponent<StackController>();
            hand.parentPos = &s.CreateObject("stackAnchor").transform();
            ms.camStartPos = &s.CreateObject("camStart").transform();
        };
        LoadLevel();
        GameManager::OnStartGame();
        GameManager::StartRunner();
        // The hand-over is expected to turn this off, so it has to be on first for the checks to
        // mean something.
        PlayerController::I->isActive = true;
    }
    // The woman walks into the switch; returns the time of the hand-over.
    float EnterSwitch() {
        // Puts her straight inside the trigger, and one frame of the contact pass raises the
        // entry. The result is negative if no hand-over began.
        PlayerController::I->transform().SetPosition({0, 0, 20});
        rt.Frame(1.0f / 60);
        return watcher.TimeOf("phase HandingOver ");
    }

    Watcher watcher{{"phase", "anim.trigger"}};
};

}  // namespace

TEST_F(MechanicsSwitchTest, HandOverWalksIdlesThenPlacesTheHandAndCheersAfterTheWait) {
    const float t0 = EnterSwitch();
    ASSERT_GE(t0, 0);
    EXPECT_FALSE(TouchHandler::I->canPlay);
    EXPECT_FALSE(PlayerController::I->isActive);
    // The game still counts as running during the hand-over, though touch and the woman's own
    // movement are off.
    EXPECT_TRUE(GameManager::isRunning);

    Frames(5.5f);
    std::vector<std::string> steps{"anim.trigger Walk ", "anim.trigger IdleNormal ", "anim.trigger Cheer "};
    // Times since the entry, added up: 0.5, then 0.5 + 3 = 3.5, then 3.5 + 1.4 = 4.9. Running 5.5
    // s covers them, and the tolerance of 0.04 s is a little over two frames.
    std::vector<float> at{0.5f, 3.5f, 4.9f};  // turn 0.5 s, walk 3 s, wait 1.4 s
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i]);
        EXPECT_NEAR(watcher.TimeOf(steps[i]) - t0, at[i], 0.04f);
    }
    EXPECT_NEAR(Vec3::Distance(PlayerController::I->transform().position(), Vec3(2, 0, 24)), 0, 1e-3f);
    EXPECT_EQ(StackController::I->parentPos->position(), Vec3(1, 0.5f, 60)) << "the hand waits at the runner start";
    EXPECT_FALSE(TouchHandler::I->canPlay);  // still ignored until the runner half starts
}

TEST_F(MechanicsSwitchTest, OnlyThePlayerStartsTheHandOver) {
    GameObject& other = rt.scene().CreateObject("bouquet");
    other.AddComponent<BoxCollider>();
    // Placed on the switch just as the woman would be, but without the Player tag.
    other.transform().SetPosition({0, 0, 20});
    rt.Frame(1.0f / 60);
    // A negative time means that the phase was not seen.
    EXPECT_LT(watcher.TimeOf("phase HandingOver "), 0);
    EXPECT_TRUE(PlayerController::I->isActive);
}

TEST_F(MechanicsSwitchTest, TheWaitBelongsToTheGameManager) {
    EnterSwitch();
    // Falls inside the wait, between the idle at 3.5 s and the cheer due at 4.9 s.
    Frames(3.7f);
    ASSERT_GE(watcher.TimeOf("anim.trigger IdleNormal "), 0);
    // The wait is hosted by the game manager, so switching its object off drops it and the cheer
    // does not come.
    GameManager::I->gameObject().SetActive(false);
    // Brings the total to 5.7 s, well past the moment the cheer was due.
    Frames(2.0f);
    EXPECT_LT(watcher.TimeOf("anim.trigger Cheer "), 0);
}

TEST_F(MechanicsSwitchTest, AReloadDuringTheWaitDropsTheHandOver) {
    EnterSwitch();
    Frames(3.7f);
    ASSERT_GE(watcher.TimeOf("anim.trigger IdleNormal "), 0);
    InFrame([] { GameManager::ReloadScene(false); });
    Frames(2.0f);
    EXPECT_LT(watcher.TimeOf("anim.trigger Cheer "), 0);
    // The old scene's routines must have gone with it, leaving none to act on the new one.
    EXPECT_EQ(rt.routines().runningCount(), 0);
}
