#include "UIManager.h"

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/levelend/PrizeCanvas.h"

namespace bloom {

void UIManager::Start() {}

void UIManager::Initialize(bool /*isButtonDerived*/) {}

void UIManager::StartGame() { GameManager::OnStartGame(); }

void UIManager::OnGameStarted() {}

void UIManager::OnFail() {}

void UIManager::OnSuccess(bool /*hasPrize*/) {}

void UIManager::OnPrizeShow(float /*percentage*/, PrizeCanvas& /*prizeCanvas*/) {}

void UIManager::ReloadScene(bool isSuccess) { GameManager::ReloadScene(isSuccess); }

void UIManager::ShowJoystickHighlights(int /*area*/) {}

void UIManager::UpdateTexts() {}

void UIManager::UpdateHapticStatus() {}

void UIManager::ChangeHapticStatus() { SaveLoadManager::ChangeVibrationStatus(); }

Tween UIManager::AnimatePrize(float /*percentage*/, PrizeCanvas& /*prizeCanvas*/) { return {}; }

void UIManager::FadeInAndOutPanels(CanvasGroup& /*_in*/) {}

void UIManager::Panels::Fields(FieldVisitor& v) {
    v.Ref("mainMenu", mainMenu);
    v.Ref("gameIn", gameIn);
    v.Ref("success", success);
    v.Ref("fail", fail);
}

void UIManager::Images::Fields(FieldVisitor& v) {
    v.Ref("taptoStart", taptoStart);
    v.Refs("joystickHighlights", joystickHighlights);
    v.Refs("vibrations", vibrations);
}

void UIManager::Buttons::Fields(FieldVisitor& v) {
    v.Ref("play", play);
    v.Ref("nextLevel", nextLevel);
    v.Ref("getPrize", getPrize);
}

void UIManager::Texts::Fields(FieldVisitor& v) { v.Ref("level", level); }

void UIManager::Fields(FieldVisitor& v) {
    v.Record("pnl", pnl);
    v.Record("img", img);
    v.Record("btn", btn);
    v.Record("txt", txt);
}

}  // namespace bloom
