#include "GameManager.h"

namespace bloom {

void GameManager::OnStartGame() {}

void GameManager::SwitchMechanics(MechanicsSwitcher& /*ms*/) {}

void GameManager::StartRunner() {}

void GameManager::OnLevelCompleted() {}

void GameManager::OnLevelFailed() {}

void GameManager::ReloadScene(bool /*isSuccess*/) {}

}  // namespace bloom
