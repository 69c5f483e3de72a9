// The one place that reads and writes the player's saved progress: completed
// levels, coins, the haptics and sound settings and the prize taken flags. Every value is
// an integer of the platform store, read and written at once, never cached.
// A saved value the game could never have written (a negative level count)
// is a damaged save: the store sets its values aside and play goes on from
// the defaults, on every host alike.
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

    // The most completed levels the count goes to: far beyond any player, and
    // low enough that the level shown (one more) and prize arithmetic stay in range.
    static constexpr int kMaxLevel = 1'000'000'000;

    // Number of completed levels, 0 to kMaxLevel (the level shown to the player
    // is this + 1). A saved count outside that range sets the save aside: 0.
    static int GetLevel();
    // Counts one more completed level; the count stays at kMaxLevel once there.
    static void IncreaseLevel();
    static int GetCoin();
    // Adds `add` (any integer, negative too) to the coin total; a total past
    // the int range stays at its end instead of wrapping to the other sign.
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
};

}  // namespace bloom
