/*
 * Drives the walking character from the level start to the hand-over. OnGameStarted walks her to
 * her place, StartRunner lets Update carry her forward, pickups and hits change the flower count,
 * and SendFlowersToStack throws the bouquets and then calls the camera. Count changes all pass
 * through SetCollectedFlowerCount, which derives the rank, the bar, the "Hands" value and the hand
 * flowers from it. The rank in turn sets how many bouquets are thrown.
 */
#include "PlayerController.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Observe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/PoolManager.h"
#include "game/flow/Configs.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/Vibrator.h"
#include "game/player/CameraController.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"
#include "game/toolkit/TransformExtentions.h"
#include "game/toolkit/VectorExtentions.h"
#include "game/ui/PopLabel.h"

namespace bloom {

namespace {

// Trigger names of the states, by value.
constexpr std::array<std::string_view, 6> kAnimStateNames{"IdleHappy",  "IdleNormal", "Walk",
                                                          "SilentWalk", "Obstacle",   "Run"};

constexpr int kMaxFlowers = 5000;
constexpr int kFlowersPerHandFlower = 40;
constexpr int kObstacleCost = 20;
// Flowers picked less than this many seconds apart make a streak: each sounds a step higher.
constexpr float kStreakGap = 0.4f;
constexpr float kHandOverFlight = 3.0f;  // seconds each bouquet flies from her onto the hand
constexpr Color kPickColor{0.25f, 0.8f, 0.3f, 1.0f};
constexpr Color kLossColor{1.0f, 0.2f, 0.2f, 1.0f};

// Shows the entries with index below `shown`, hides the rest.
void ShowFirst(const std::vector<GameObject*>& objects, int shown) {
    // The index is compared as int, so a negative count hides everything instead of turning into a
    // huge unsigned number.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->SetActive(int(i) < shown);
}

}  // namespace

void PlayerController::SetAnimState(AnimStates s) {
    // Without this check a repeated request would fire the trigger again. The state is stored even
    // when there is no animator.
    if (s == _animState) return;
    _animState = s;
    if (!anim) return;
    anim->SetTrigger(std::string(kAnimStateNames[size_t(s)]));
    anim->SetFloat("Blend", float(int(s)) * 0.2f);
}

void PlayerController::Update() {
    if (!GameManager::isRunning || !isActive) return;
    transform().Translate(Vec3::Forward() * (Time::Now().deltaTime * Configs::Player::speed));
}

void PlayerController::OnGameStarted() {
    if (!tr_womanStartPos) return;
    MoveTo(
        *tr_womanStartPos, 2.0f,
        [this] {
            SetAnimState(AnimStates::IdleNormal);
            Tw::Rotate(transform(), Vec3::Zero(), 0.3f);
        },
        nullptr);
}

void PlayerController::StartRunner() {
    SetAnimState(AnimStates::Run);
    isActive = true;
    if (canvasFillbar) canvasFillbar->SetActive(true);
    // Going through the setter, even from 0 to 0, brings the bar and the hand flowers in line with
    // the count.
    SetCollectedFlowerCount(0);
}

void PlayerController::MoveTo(Transform& pos, float duration, std::function<void()> onCompleted,
                              std::function<void()> onUpdate) {
    const Vec3 lookAt = VectorExtentions::WithY(pos.position(), transform());
    // Kept here rather than in the turn's callback, which then holds only `this` and needs no memory of its own.
    _walk = {&pos, duration, std::move(onCompleted), std::move(onUpdate)};
    Tw::LookAt(transform(), lookAt, 0.5f, Vec3::Up()).SetEase(Ease::Linear).OnComplete([this] {
        SetAnimState(AnimStates::Walk);
        // The anchor is read now, after the turn, in case it moved meanwhile.
        Tween walk = Tw::Move(transform(), _walk.to->position(), _walk.duration).SetEase(Ease::Linear);
        // The callbacks move into the tween, which owns them from here; the slot is then cleared
        // for the next walk.
        if (_walk.onUpdate) walk.OnUpdate(std::move(_walk.onUpdate));
        if (_walk.onCompleted) walk.OnComplete(std::move(_walk.onCompleted));
        _walk = {};
    });
}

void PlayerController::OnCollectFlower() {
    if (Random::Global().Range(1, 101) <= 30) PlayFlowerParticles();
    const float now = Time::Now().time;
    // Picks at 1.0, 1.3, 1.6 and 2.2 s give streaks 0, 1, 2 and 0, the last gap being longer than
    // kStreakGap.
    _pickStreak = _lastPickTime >= 0 && now - _lastPickTime < kStreakGap ? _pickStreak + 1 : 0;
    _lastPickTime = now;
    SoundPlayer::Play(GameSounds::kFlower, GameSounds::StreakPitch(_pickStreak));
    if (popLabel) popLabel->Show("+1", kPickColor, 1.0f);
    SetCollectedFlowerCount(CollectedFlowerCount() + 1);
}

void PlayerController::OnDropFlower(int count) { SetCollectedFlowerCount(CollectedFlowerCount() - count); }

void PlayerController::OnObstacleEnter() {
    Vibrator::Haptic(HapticPulse::Medium);
    SoundPlayer::Play(GameSounds::kHit);
    // The loss is taken as the difference after clamping, so a hit at 12 flowers reports and shows
    // 12, not 20, and a hit at 0 shows no label or particles.
    const int before = CollectedFlowerCount();
    SetCollectedFlowerCount(before - kObstacleCost);
    if (Observe::Enabled()) Observe::Emit("hit", "", "walking", std::to_string(before - CollectedFlowerCount()));
    if (const int lost = before - CollectedFlowerCount(); lost > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "-%d", lost);
        if (popLabel) popLabel->Show(text, kLossColor, 1.4f);
        if (psLost) {
            // Stopping first lets a hit that lands during the last burst start it from the
            // beginning.
            if (psLost->isPlaying()) psLost->Stop();
            psLost->Play();
        }
    }
    SetAnimState(AnimStates::Obstacle);
}

