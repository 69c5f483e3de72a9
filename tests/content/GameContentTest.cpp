// The shipped content as the game loads it: the scene "Game" with each level
// of its play order, through the same registry, prefab library and loader.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/GameSession.h"
#include "engine/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/ContentFiles.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/field/PoolManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelHandler.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/flow/SaveLoadManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/PrizeHandler.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/register.h"
#include "game/stack/StackController.h"
#include "game/ui/UIManager.h"

using namespace bloom;

namespace {

struct Content {
    Content() : files(app::GameSession::DefaultContentDir()), library(files, registry) {
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
    }
    // Members are built in the order they are declared, so the registry and files must stay above
    // the library, which is constructed from both and destroyed before them.
    ComponentRegistry registry;
    DiskContentFiles files;
    PrefabLibrary library;
};

// Loads the scene with the saved level count `completed`, so the level handler picks that level itself.
void LoadGame(Runtime& rt, Content& content, int completed) {
    rt.SetSceneLoader(MakeSceneLoader(content.library));
    // Must come before LoadScene, because the count decides which level is loaded.
    rt.store().SetInt(SaveLoadManager::KEY_LEVEL, completed);
    rt.LoadScene("Game");
    // Six frames are 0.1 s of game time, letting the scene start up before anything is checked.
    for (int i = 0; i < 6; ++i) rt.Frame(1.0f / 60);
}

}  // namespace

TEST(GameContent, EveryLevelOfThePlayOrderLoadsWithTheSceneAndItsManagers) {
    Content content;
    size_t levels = 0;
    {
        Runtime rt;
        LoadGame(rt, content, 0);
        ASSERT_NE(LevelHandler::I, nullptr);
        // This first load only counts the levels; its Runtime ends with the block, before the loop
        // makes its own.
        levels = LevelHandler::I->allLevels.size();
    }
    ASSERT_GE(levels, 6u);
    for (size_t i = 0; i < levels; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        Runtime rt;
        // The saved count doubles as an index into the play order: with 0 completed the first
        // level loads, with 1 the second.
        ASSERT_NO_THROW(LoadGame(rt, content, int(i)));
        EXPECT_NE(GameManager::I, nullptr);
        EXPECT_NE(PlayerController::I, nullptr);
        EXPECT_NE(CameraController::I, nullptr);
        EXPECT_NE(TouchHandler::I, nullptr);
        EXPECT_NE(UIManager::I, nullptr);
        EXPECT_NE(StackController::I, nullptr);
        EXPECT_NE(PoolManager::I, nullptr);
        EXPECT_NE(PrizeHandler::I, nullptr);
        ASSERT_NE(LevelHandler::I, nullptr);

        // The chosen level was made under its pool, with its level end built.
        Level* level = LevelHandler::I->GetLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->transform().parent(), LevelHandler::I->pool);
        char name[32];
        // Index 0 expects "Level01", so the object names must follow the play order, numbered from
        // 1 and padded to two digits.
        std::snprintf(name, sizeof name, "Level%02d", int(i) + 1);
        EXPECT_EQ(level->gameObject().name, name);
        ASSERT_NE(LevelEnd::I, nullptr);
        EXPECT_NE(LevelEnd::I->GetHandEndPos(), nullptr);
        EXPECT_TRUE(GameManager::canStart);

        // The pools are filled, the switch stands where the level wants it, the view and the menu are up.
        for (const PoolManager::Pool& p : PoolManager::I->pools) EXPECT_EQ(int(p.pooledObjects.size()), p.poolSize);
        ASSERT_NE(StackController::I->mechanicsSwitcher, nullptr);
        EXPECT_EQ(StackController::I->mechanicsSwitcher->transform().position(),
                  level->tr_mechanicSwitcherPos->position());
        Camera* camera = Camera::main(rt.scene());
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->gameObject().tag, "MainCamera");
        EXPECT_EQ(UIManager::I->activePanel, UIManager::I->pnl.mainMenu);
        EXPECT_NE(PrizeHandler::I->crntOne, nullptr);
    }
    // The flag is static and outlives the Runtime, so it is cleared for whichever test runs next
    // in this process.
    GameManager::canStart = false;
}

TEST(GameContent, AfterAnObstacleTheWomansClipSetsHerRunningAgain) {
    Content content;
    Runtime rt;
    LoadGame(rt, content, 0);
    ASSERT_NE(PlayerController::I, nullptr);
    PlayerController& woman = *PlayerController::I;
    woman.SetAnimState(PlayerController::AnimStates::Obstacle);

    // The test sets no further state after Obstacle, so the change must come from stepping frames.
    // After 30 frames, 0.5 s, she is still in Obstacle; six more make 0.6 s, just past the 0.55 s
    // point where Run is expected. A change to the clip's timing has to keep the switch between
    // those two moments.
    for (int i = 0; i < 30; ++i) rt.Frame(1.0f / 60);  // 0.5 s
    EXPECT_EQ(woman.AnimState(), PlayerController::AnimStates::Obstacle);
    for (int i = 0; i < 6; ++i) rt.Frame(1.0f / 60);
    EXPECT_EQ(woman.AnimState(), PlayerController::AnimStates::Run) << "0.55 s into the clip";
    GameManager::canStart = false;
}
