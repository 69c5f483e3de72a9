#include "FlowFixture.h"
#include "engine/data/DataError.h"
#include "engine/data/Document.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/ContentFiles.h"
#include "game/flow/Level.h"
#include "game/flow/LevelHandler.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/register.h"
#include "game/stack/StackController.h"

using namespace bloom;
using namespace bloom::test;

namespace {

// The level scene's flow objects as a designer writes them: the level list
// names templates under levels/, the hand names the scene's one switch.
const char* kScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"id": "pool", "name": "LevelPool", "position": [0, 0, 100]},
  {"name": "LevelHandler", "components": [{"type": "LevelHandler", "pool": "#pool",
    "allLevels": ["levels/level1.json", "levels/level2.json"]}]},
  {"id": "switch", "name": "Switch", "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [8, 4, 1]},
    {"type": "MechanicsSwitcher", "startPos": "#start", "playerEndPos": "#end", "camStartPos": "#cam"}],
   "children": [{"id": "start", "name": "StackStart", "position": [0, 0, 30]},
                {"id": "end", "name": "PlayerEnd", "position": [0, 0, 4]},
                {"id": "cam", "name": "CamStart", "position": [0, 6, 20]}]},
  {"name": "Hand", "components": [{"type": "StackController", "mechanicsSwitcher": "#switch"}]}
]})";

std::string LevelDoc(const std::string& name, float z, float switchZ) {
    return R"({"objects": [{"name": ")" + name + R"(", "position": [1, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "Level", "tr_mechanicSwitcherPos": "#sw"}],
      "children": [{"id": "sw", "name": "SwitchPos", "position": [0, 0, )" +
           std::to_string(switchZ) + "]}]}]}";
}

ComponentRegistry AllComponents() {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    RegisterGameComponents(r);
    return r;
}

}  // namespace

TEST_F(FlowTest, LevelSceneLoadsFromDataAndTheLevelPlacesTheSwitch) {
    ComponentRegistry registry = AllComponents();
    MemoryContentFiles files;
    files.Set("scenes/Game.json", kScene);
    files.Set("levels/level1.json", LevelDoc("Level1", 5, 40));
    files.Set("levels/level2.json", LevelDoc("Level2", 7, 60));
    PrefabLibrary library(files, registry);
    rt.SetSceneLoader(MakeSceneLoader(library));
    rt.store().SetInt("levels", 3);

    rt.LoadScene("Game");
    rt.Frame(1.0f / 60);
    ASSERT_NE(LevelHandler::I, nullptr);
    EXPECT_EQ(LevelHandler::I->allLevels.size(), 2u);
    Level* level = LevelHandler::I->GetLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name, "Level2");
    // The template's own position counts from the pool.
    EXPECT_EQ(level->transform().parent(), LevelHandler::I->pool);
    EXPECT_EQ(level->transform().position(), Vec3(1, 0, 107));
    EXPECT_EQ(StackController::I->mechanicsSwitcher->transform().position(), Vec3(1, 0, 167));
    EXPECT_TRUE(GameManager::canStart);
}

// A scene lists many levels and plays one: only that one is read, so a broken
// template elsewhere in the list costs nothing until it is played, and then
// its fault is named; a listed file that is not there refuses the scene.
TEST_F(FlowTest, OnlyThePlayedLevelIsReadAndABrokenOneIsNamedWhenPlayed) {
    ComponentRegistry registry = AllComponents();
    MemoryContentFiles files;
    files.Set("scenes/Game.json", kScene);
    files.Set("levels/level1.json", R"({"objects": [{"name": "Level1", "components": [{"type": "Level", "speed": 2}]}]})");
    files.Set("levels/level2.json", LevelDoc("Level2", 7, 60));
    PrefabLibrary library(files, registry);
    rt.SetSceneLoader(MakeSceneLoader(library));

    rt.store().SetInt("levels", 1);
    rt.LoadScene("Game");
    rt.Frame(1.0f / 60);
    ASSERT_NE(LevelHandler::I, nullptr);
    ASSERT_NE(LevelHandler::I->GetLevel(), nullptr);
    EXPECT_EQ(LevelHandler::I->GetLevel()->gameObject().name, "Level2");
    const Prefab* broken = LevelHandler::I->allLevels[0];
    EXPECT_EQ(broken->name(), "levels/level1.json");

    // Playing it reads it, and refuses it before anything of it is built.
    rt.store().SetInt("levels", 0);
    rt.LoadScene("Game");
    try {
        rt.Frame(1.0f / 60);
        ADD_FAILURE() << "the broken level was built";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), R"(content/levels/level1.json: Level1: Level field "speed": unknown field)");
    }
    EXPECT_EQ(rt.scene().Find("Level1"), nullptr);
    // Asked again, it is read again and refused again.
    EXPECT_THROW(library.Get("levels/level1.json"), DataError);

    files.Set("scenes/Other.json", R"({"objects": [{"name": "LevelHandler", "components": [{"type": "LevelHandler",
      "allLevels": ["levels/level2.json", "levels/gone.json"]}]}]})");
    try {
        ReadDocument(library, "scenes/Other.json");
        ADD_FAILURE() << "a scene listing a missing level was read";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), R"(content/scenes/Other.json: LevelHandler: LevelHandler field "allLevels[1]": )"
                               R"(no content file "content/levels/gone.json")");
    }
}