void PlayerController::PlayFlowerParticles() {
    if (!psFlowers) return;
    if (psFlowers->isPlaying()) psFlowers->Stop();
    psFlowers->Play();
}

void PlayerController::OnGoodAreaEntered(int id) {
    if (id < 0) id = Random::Global().Range(0, int(goodAnimState.size()));
    // An id beyond the list names no cheer.
    if (id >= int(goodAnimState.size()) || !anim) return;
    anim->SetTrigger(std::string(goodAnimState[size_t(id)]));
}

void PlayerController::ReserveHandOver() {
    // Made and dropped unstarted: its frame goes back to the pool for the hand-over.
    Routine unstarted = SendFlowers(nullptr);
}

// The routine keeps only the address, so camStartPos must outlive the whole hand-over.
void PlayerController::SendFlowersToStack(Transform& camStartPos) { StartRoutine(*this, SendFlowers(&camStartPos)); }

// Clamps and stores the count, then updates what hangs on it. The rank comes first because the bar
// is scaled to the rank's span; old is kept to tell a rise from a fall and to spot the count
// leaving or reaching zero.
void PlayerController::SetCollectedFlowerCount(int v) {
    const auto& R = reqCountForLevelUp;
    const int old = _collectedFlowerCount;
    const int now = std::clamp(v, 0, kMaxFlowers);
    _collectedFlowerCount = now;

    // One rank step per change at most, so a big drop lowers the rank by one only.
    if (now > old) {
        // R[level] is the count that ends the current rank: at rank 1, reaching 50 gives rank 2.
        // The size check stops at rank 5, so the last entry, 350, never raises the rank.
        if (level + 1 != int(R.size()) && now >= R[size_t(level)]) {
            ++level;
            if (txtLevelName) txtLevelName->SetText(levelName[size_t(level)]);
            PlayLevelUp();
        }
    } else if (level != 1 && now < R[size_t(level - 1)]) {
        // At rank 3 with 115 flowers, a hit leaves 95, below 110, so the rank falls to 2 and one
        // decoration stays. The bar then shows (95 - 50) / 60 = 0.75.
        --level;
        SoundPlayer::Play(GameSounds::kRankDown);
        if (txtLevelName) txtLevelName->SetText(levelName[size_t(level)]);
        ShowFirst(levelUpFlowers, level - 1);
        if (level == 1) ShowSkirt(false);
    }

    if (imgFillbar) {
        const float lo = float(R[size_t(level - 1)]);
        const float hi = float(R[size_t(level)]);
        // The clamp matters because the count can lie outside the rank's span: 400 flowers at rank
        // 5 would give 140 / 90, and a drop through several ranks a negative fill.
        imgFillbar->SetFillAmount(std::clamp((float(now) - lo) / (hi - lo), 0.0f, 1.0f));
    }

    if (anim) {
        // "Hands" is written only when the count reaches zero or leaves it, not on every change.
        if (old > 0 && now == 0)
            anim->SetFloat("Hands", 1);
        else if (old == 0 && now > 0)
            anim->SetFloat("Hands", -1);
    }

    const int most = int(flowersOnHand.size()) - 1;
    // One to 79 flowers show one in hand, 80 show two. The cap is one below the list's size, so
    // its last entry stays hidden; an empty list gives -1, which shows nothing.
    const int inHand = now == 0 ? 0 : std::min(std::max(now / kFlowersPerHandFlower, 1), most);
    ShowFirst(flowersOnHand, inHand);
}

