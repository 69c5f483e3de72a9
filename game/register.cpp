/*
 * Fills the component registry with one entry per type: Add ties a type to its text name, and each
 * chained Op ties an operation name to a member function. The entries are grouped by area, and
 * none refers to another. Operations differ in their parameters: TouchHandler::OnGameStarted takes
 * nothing, Enable takes a bool and StackController::SetLevelEndSpeed takes a float. Names and
 * member pointers are separate arguments, so the text can stay the same when a C++ method is
 * renamed.
 */
#include "register.h"

#include "engine/data/ComponentRegistry.h"
#include "game/field/BulletPoolObject.h"
#include "game/field/Door.h"
#include "game/field/Flower.h"
#include "game/field/FlowerBloom.h"
#include "game/field/FlowerCircle.h"
#include "game/field/FlowerCollector.h"
#include "game/field/FlowerTrigger.h"
#include "game/field/GateAreaTrigger.h"
#include "game/field/MCollisionHandler.h"
#include "game/field/PoolManager.h"
#include "game/field/WeatherGate.h"
#include "game/flow/AnalyticsHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelHandler.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/Vibrator.h"
#include "game/levelend/EarningBox.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevenEndTrigger.h"
#include "game/levelend/PrizeCanvas.h"
#include "game/levelend/PrizeHandler.h"
#include "game/levelend/PrizeRule.h"
#include "game/player/CameraController.h"
#include "game/player/CameraFraming.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/ConverterMachine.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjectCollector.h"
#include "game/stack/StackObjects.h"
#include "game/ui/AnimCallbacks.h"
#include "game/ui/ArtUtil.h"
#include "game/ui/CanvasFixer.h"
#include "game/ui/Draggable.h"
#include "game/ui/FollowWithDelay.h"
#include "game/ui/MoveRoutine.h"
#include "game/ui/DragHint.h"
#include "game/ui/KeepOnScreen.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/PopLabel.h"
#include "game/ui/RotateAround.h"
#include "game/ui/UIManager.h"

