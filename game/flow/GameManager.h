// The level's life: one start per created level, the hand-over from the
// walking half to the runner, success, failure and the reload of the scene.
// Its two flags belong to the program and survive the reload.
//
// Phases of a level, reported as Observe ("phase", "", <name>, "") where they begin:
//   Ready       a level was created and waits for the start (LevelHandler::CreateLevel)
//   Intro       the start was taken; the woman and the camera glide in (OnStartGame)
//   Walking     the player steers the woman (StartRunner)
//   HandingOver the woman reached the switch; bouquets go to the hand (SwitchMechanics)
//   Running     the hand runs with its stack (the camera's runner hand-off reports it)
//   Finishing   the hand reached the end and plays the end sequence (the hand reports it)
//   Success     the level was won (OnLevelCompleted)
//   Fail        the level was lost (OnLevelFailed)
#pragma once
#include <string_view>

#include "Singleton.h"

namespace bloom {

class MechanicsSwitcher;

class GameManager : public Singleton<GameManager> {
public:
    // The level scene, reloaded after every level.
    static constexpr const char* kSceneName = "Game";

    // A created level waits for the player's start.
    static inline bool canStart = false;
    // The player has control (from the camera's hand-off until the level ends).
    static inline bool isRunning = false;

    // Starts the waiting level: in-game view, the woman's and the camera's intro,
    // the gameplay-started and level-started reports. Ignored unless a level waits.
    static void OnStartGame();
    // Hands over from the walking half to the runner half at this switch: touches off, the woman
    // walks to ms.playerEndPos (0.5 s turn + 3 s), idles, and 1.4 s later the hand's stack goes to
    // ms.startPos, her bouquets fly to it and she cheers. The wait is hosted by GameManager::I.
    static void SwitchMechanics(MechanicsSwitcher& ms);
    // Gives the player control: touches handled, isRunning true.
    static void StartRunner();
    // Ends the level as won: flags cleared, success view.
    static void OnLevelCompleted();
    // Ends the level as lost: flags cleared, fail view.
    static void OnLevelFailed();
    // Reports the outcome (completed before the count is raised), counts a won level and reloads
    // the scene "Game" at the end of the frame (at once outside a frame), also when no game manager
    // is alive.
    static void ReloadScene(bool isSuccess);
    // Reports that the level entered the named phase (one of the names above).
    static void ReportPhase(std::string_view phase);

    std::string_view TypeName() const override { return "GameManager"; }
};

}  // namespace bloom
