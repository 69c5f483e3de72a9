/*
 * Makes the prize view once and, after a won level, fills it for the current prize. Start must
 * have run before ShowPrizeProcess, since crntOne is set only there. Whenever the view, the list
 * or a current prize is absent, control goes to the plain success panel instead.
 */
#include "PrizeHandler.h"

#include "PrizeCanvas.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/UIManager.h"

namespace bloom {

void PrizeHandler::Start() {
    UIManager* ui = UIManager::I;
    if (!prizeRule || !prefab || !ui || !ui->pnl.success) return;
    GameObject& view = scene().Instantiate(*prefab, &ui->pnl.success->transform());
    crntOne = view.GetComponent<PrizeCanvas>();
    if (crntOne) ui->btn.getPrize = crntOne->btnReceivePrize;
}

void PrizeHandler::ShowPrizeProcess() {
    PrizeRule::Prize* prize = crntOne && prizeRule ? prizeRule->GetCurrentRule() : nullptr;
    if (!prize) {
        if (UIManager::I) UIManager::I->OnSuccess(false);
        return;
    }
    AnimatePrize(*prize);
}

void PrizeHandler::AnimatePrize(PrizeRule::Prize& prize) {
    if (crntOne->img_prizeBg) crntOne->img_prizeBg->sprite = prize.sprite;
    if (Image* fill = crntOne->img_prizeVisible) {
        fill->sprite = prize.sprite;
        // The fill starts empty; the share to reach goes to the interface separately, as
        // prize.percentage, once picture and group are ready.
        fill->SetFillAmount(0);
    }
    if (CanvasGroup* group = crntOne->canvasGroup) {
        group->SetAlpha(1);
        group->interactable = true;
    }
    if (UIManager::I) UIManager::I->OnPrizeShow(prize.percentage, *crntOne);
}

void PrizeHandler::Fields(FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Ref("prizeRule", prizeRule);
}

}  // namespace bloom