void PlayerController::PlayLevelUp() {
    SoundPlayer::Play(GameSounds::kRankUp);
    if (psHearts) psHearts->Play();
    OnGoodAreaEntered(0);
    if (anim) {
        // The spin and hop act on the animator's object, leaving her own transform to Update and
        // MoveTo, so she keeps moving along the track meanwhile.
        Transform& model = anim->transform();
        Tw::Rotate(model, {0, 360, 0}, 0.7f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
        // The rise of 0.45 s and the fall of 0.25 s add up to the 0.7 s of the spin, so she lands
        // as the turn ends.
        Tw::LocalMoveY(model, 0.95f, 0.45f).SetEase(Ease::OutCubic).OnComplete([&model] {
            Tw::LocalMoveY(model, 0.0f, 0.25f).SetEase(Ease::InCubic);
        });
    }
    ShowFirst(levelUpFlowers, level - 1);
    // The skirt is switched on only on reaching rank 2; higher ranks keep it, and the setter takes
    // it off on the fall to rank 1.
    if (level == 2) ShowSkirt(true);
}

void PlayerController::ShowSkirt(bool isShow) {
    if (go_legUp) go_legUp->SetActive(isShow);
    if (go_legDown) go_legDown->SetActive(!isShow);
    if (smr_skirt) smr_skirt->SetEnabled(isShow);
    if (go_jean) go_jean->SetActive(!isShow);
}

Routine PlayerController::SendFlowers(Transform* camStartPos) {
    // The count is fixed when the routine starts: 5 bouquets at rank 1, 17 at rank 5.
    const int count = ThrownAt(level);
    for (int i = 0; i < count; ++i) {
        // The anchor is looked up anew for each throw, so every bouquet aims at where the hand is
        // at that moment.
        Transform* anchor = StackController::I ? StackController::I->parentPos : nullptr;
        // A missing pool (or hand) loses this bouquet rather than the game.
        StackObjects* bouquet = anchor && PoolManager::I ? PoolManager::I->GetObject<StackObjects>() : nullptr;
        if (bouquet) {
            const Vec3 start = transform().position();
            const Vec3 top = TransformExtentions::GetMiddlePosition(transform(), *anchor, 0.5f) + Vec3{0, 20, 0};
            // Landing points lie 1.6 apart along z, so the third bouquet (i = 2) comes down 3.2
            // beyond the anchor.
            const Vec3 end = anchor->position() + Vec3{0, 0, 1.6f * float(i)};
            std::array<Vec3, StackObjects::kFlightPoints> path;
            TransformExtentions::GetQuadraticPath(start, top, end, path);
            bouquet->transform().SetPosition(start);
            SoundPlayer::Play(GameSounds::kThrow);
            const float thrownAt = Time::Now().time;
            Tw::Path(bouquet->transform(), path, kHandOverFlight)
                .SetEase(Ease::Linear)
                .OnUpdate([bouquet, thrownAt] { bouquet->TurnInFlight((Time::Now().time - thrownAt) / kHandOverFlight); })
                .OnComplete([bouquet] {
                    // The fraction in the updates comes from the clock and need not end on exactly
                    // 1, so the landing sets the final turn itself.
                    bouquet->TurnInFlight(1);
                    SoundPlayer::Play(GameSounds::kCatch);
                });
            // It joins the stack at once, while still in flight.
            bouquet->OnCollected();
        }
        co_await WaitForSeconds{0.3f};
    }
    // The wait after the last throw counts too, so the camera leaves about 1.7 s after it. Its 2 s
    // glide then ends about 0.7 s after the last 3 s flight, and the runner half starts with the
    // bouquets landed.
    co_await WaitForSeconds{1.4f};
    // The pointer is dereferenced unchecked: the null that ReserveHandOver passes is harmless only
    // because that routine is never started.
    if (CameraController::I) CameraController::I->OnStackStarted(*camStartPos);
}

// The rank, the flower count and the pick streak are not listed, so they begin from their
// initialisers in the class.
void PlayerController::Fields(FieldVisitor& v) {
    v.Ref("canvasFillbar", canvasFillbar);
    v.Ref("imgFillbar", imgFillbar);
    v.Ref("txtLevelName", txtLevelName);
    v.Ref("psHearts", psHearts);
    v.Refs("levelUpFlowers", levelUpFlowers);
    v.Ref("smr_skirt", smr_skirt);
    v.Ref("go_legUp", go_legUp);
    v.Ref("go_legDown", go_legDown);
    v.Ref("go_jean", go_jean);
    v.Refs("flowersOnHand", flowersOnHand);
    v.Ref("tr_womanStartPos", tr_womanStartPos);
    v.Ref("anim", anim);
    v.Ref("psFlowers", psFlowers);
    v.Ref("popLabel", popLabel);
    v.Ref("psLost", psLost);
    v.Field("isActive", isActive);
}

}  // namespace bloom