namespace bloom {

// A new component needs its header above and an Add line here, under the same text its TypeName
// returns, as TouchHandler, StackController and ConverterMachine do. A method is offered to event
// lists through an Op line, and it has to be public because its address is taken outside the
// class.
void RegisterGameComponents(ComponentRegistry& r) {
    // Game flow. GameManager's operations are class-wide; controls reach them through UIManager.
    r.Add<GameManager>("GameManager");
    // CreateLevel is the one operation offered here; an Op applies to the type added in the same
    // statement.
    r.Add<LevelHandler>("LevelHandler").Op("CreateLevel", &LevelHandler::CreateLevel);
    // Level and the three types after it are added without operations, so scene data can name them
    // but event lists get nothing to bind.
    r.Add<Level>("Level");
    r.Add<MechanicsSwitcher>("MechanicsSwitcher");
    r.Add<Vibrator>("Vibrator");
    r.Add<SoundPlayer>("SoundPlayer");
    r.Add<AnalyticsHandler>("AnalyticsHandler").Op("OnGameShown", &AnalyticsHandler::OnGameShown);

    // Player, input and camera.
    r.Add<TouchHandler>("TouchHandler")
        .Op("OnGameStarted", &TouchHandler::OnGameStarted)
        .Op("Enable", &TouchHandler::Enable);
    // Operation names belong to their type: OnGameStarted also appears on TouchHandler and
    // UIManager.
    r.Add<PlayerController>("PlayerController")
        .Op("OnGameStarted", &PlayerController::OnGameStarted)
        .Op("StartRunner", &PlayerController::StartRunner)
        .Op("OnCollectFlower", &PlayerController::OnCollectFlower)
        .Op("OnDropFlower", &PlayerController::OnDropFlower)
        .Op("OnObstacleEnter", &PlayerController::OnObstacleEnter)
        .Op("PlayFlowerParticles", &PlayerController::PlayFlowerParticles)
        .Op("OnGoodAreaEntered", &PlayerController::OnGoodAreaEntered);
    // This one is spelled OnGameStart, unlike the OnGameStarted of other types, and a binding has
    // to match it. SetCameraOffsetForEnd is also called directly by StackController::OnLevelEnd.
    r.Add<CameraController>("CameraController")
        .Op("OnGameStart", &CameraController::OnGameStart)
        .Op("SetCameraOffsetForEnd", &CameraController::SetCameraOffsetForEnd);
    r.Add<CameraFraming>("CameraFraming");

    // Flower field and gates.
    r.Add<PoolManager>("PoolManager");
    r.Add<BulletPoolObject>("BulletPoolObject");
    r.Add<Flower>("Flower").Op("Open", &Flower::Open).Op("Close", &Flower::Close).Op("Collect", &Flower::Collect);
    r.Add<FlowerCollector>("FlowerCollector");
    r.Add<FlowerTrigger>("FlowerTrigger");
    r.Add<FlowerCircle>("FlowerCircle");
    r.Add<FlowerBloom>("FlowerBloom");
    // Both member pointers come from Gate, so WeatherGate has to remain derived from it for these
    // two operations to work.
    r.Add<WeatherGate>("WeatherGate")
        .Op("OnChooseCorrect", &Gate::OnChooseCorrect)
        .Op("OnChooseWrong", &Gate::OnChooseWrong);
    r.Add<Door>("Door");
    r.Add<GateAreaTrigger>("GateAreaTrigger");
    r.Add<MCollisionHandler>("MCollisionHandler");

    // Flower stack runner.
    r.Add<StackController>("StackController")
        .Op("StartRun", &StackController::StartRun)
        .Op("SetAnimation", &StackController::SetAnimation)
        .Op("OnLevelEnd", &StackController::OnLevelEnd)
        .Op("OnFinished", &StackController::OnFinished)
        .Op("SetLevelEndSpeed", &StackController::SetLevelEndSpeed);
    // Drop needs a flag; StackController::DropNextObjects passes false when it throws the bouquets
    // after a dropped one.
    r.Add<StackObjects>("StackObjects").Op("OnCollected", &StackObjects::OnCollected).Op("Drop", &StackObjects::Drop);
    r.Add<StackObjectCollector>("StackObjectCollector");
    // No operations are needed: the machine acts from Start and OnTriggerEnter.
    r.Add<ConverterMachine>("ConverterMachine");

    // Level end and rewards.
    r.Add<LevelEnd>("LevelEnd").Op("OnFirstEntered", &LevelEnd::OnFirstEntered);
    // The text is spelled Leven, like the class, and scene data has to use the same spelling.
    r.Add<LevenEndTrigger>("LevenEndTrigger").Op("OnUsed", &LevenEndTrigger::OnUsed);
    r.Add<EarningBox>("EarningBox");
    r.Add<PrizeRule>("PrizeRule");
    r.Add<PrizeHandler>("PrizeHandler").Op("ShowPrizeProcess", &PrizeHandler::ShowPrizeProcess);
    r.Add<PrizeCanvas>("PrizeCanvas");

    // Interface and small behaviours.
    r.Add<UIManager>("UIManager")
        .Op("Initialize", &UIManager::Initialize)
        .Op("StartGame", &UIManager::StartGame)
        .Op("OnGameStarted", &UIManager::OnGameStarted)
        .Op("OnFail", &UIManager::OnFail)
        .Op("OnSuccess", &UIManager::OnSuccess)
        .Op("ReloadScene", &UIManager::ReloadScene)
        .Op("ShowJoystickHighlights", &UIManager::ShowJoystickHighlights)
        .Op("UpdateTexts", &UIManager::UpdateTexts)
        .Op("UpdateHapticStatus", &UIManager::UpdateHapticStatus)
        .Op("ChangeHapticStatus", &UIManager::ChangeHapticStatus)
        .Op("ChangeSoundStatus", &UIManager::ChangeSoundStatus)
        .Op("Pause", &UIManager::Pause)
        .Op("Resume", &UIManager::Resume)
        .Op("Quit", &UIManager::Quit);
    // From here to RotateAround the types carry no operations.
    r.Add<CanvasFixer>("CanvasFixer");
    r.Add<FollowWithDelay>("FollowWithDelay");
    r.Add<MoveRoutine>("MoveRoutine");
    r.Add<PopLabel>("PopLabel");
    r.Add<DragHint>("DragHint");
    r.Add<KeepOnScreen>("KeepOnScreen");
    r.Add<LevelProgress>("LevelProgress");
    r.Add<RotateAround>("RotateAround");
    r.Add<AnimCallbacks>("AnimCallbacks")
        .Op("SetAnimation", &AnimCallbacks::SetAnimation)
        .Op("ExecuteTrigger", &AnimCallbacks::ExecuteTrigger);
    r.Add<Draggable>("Draggable");
    r.Add<ArtUtil>("ArtUtil");
}

}  // namespace bloom
