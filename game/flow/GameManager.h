// The level's life: one start per created level, the hand-over from the
// walking half to the runner, success, failure and the reload of the scene.
// Its two flags belong to the program and survive the reload.
#pragma once
#include <string_view>

#include "Singleton.h"

namespace bloom {

class MechanicsSwitcher;

class GameManager : public Singleton<GameManager> {
public:
    // A created level waits for the player's start.
    static inline bool canStart = false;
    // The player has control (from the camera's hand-off until the level ends).
    static inline bool isRunning = false;

    // Starts the waiting level: in-game view, the woman's and the camera's intro,
    // the gameplay-started and level-started reports. Ignored unless a level waits.
    static void OnStartGame();
    // Hands over from the walking half to the runner half at this switch.
    static void SwitchMechanics(MechanicsSwitcher& ms);
    // Gives the player control: touches handled, isRunning true.
    static void StartRunner();
    // Ends the level as won: flags cleared, success view.
    static void OnLevelCompleted();
    // Ends the level as lost: flags cleared, fail view.
    static void OnLevelFailed();
    // Reports the outcome, counts a won level and reloads the scene "Game" at the end of the frame.
    static void ReloadScene(bool isSuccess);

    std::string_view TypeName() const override { return "GameManager"; }
};

}  // namespace bloom
