// The one place that reads and writes the player's saved progress: completed
// levels, coins, the haptics and sound settings and the prize taken flags. Every value is
// an integer of the platform store, read and written at once, never cached.
#pragma once
#include <string_view>

namespace bloom {

class SaveLoadManager {
public:
    static constexpr std::string_view KEY_LEVEL = "levels";        // completed levels, default 0
    static constexpr std::string_view KEY_COIN = "coins";          // coin total, default 0
    static constexpr std::string_view KEY_VIBRATION = "vibrator";  // 1 on (default), anything else off
    static constexpr std::string_view KEY_SOUND = "sound";         // 1 on (default), anything else off
    // Followed by the prize number in decimal; 1 means taken. Saved files rely on this spelling.
    static constexpr std::string_view KEY_PRIZES = "priozes_";

    // Number of completed levels (the level shown to the player is this + 1).
    static int GetLevel();
    // Counts one more completed level (wrapping like AddCoin at the end of the int range).
    static void IncreaseLevel();
    static int GetCoin();
    // Adds `add` (any integer, negative too) to the coin total; a total past the
    // int range wraps around (two's complement) instead of being undefined.
    static void AddCoin(int add);
    // Whether haptics are on; true on a fresh install.
    static bool HasVibration();
    // Saves the setting, switches the haptics output to match, then redraws the interface's haptics icons.
    static void SetVibrationStatus(bool isEnabled);
    // Flips the saved haptics setting (the interface's toggle).
    static void ChangeVibrationStatus();
    // Whether sound is on; true on a fresh install.
    static bool HasSound();
    // Saves the setting, switches the sound device to match, then redraws the interface's sound icons.
    static void SetSoundStatus(bool isEnabled);
    // Flips the saved sound setting (the interface's toggle).
    static void ChangeSoundStatus();
    // Whether prize `id` is marked taken.
    static bool HasPrizeTaken(int id);
    // Marks prize `id` taken, for good.
    static void SetPrizeTaken(int id);

    // a + b wrapped to 32 bits (two's complement), never undefined.
    static int WrappingAdd(int a, int b);
};

}  // namespace bloom
