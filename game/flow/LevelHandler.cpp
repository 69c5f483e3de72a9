#include "LevelHandler.h"

#include "GameManager.h"
#include "Level.h"
#include "SaveLoadManager.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/player/TouchHandler.h"

namespace bloom {

void LevelHandler::Start() {
    CreateLevel();
    if (TouchHandler* touch = TouchHandler::I)
        touch->Initialize(touch->useJoystick ? TouchHandler::TouchTypes::Joystick : TouchHandler::TouchTypes::Core,
                          false, true);
}

void LevelHandler::CreateLevel() {
    const Prefab* chosen = testLevel;
    if (!chosen && !allLevels.empty()) {
        const int count = static_cast<int>(allLevels.size());
        // A damaged save may hold a negative count: still pick a level in range.
        const int index = (SaveLoadManager::GetLevel() % count + count) % count;
        chosen = allLevels[static_cast<size_t>(index)];
    }
    if (!chosen) return;
    // Document prefabs place their root by its own position under the parent.
    GameObject& made = scene().Instantiate(*chosen, pool);
    crntLevel = made.GetComponent<Level>();
    GameManager::canStart = true;
    GameManager::ReportPhase("Ready");
}

void LevelHandler::Fields(FieldVisitor& v) {
    v.Field("testLevel", testLevel);
    v.Ref("pool", pool);
    v.FieldOnUse("allLevels", allLevels);
}

}  // namespace bloom
