#include "GameManager.h"

#include "DelayedAction.h"
#include "GameSounds.h"
#include "MechanicsSwitcher.h"
#include "SaveLoadManager.h"
#include "SoundPlayer.h"
#include "engine/Runtime.h"
#include "engine/core/Observe.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "game/player/CameraController.h"
#include "game/player/CameraFraming.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/StackController.h"
#include "game/ui/UIManager.h"

namespace bloom {

namespace {

constexpr float kHandOverWalk = 3.0f;  // the woman's walk to the hand-over point, after her 0.5 s turn
constexpr float kHandOverWait = 1.4f;  // her pause there before the bouquets fly
constexpr int kHandOverCheer = 1;      // her second cheer, "Cheer"

// The woman stands at the hand-over point: the hand's stack goes to the runner
// start, her bouquets fly onto it, and she cheers.
void HandOver(MechanicsSwitcher& ms) {
    if (StackController::I && ms.startPos) StackController::I->Init(*ms.startPos);
    if (PlayerController* player = PlayerController::I) {
        if (ms.camStartPos) player->SendFlowersToStack(*ms.camStartPos);
        player->OnGoodAreaEntered(kHandOverCheer);
    }
}

}  // namespace

void GameManager::OnStartGame() {
    if (isRunning || !canStart) return;
    canStart = false;
    ReportPhase("Intro");
    if (UIManager::I) UIManager::I->OnGameStarted();
    if (PlayerController::I) PlayerController::I->OnGameStarted();
    if (CameraController::I) CameraController::I->OnGameStart();
    if (Analytics* analytics = Platform::Analytics()) {
        analytics->GameplayStarted();
        analytics->LevelStarted(SaveLoadManager::GetLevel() + 1);
    }
}

void GameManager::SwitchMechanics(MechanicsSwitcher& ms) {
    ReportPhase("HandingOver");
    if (TouchHandler::I) TouchHandler::I->canPlay = false;
    // The view takes in her walk, the throws and the stack filling, instead of the road she leaves.
    if (CameraFraming::I) CameraFraming::I->FrameHandOver(ms.transform());
    PlayerController* player = PlayerController::I;
    if (!player) return;
    player->isActive = false;
    if (!ms.playerEndPos) return;
    MechanicsSwitcher* switcher = &ms;
    player->MoveTo(*ms.playerEndPos, kHandOverWalk,
                   [switcher] {
                       if (PlayerController::I)
                           PlayerController::I->SetAnimState(PlayerController::AnimStates::IdleNormal);
                       // Hosted by the game manager, so a reload during the wait drops the hand-over.
                       if (GameManager::I)
                           DelayedAction([switcher] { HandOver(*switcher); }, kHandOverWait).Execute(*GameManager::I);
                   },
                   {});
}

void GameManager::ReportPhase(std::string_view phase) { Observe::Emit("phase", "", phase, ""); }

void GameManager::StartRunner() {
    if (TouchHandler::I) TouchHandler::I->OnGameStarted();
    isRunning = true;
    ReportPhase("Walking");
}

void GameManager::OnLevelCompleted() {
    isRunning = false;
    canStart = false;
    ReportPhase("Success");
    SoundPlayer::Play(GameSounds::kSuccess);
    if (UIManager::I) UIManager::I->OnSuccess(true);
}

void GameManager::OnLevelFailed() {
    isRunning = false;
    canStart = false;
    ReportPhase("Fail");
    if (UIManager::I) UIManager::I->OnFail();
}

void GameManager::ReloadScene(bool isSuccess) {
    Analytics* analytics = Platform::Analytics();
    if (isSuccess) {
        if (analytics) analytics->LevelCompleted();
        SaveLoadManager::IncreaseLevel();
    } else if (analytics) {
        analytics->LevelFailed();
    }
    // Class-wide: the live runtime loads the level scene whether or not a game manager is left in it.
    // Last, as outside a frame the load happens at once and frees the current scene.
    if (Runtime* runtime = Runtime::Current()) runtime->LoadScene(kSceneName);
}

}  // namespace bloom
