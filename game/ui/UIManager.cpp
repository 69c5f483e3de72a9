#include "UIManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Observe.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Configs.h"
#include "game/flow/DelayedAction.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/SoundPlayer.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/PrizeCanvas.h"
#include "game/levelend/PrizeHandler.h"
#include "game/stack/StackController.h"
#include "game/toolkit/ColorExtentions.h"

namespace bloom {

namespace {

constexpr float F = Configs::UI::FadeOutTime;
constexpr float kResultCount = 0.9f;  // seconds the result counts up, once the panel is in

// "x7 · 1340$": the multiplier reached and the earning, in the tower's own spelling of money.
std::string ResultText(float multiplier, float money) {
    char text[64];
    std::snprintf(text, sizeof text, "x%ld \u00b7 %ld$", std::lround(double(multiplier)), std::lround(double(money)));
    return text;
}

// Shows or hides the object of an interface element; none does nothing.
void SetShown(const Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// The percentage as the label shows it: rounded half away from zero, at least two digits (5 is "05").
std::string PercentText(float fill) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02ld", std::lround(double(fill) * 100.0));
    return std::string("%") + digits;
}

// The pulse of a completed prize: each scale step starts when the one before ends.
struct PulseStep {
    float scale;
    float duration;
};
constexpr std::array<PulseStep, 4> kPrizePulse{{{1.1f, 0.2f}, {0.95f, 0.1f}, {1.05f, 0.1f}, {1.0f, 0.3f}}};

void Pulse(Transform& t, size_t step) {
    if (step >= kPrizePulse.size()) return;
    Transform* target = &t;
    Tw::Scale(t, kPrizePulse[step].scale, kPrizePulse[step].duration).OnComplete([target, step] {
        Pulse(*target, step + 1);
    });
}

}  // namespace

void UIManager::Start() {
    UpdateTexts();
    UpdateHapticStatus();
    UpdateSoundStatus();
}

void UIManager::Update() {
    const Input* input = scene().Service<Input>();
    if (!input || !(input->GetKeyDown(Key::Escape) || input->GetKeyDown('P'))) return;
    if (paused_)
        Resume();
    else
        Pause();
}

void UIManager::Pause() {
    if (paused_ || !pnl.pause || !pnl.gameIn || activePanel != pnl.gameIn) return;
    paused_ = true;
    Time::Now().timeScale = 0;
    if (AudioDevice* audio = Platform::Audio()) audio->SetPaused(true);
    // Game time stands still, so the overlay shows at once rather than fading.
    pnl.pause->SetAlpha(1);
    pnl.pause->interactable = true;
    pnl.pause->blocksRaycasts = true;
    Observe::Emit("panel", "", pnl.pause->gameObject().name, "");
}

void UIManager::Resume() {
    if (!paused_) return;
    paused_ = false;
    SoundPlayer::Play(GameSounds::kTap);
    if (pnl.pause) {
        pnl.pause->SetAlpha(0);
        pnl.pause->interactable = false;
        pnl.pause->blocksRaycasts = false;
    }
    Time::Now().timeScale = 1;
    if (AudioDevice* audio = Platform::Audio()) audio->SetPaused(false);
    if (activePanel) Observe::Emit("panel", "", activePanel->gameObject().name, "");
}

void UIManager::OnDestroy() {
    if (paused_) {
        Time::Now().timeScale = 1;
        if (AudioDevice* audio = Platform::Audio()) audio->SetPaused(false);
    }
    Singleton<UIManager>::OnDestroy();
}

void UIManager::Quit() {
    if (!paused_) return;
    if (Runtime* runtime = scene().Service<Runtime>()) runtime->RequestQuit();
}

void UIManager::Initialize(bool isButtonDerived) {
    SetShown(btn.play, isButtonDerived);
    SetShown(img.taptoStart, !isButtonDerived);
    if (pnl.mainMenu) FadeInAndOutPanels(*pnl.mainMenu);
}

void UIManager::StartGame() {
    SoundPlayer::Play(GameSounds::kTap);
    GameManager::OnStartGame();
}

void UIManager::OnGameStarted() {
    if (pnl.gameIn) FadeInAndOutPanels(*pnl.gameIn);
}

void UIManager::OnFail() {
    if (pnl.fail) FadeInAndOutPanels(*pnl.fail);
}

void UIManager::OnSuccess(bool hasPrize) {
    ShowResult();
    // A call coming back from the prize presenter finds it still showering and does not start it again.
    if (psConfetti && !psConfetti->isEmitting()) psConfetti->Play();
    // Without a presenter in the scene the prize cannot come back here, so the
    // plain success view is shown rather than leaving the player without a way on.
    if (hasPrize && PrizeHandler::I) {
        SetShown(btn.nextLevel, false);
        PrizeHandler::I->ShowPrizeProcess();
        return;
    }
    SetShown(btn.nextLevel, true);
    if (pnl.success) FadeInAndOutPanels(*pnl.success);
}

void UIManager::OnPrizeShow(float percentage, PrizeCanvas& prizeCanvas) {
    SetShown(btn.nextLevel, false);
    SetShown(btn.getPrize, false);
    if (pnl.success) FadeInAndOutPanels(*pnl.success);
    PrizeCanvas* view = &prizeCanvas;
    // The fill starts once the panel switch (out, then in) is over.
    DelayedAction(
        [this, percentage, view] {
            AnimatePrize(percentage, *view).OnComplete([this, percentage, view] { OnPrizeFilled(percentage, *view); });
        },
        2 * F)
        .Execute(*this);
}

void UIManager::OnPrizeFilled(float percentage, PrizeCanvas& prizeCanvas) {
    if (percentage < 1) {
        SetShown(btn.nextLevel, true);
        return;
    }
    SetShown(btn.getPrize, true);
    SetShown(prizeCanvas.img_sunShine, true);
    if (prizeCanvas.img_prizeBg) prizeCanvas.img_prizeBg->SetEnabled(false);
    if (prizeCanvas.img_prizeVisible) Pulse(prizeCanvas.img_prizeVisible->transform(), 0);
    // The player gets a moment with the won prize before being offered the next level.
    DelayedAction([this] { SetShown(btn.nextLevel, true); }, 3).Execute(*this);
}

void UIManager::ReloadScene(bool isSuccess) {
    SoundPlayer::Play(GameSounds::kTap);
    GameManager::ReloadScene(isSuccess);
}

void UIManager::ShowJoystickHighlights(int area) {
    for (size_t i = 0; i < img.joystickHighlights.size(); ++i)
        SetShown(img.joystickHighlights[i], area >= 0 && i == size_t(area));
}

void UIManager::UpdateTexts() {
    const std::string title = "LEVEL " + std::to_string(SaveLoadManager::GetLevel() + 1);
    for (Text* label : {txt.level, txt.menuLevel})
        if (label) label->SetText(title);
}

void UIManager::UpdateHapticStatus() {
    const bool on = SaveLoadManager::HasVibration();
    const float alpha = on ? 1.0f : 0.1f;
    for (Image* icon : img.vibrations)
        if (icon) {
            ColorExtentions::SetAlpha(*icon, alpha);
            ShowOnOff(icon->sprite, on);
        }
}

void UIManager::ShowOnOff(std::string& sprite, bool on) {
    // Only a picture named for its state changes: "…_on" and "…_off".
    std::string_view base = sprite;
    if (base.ends_with("_on"))
        base.remove_suffix(3);
    else if (base.ends_with("_off"))
        base.remove_suffix(4);
    else
        return;
    sprite = std::string(base) + (on ? "_on" : "_off");
}

void UIManager::ChangeHapticStatus() {
    SoundPlayer::Play(GameSounds::kTap);
    SaveLoadManager::ChangeVibrationStatus();
}

void UIManager::UpdateSoundStatus() {
    const bool on = SaveLoadManager::HasSound();
    const float alpha = on ? 1.0f : 0.1f;
    for (Image* icon : img.sounds)
        if (icon) {
            ColorExtentions::SetAlpha(*icon, alpha);
            ShowOnOff(icon->sprite, on);
        }
}

void UIManager::ChangeSoundStatus() {
    // The tap is heard when sound comes on and not when it goes off.
    SaveLoadManager::ChangeSoundStatus();
    SoundPlayer::Play(GameSounds::kTap);
}

void UIManager::ShowResult() {
    if (!txt.result) return;
    const float multiplier = LevelEnd::I ? LevelEnd::I->lastUsedMultiplier : 0;
    const float money = StackController::I ? StackController::I->moneyReached : 0;
    Text* label = txt.result;
    label->SetText(ResultText(0, 0));
    auto count = [label, multiplier, money](float k) {
        // The money counts in the tower's steps of 20$.
        label->SetText(ResultText(std::floor(multiplier * k + 1e-4f), std::floor(money * k / 20 + 1e-4f) * 20));
    };
    Tw::To(
        label->gameObject(), [] { return 0.0f; }, count, 1.0f, kResultCount)
        .SetDelay(2 * F)
        .SetEase(Ease::OutCubic);
}

Tween UIManager::AnimatePrize(float percentage, PrizeCanvas& prizeCanvas) {
    PrizeCanvas* view = &prizeCanvas;
    auto fill = [view](float f) {
        if (view->txt_percentage) view->txt_percentage->SetText(PercentText(f));
        if (view->img_prizeVisible) view->img_prizeVisible->SetFillAmount(f);
    };
    return Tw::To(
               prizeCanvas.gameObject(), [] { return 0.0f; }, fill, percentage, 2 * percentage)
        .SetEase(Ease::Linear);
}

void UIManager::FadeInAndOutPanels(CanvasGroup& _in) {
    CanvasGroup* previous = activePanel;
    activePanel = &_in;
    Observe::Emit("panel", "", _in.gameObject().name, "");
    CanvasGroup* in = &_in;
    // The new panel takes touches only once it is fully shown.
    auto fadeIn = [in] {
        FadeGroup(*in, 1, F).OnComplete([in] {
            in->interactable = true;
            in->blocksRaycasts = true;
        });
    };
    if (!previous) {
        fadeIn();
        return;
    }
    previous->interactable = false;
    previous->blocksRaycasts = false;
    FadeGroup(*previous, 0, F).OnComplete(fadeIn);
}

void UIManager::Panels::Fields(FieldVisitor& v) {
    v.Ref("mainMenu", mainMenu);
    v.Ref("gameIn", gameIn);
    v.Ref("success", success);
    v.Ref("fail", fail);
    v.Ref("pause", pause);
}

void UIManager::Images::Fields(FieldVisitor& v) {
    v.Ref("taptoStart", taptoStart);
    v.Refs("joystickHighlights", joystickHighlights);
    v.Refs("vibrations", vibrations);
    v.Refs("sounds", sounds);
}

void UIManager::Buttons::Fields(FieldVisitor& v) {
    v.Ref("play", play);
    v.Ref("nextLevel", nextLevel);
    v.Ref("getPrize", getPrize);
}

void UIManager::Texts::Fields(FieldVisitor& v) {
    v.Ref("level", level);
    v.Ref("menuLevel", menuLevel);
    v.Ref("result", result);
}

void UIManager::Fields(FieldVisitor& v) {
    v.Record("pnl", pnl);
    v.Record("img", img);
    v.Record("btn", btn);
    v.Record("txt", txt);
    v.Ref("psConfetti", psConfetti);
}

}  // namespace bloom
