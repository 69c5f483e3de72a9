/*
 * Moves the hand and its stack forward, removes dropped bouquets and runs the level end as a chain
 * of timed steps. StartRun sets isActive, which Update needs before it moves anything. OnLevelEnd
 * has to come before OnFinished, because it stores totalCount, from which the length of the money
 * column is worked out. OnFinished flies the hand and then leads to StartMoneyAnim, which raises
 * the column and completes the level. ReserveFor makes the column's pieces ahead; StartMoneyAnim
 * uses them first and creates more if they run out.
 */
#include "StackController.h"

#include <algorithm>

#include "StackObjects.h"
#include "engine/anim/Animator.h"
#include "engine/core/Observe.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tw.h"
#include "game/flow/Configs.h"
#include "game/flow/DelayedAction.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "game/flow/MechanicsSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/levelend/LevelEnd.h"
#include "game/player/CameraController.h"
#include "game/player/CameraFraming.h"
#include "game/player/TouchHandler.h"

namespace bloom {

namespace {

constexpr float kPoseTime = 0.1f;
constexpr float kHandZ = 0.073f;      // Grab and Bottle
constexpr float kHandZPush = -0.79f;  // Push reaches further out
constexpr float kCentreTime = 0.6f;
constexpr float kFlyTime = 1.0f;
constexpr float kHandEndScale = 4.0f;
constexpr float kPayOutDelay = 0.5f;
constexpr float kMoneySpacing = 0.428225f;
constexpr int kMoneyPerBouquet = 17;
constexpr int kMoneyBase = 10;
constexpr float kRiseDelay = 0.5f;
constexpr float kCompleteDelay = 0.7f;

}  // namespace

void StackController::ReserveFor(int bouquets) {
    // A negative count would turn into a huge size_t in reserve.
    bouquets = std::max(bouquets, 0);
    lsStacked.reserve(size_t(bouquets));
    if (!prefabMoney) return;
    // 20 bouquets need 20 * 17 + 10 = 350 pieces. The loop below only tops up, so a later call
    // with a smaller number creates nothing.
    const int pieces = bouquets * kMoneyPerBouquet + kMoneyBase;
    moneyPieces_.reserve(size_t(pieces));
    while (int(moneyPieces_.size()) < pieces) {
        GameObject& piece = scene().Instantiate(*prefabMoney);
        piece.SetActive(false);
        moneyPieces_.push_back(&piece);
    }
    if (Transform* money = LevelEnd::I ? LevelEnd::I->GetMoneyPos() : nullptr)
        money->ReserveChildren(size_t(money->childCount() + pieces + 1));  // the pieces and the hand
}

void StackController::Update() {
    if (!GameManager::isRunning || !isActive || !parentPos) return;
    // Using deltaTime keeps the speed per second the same at different frame rates.
    const float step = Time::Now().deltaTime * Configs::Player::stackSpeed * levelEndSpeed;
    parentPos->SetPosition(parentPos->position() + Vec3::Forward() * step);
}

void StackController::Init(Transform& t) {
    if (parentPos) parentPos->SetPosition(t.position());
}

void StackController::StartRun() {
    isActive = true;
    if (handObj) handObj->SetActive(true);
    if (rigObjs) rigObjs->SetActive(true);
}

void StackController::SetAnimation(int id) {
    // Ids outside the key list are refused, so currentAnimID stays a valid index for the next
    // line.
    if (id == currentAnimID || id < 0 || id >= int(handAnimKeys.size())) return;
    if (animHand) animHand->SetBool(handAnimKeys[size_t(currentAnimID)], false);
    currentAnimID = id;
    if (animHand) animHand->SetBool(handAnimKeys[size_t(id)], true);
    if (handObj) Tw::LocalMoveZ(handObj->transform(), id == 1 ? kHandZPush : kHandZ, kPoseTime);
}

void StackController::Drop(StackObjects& so, bool isFirst) {
    const int startID = GetID(so);
    // The bouquet goes out before the others are thrown, so startID then points at the one that
    // followed it. Dropping index 2 of 5 leaves 4, and DropNextObjects throws 4 - 2 = 2.
    if (startID >= 0) lsStacked.erase(lsStacked.begin() + startID);
    if (startID < 0) return;
    if (isFirst) {
        SoundPlayer::Play(GameSounds::kKnock);
        DropNextObjects(startID);
    }
    if (lsStacked.empty() && isActive && !reachedEnd_ && GameManager::isRunning) {
        // Cleared before the failure is reported, so an outer Drop that is still finishing finds
        // isActive off and does not fail the level a second time.
        isActive = false;
        GameManager::OnLevelFailed();
    }
}

int StackController::GetID(const StackObjects& so) const {
    auto it = std::find(lsStacked.begin(), lsStacked.end(), &so);
    return it == lsStacked.end() ? -1 : int(it - lsStacked.begin());
}

void StackController::DropNextObjects(int startID) {
    // From the far end backwards, so each throw takes the list's last entry.
    for (int n = int(lsStacked.size()) - startID; n > 0 && !lsStacked.empty(); --n) {
        StackObjects* last = lsStacked.back();
        last->Drop(false);
        // A bouquet shrinking into the end is listed but no longer collected, so its Drop does nothing;
        // it still leaves the stack here rather than being asked again.
        if (!lsStacked.empty() && lsStacked.back() == last) lsStacked.pop_back();
    }
}

void StackController::OnLevelEnd() {
    reachedEnd_ = true;
    // Counted now, because the stack empties during the level end while the pay-out still needs
    // the number.
    totalCount = int(lsStacked.size());
    if (TouchHandler::I) TouchHandler::I->canPlay = false;
    if (parentPos) Tw::LocalMoveX(*parentPos, 0.0f, kCentreTime);
    if (CameraController::I) CameraController::I->SetCameraOffsetForEnd();
    SetAnimation(0);
}

void StackController::OnFinished() {
    GameManager::isRunning = false;
    Observe::Emit("phase", "", "Finishing", "");
    if (CameraController* cam = CameraController::I) {
        cam->SetTarget(nullptr);
        cam->transform().SetParent(nullptr, true);
    }
    isActive = false;

    auto payOut = [this] { DelayedAction([this] { StartMoneyAnim(); }, kPayOutDelay).Execute(*this); };
    Transform* end = LevelEnd::I ? LevelEnd::I->GetHandEndPos() : nullptr;
    if (!handObj || !end) {
        // Nowhere to fly: the hand stays put and the pay-out keeps its timing.
        DelayedAction(payOut, kFlyTime).Execute(*this);
        return;
    }
    Transform& hand = handObj->transform();
    Tw::Move(hand, end->position(), kFlyTime);
    // The target is relative: a hand at scale 0.5 ends at 2.
    Tw::Scale(hand, kHandEndScale * hand.localScale().x, kFlyTime);
    // All three tweens last kFlyTime, so hooking only the rotation starts the pay-out once, as the
    // flight ends.
    Tw::Rotate(hand, end->eulerAngles(), kFlyTime, RotateMode::Fast).OnComplete(payOut);
}

void StackController::StartMoneyAnim() {
    const int count = totalCount * kMoneyPerBouquet;
    const int pieces = count + kMoneyBase;
    // 5 bouquets make 95 pieces and 0.95 s; none make 10 pieces, raised to 0.5 s; 12 make 214,
    // capped at 2 s.
    const float duration = std::clamp(float(pieces) * 0.01f, 0.5f, 2.0f);
    auto complete = [this] { DelayedAction(&GameManager::OnLevelCompleted, kCompleteDelay).Execute(*this); };

    Transform* money = LevelEnd::I ? LevelEnd::I->GetMoneyPos() : nullptr;
    if (!money) {
        // No column to raise: the level still completes after the same wait.
        DelayedAction(complete, kRiseDelay + duration).Execute(*this);
        return;
    }
    if (prefabMoney)
        for (int i = 0; i < pieces; ++i) {
            const bool made = size_t(i) < moneyPieces_.size();
            GameObject& piece = made ? *moneyPieces_[size_t(i)] : scene().Instantiate(*prefabMoney, money);
            if (made) piece.transform().SetParent(money, false);
            // Pieces hang downwards from the anchor, one spacing apart, so raising the anchor
            // lifts the whole column.
            piece.transform().SetLocalPosition({0, -kMoneySpacing * float(i), 0});
            if (made) piece.SetActive(true);
        }
    if (CameraController::I) CameraController::I->InitTarget(*money, true);
    // The view turns from the cubes to the column's side as it rises, the hand on top, the box values beside.
    if (CameraFraming::I) CameraFraming::I->FrameMoneyColumn(*money);
    if (handObj) handObj->transform().SetParent(money, true);
    // 5 bouquets lift the anchor by (85 + 11) * 0.428225, about 41.1. The column is 95 pieces
    // long, so at an anchor scale of 1 its lowest piece ends two spacings above the starting
    // height.
    const float top = money->position().y + float(count + 11) * kMoneySpacing;
    moneyReached = LevelEnd::I->EarningAt(top);
    Tw::MoveY(*money, top, duration).SetDelay(kRiseDelay).OnComplete(complete);
    DelayedAction([] { SoundPlayer::Play(GameSounds::kMoney); }, kRiseDelay).Execute(*this);
}

void StackController::Fields(FieldVisitor& v) {
    v.Ref("parentPos", parentPos);
    v.Ref("handObj", handObj);
    v.Ref("rigObjs", rigObjs);
    v.Field("prefabMoney", prefabMoney);
    v.Ref("animHand", animHand);
    v.Ref("mechanicsSwitcher", mechanicsSwitcher);
    v.Field("levelEndSpeed", levelEndSpeed);
    v.Field("handAnimKeys", handAnimKeys);
}

}  // namespace bloom
