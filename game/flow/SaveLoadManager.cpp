/*
 * Keeps progress and settings as integers in the platform store through one Read and one Write
 * helper. Changing a setting runs in a fixed order: write the value, read it back to switch the
 * device, then refresh the interface. Without a store, reads give the defaults and writes are
 * dropped.
 */
#include "SaveLoadManager.h"

#include <climits>
#include <string>

#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/ui/UIManager.h"

namespace bloom {

namespace {

int Read(std::string_view key, int defaultValue) {
    const KeyValueStore* store = Platform::Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void Write(std::string_view key, int value) {
    if (KeyValueStore* store = Platform::Store()) store->SetInt(key, value);
}

// The number follows the prefix directly, so prize 3 is kept under "priozes_3".
std::string PrizeKey(int id) { return std::string(SaveLoadManager::KEY_PRIZES) + std::to_string(id); }

}  // namespace

int SaveLoadManager::GetLevel() {
    const int level = Read(KEY_LEVEL, 0);
    // Both ends are accepted; anything outside is reported to the store before 0 is returned.
    if (level >= 0 && level <= kMaxLevel) return level;
    if (KeyValueStore* store = Platform::Store())
        store->SetAside("the value of \"" + std::string(KEY_LEVEL) + "\" is " + std::to_string(level) +
                        ", expected a count of completed levels from 0 to " + std::to_string(kMaxLevel));
    return 0;
}

void SaveLoadManager::IncreaseLevel() {
    // Goes through GetLevel, so a damaged count restarts from 0 and 1 is written.
    const int level = GetLevel();
    Write(KEY_LEVEL, level < kMaxLevel ? level + 1 : kMaxLevel);
}

int SaveLoadManager::GetCoin() { return Read(KEY_COIN, 0); }

void SaveLoadManager::AddCoin(int add) {
    // Summed in 64 bits because the int sum could overflow: 2147483647 plus 10 is held exactly,
    // then clamped back to 2147483647.
    const long long total = (long long)add + GetCoin();
    Write(KEY_COIN, int(total < INT_MIN ? INT_MIN : total > INT_MAX ? INT_MAX : total));
}

bool SaveLoadManager::HasVibration() { return Read(KEY_VIBRATION, 1) == 1; }

void SaveLoadManager::SetVibrationStatus(bool isEnabled) {
    Write(KEY_VIBRATION, isEnabled ? 1 : 0);
    // The output follows what was kept, so icons and pulses agree even if the write failed.
    if (Haptics* haptics = Platform::Haptics()) haptics->SetEnabled(HasVibration());
    if (UIManager::I) UIManager::I->UpdateHapticStatus();
}

// Any stored value but 1 reads as off, so the toggle then writes 1.
void SaveLoadManager::ChangeVibrationStatus() { SetVibrationStatus(!HasVibration()); }

bool SaveLoadManager::HasSound() { return Read(KEY_SOUND, 1) == 1; }

void SaveLoadManager::SetSoundStatus(bool isEnabled) {
    Write(KEY_SOUND, isEnabled ? 1 : 0);
    // Must come after the write, since HasSound reads the store again.
    if (AudioDevice* audio = Platform::Audio()) audio->SetEnabled(HasSound());
    if (UIManager::I) UIManager::I->UpdateSoundStatus();
}

void SaveLoadManager::ChangeSoundStatus() { SetSoundStatus(!HasSound()); }

bool SaveLoadManager::HasPrizeTaken(int id) { return Read(PrizeKey(id), 0) == 1; }

void SaveLoadManager::SetPrizeTaken(int id) { Write(PrizeKey(id), 1); }

}  // namespace bloom
