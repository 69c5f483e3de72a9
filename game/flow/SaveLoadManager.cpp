#include "SaveLoadManager.h"

namespace bloom {

int SaveLoadManager::GetLevel() { return 0; }

void SaveLoadManager::IncreaseLevel() {}

int SaveLoadManager::GetCoin() { return 0; }

void SaveLoadManager::AddCoin(int /*add*/) {}

bool SaveLoadManager::HasVibration() { return true; }

void SaveLoadManager::SetVibrationStatus(bool /*isEnabled*/) {}

void SaveLoadManager::ChangeVibrationStatus() {}

bool SaveLoadManager::HasPrizeTaken(int /*id*/) { return false; }

void SaveLoadManager::SetPrizeTaken(int /*id*/) {}

}  // namespace bloom
