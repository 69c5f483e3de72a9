#include "StackObjects.h"

#include <algorithm>
#include <array>

#include "StackController.h"
#include "engine/core/Mathf.h"
#include "engine/core/Observe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tw.h"
#include "game/flow/DelayedAction.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/Vibrator.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevenEndTrigger.h"
#include "game/toolkit/TransformExtentions.h"

namespace bloom {

namespace {

constexpr float kFollowSharpness = 15;  // sideways catch-up per second
constexpr float kPopScale = 3.5f;
constexpr float kPopTime = 0.15f;
constexpr float kRestScale = 2.9962f;
constexpr float kSettleTime = 0.1f;
constexpr float kWaveStep = 0.1f;  // seconds between neighbours of a bounce wave
constexpr float kThrowTime = 1.0f;
constexpr float kThrowHeight = 10;
constexpr float kTrackHalfWidth = 3.3f;  // a thrown bouquet lands on the track
constexpr float kEndFlightTime = 1.4f;
constexpr float kEndFlightHeight = 21;
constexpr float kMultiplierTime = 0.25f;
constexpr float kMultiplierSideX = -1;
constexpr float kShrinkTime = 0.14f;
// A thrown bouquet turns over the first and last fifth of its flight, and then most of the way to the camera: the
// wrap's side still shows behind the flowers.
constexpr float kFlightTurnShare = 0.2f;
constexpr float kFlightTurn = 0.8f;

std::vector<StackObjects*>* Stack() { return StackController::I ? &StackController::I->lsStacked : nullptr; }

bool Contains(const std::vector<StackObjects*>& list, const StackObjects* so) {
    return std::find(list.begin(), list.end(), so) != list.end();
}

void Remove(std::vector<StackObjects*>& list, const StackObjects* so) {
    list.erase(std::remove(list.begin(), list.end(), so), list.end());
}

}  // namespace

void StackObjects::OnDeactivate() {
    if (auto* list = Stack()) Remove(*list, this);
    Upright();
    gameObject().SetActive(false);
    previousOne = nullptr;
    isCollected = false;
}

void StackObjects::OnSpawn() {
    BounceEffect(true, false);
    gameObject().SetActive(true);
    ResetID();
}

void StackObjects::OnCreated() {
    OnDeactivate();
    ResetID();
    isCollected = false;
    canCollect = true;
}

void StackObjects::SetID(int newID) {
    id = newID;
    SetObjectVisible();
    ChangeHandAnim();
}

void StackObjects::ResetID() { SetID(0); }

void StackObjects::SetObjectVisible() {
    for (size_t i = 0; i < idObjects.size(); ++i)
        if (idObjects[i]) idObjects[i]->SetActive(int(i) == id);
}

void StackObjects::Upright() {
    for (GameObject* look : idObjects)
        if (look) look->transform().SetLocalRotation(Quat::Identity());
}

void StackObjects::TurnInFlight(float progress) {
    const float edge = std::min({progress, 1 - progress, kFlightTurnShare}) / kFlightTurnShare;
    const Camera* camera = Camera::main(scene());
    if (edge <= 0 || !camera || id < 0 || size_t(id) >= idObjects.size() || !idObjects[size_t(id)]) {
        Upright();
        return;
    }
    const float w = edge * edge * (3 - 2 * edge);
    Transform& look = idObjects[size_t(id)]->transform();
    // Where the look sits, placed by its parent as its own world position would be: the rest of its
    // world values are not needed, and the turn below puts them out of date again.
    const Transform* holder = look.parent();
    const Vec3 at = holder ? holder->TransformPoint(look.localPosition()) : look.localPosition();
    // The way to the camera in the bouquet's own space, where its flowers point up.
    const Vec3 toCamera = Quat::Inverse(transform().rotation()) * (camera->transform().position() - at);
    look.SetLocalRotation(
        Quat::AngleAxis(Vec3::Angle(Vec3::Up(), toCamera) * kFlightTurn * w, Vec3::Cross(Vec3::Up(), toCamera)));
}

void StackObjects::ChangeHandAnim() {
    StackController* hand = StackController::I;
    if (!hand || hand->lsStacked.empty() || hand->lsStacked.front() != this || id < 0) return;
    hand->SetAnimation(id == 0 ? 0 : id <= 3 ? 2 : 1);
}

void StackObjects::TryToSetNewID(int machineID) {
    if (machineID - id != 1) return;
    SetID(id + 1);
    if (Observe::Enabled()) Observe::Emit("convert", "", "", std::to_string(id));
    Vibrator::Haptic(HapticPulse::Light);
    SoundPlayer::Play(GameSounds::kConvert);
    if (psConvert) psConvert->Play();
    BounceEffect(true, true);
}

void StackObjects::OnCollected() {
    auto* list = Stack();
    if (!canCollect || !list) return;
    // One already in the stack keeps its place: following the list's last entry could mean following itself.
    if (!Contains(*list, this)) {
        previousOne = list->empty() ? nullptr : list->back();
        list->push_back(this);
    }
    isCollected = true;
    WakeForUpdates();
}

void StackObjects::Update() {
    // Loose on the track, in a throw or on its way to the end it follows nothing: it sleeps through the
    // update passes, which then cost it nothing, until it joins the stack.
    if (!isCollected) {
        SleepThroughUpdates();
        return;
    }
    if (StackController::I && StackController::I->isActive && GameManager::isRunning) Move();
}

void StackObjects::Move() {
    if (!previousOne) {
        if (Transform* anchor = StackController::I->parentPos) transform().SetPosition(anchor->position());
        return;
    }
    const Vec3 p = previousOne->transform().position();
    const float k = std::min(Time::Now().deltaTime * kFollowSharpness, 1.0f);
    const float x = Mathf::Lerp(transform().position().x, p.x, k);
    transform().SetPosition(Vec3{x, p.y, p.z} + Vec3::Forward() * offset);
}

void StackObjects::Drop(bool isFirst) {
    if (!isCollected) return;
    if (StackController::I) StackController::I->Drop(*this, isFirst);
    DropAnim();
}

void StackObjects::DropAnim() {
    Random& random = Random::Global();
    const Vec3 p = transform().position();
    Vec3 target = p + Vec3::Forward() * random.Range(8.0f, 12.0f);
    target.x = std::clamp(p.x + random.Range(-2.0f, 2.0f), -kTrackHalfWidth, kTrackHalfWidth);
    const Vec3 control = TransformExtentions::GetMiddlePosition(p, target, 0.5f) + Vec3::Up() * kThrowHeight;
    std::array<Vec3, kFlightPoints> path;
    TransformExtentions::GetQuadraticPath(p, control, target, path);

    if (col) col->SetEnabled(false);
    isCollected = false;
    Tw::Path(transform(), path, kThrowTime).SetEase(Ease::Linear).OnComplete([this] {
        if (col) col->SetEnabled(true);
    });
}

void StackObjects::OnTriggerEnter(Collider& other) {
    if (!isCollected) return;
    GameObject& go = other.gameObject();
    if (go.CompareTag("StackedFlower")) {
        StackObjects* loose = go.GetComponent<StackObjects>();
        if (loose && !loose->isCollected && loose->canCollect) loose->OnCollected();
    }
    if (go.CompareTag("Obstacle")) {
        const size_t before = Stack() ? Stack()->size() : 0;
        Drop(true);
        const size_t after = Stack() ? Stack()->size() : 0;
        if (Observe::Enabled()) Observe::Emit("hit", "", "runner", std::to_string(before - after));
    }
    if (go.CompareTag("Finish")) GotoEndPosition();
    if (go.CompareTag("Multiplier")) GotoSideForMultiplier(go);
    if (go.CompareTag("End")) OnEndEntered();
}

void StackObjects::BounceEffect(bool fromZero, bool useWave) {
    t.Kill();
    Transform& tr = transform();
    if (fromZero) tr.SetLocalScale(Vec3{0, 0, 0});
    t = Tw::Scale(tr, kPopScale, kPopTime).SetEase(Ease::Linear).OnComplete([this] {
        // The settle is part of the same bounce, so a new bounce kills it too.
        t = Tw::Scale(transform(), kRestScale, kSettleTime).OnComplete([this] { t = Tween(); });
    });
    if (useWave && previousOne)
        DelayedAction(
            [this] {
                if (previousOne) previousOne->BounceEffect(false, true);
            },
            kWaveStep)
            .Execute(*this);
}

void StackObjects::GotoEndPosition() {
    if (!canCollect || !LevelEnd::I) return;
    Transform* end = LevelEnd::I->GetNextEndPoint();
    if (!end) return;
    canCollect = false;
    const Vec3 p = transform().position();
    const Vec3 e = end->position();
    const Vec3 control = TransformExtentions::GetMiddlePosition(p, e, 0.5f) + Vec3::Up() * kEndFlightHeight;
    std::array<Vec3, 8> path;
    TransformExtentions::GetQuadraticPath(p, control, e, path);
    isCollected = false;
    Tw::Path(transform(), path, kEndFlightTime).SetEase(Ease::Linear);
    RemoveForLevelEnd();
}

void StackObjects::GotoSideForMultiplier(GameObject& go) {
    if (!canCollect) return;
    isCollected = false;
    canCollect = false;
    const Vec3 p = transform().position();
    Tw::Move(transform(), Vec3{kMultiplierSideX, p.y, p.z + 2}, kMultiplierTime);
    RemoveForLevelEnd();
    if (auto* cube = go.GetComponent<LevenEndTrigger>()) cube->OnUsed();
}

void StackObjects::RemoveForLevelEnd() {
    StackController* hand = StackController::I;
    if (!hand) return;
    std::vector<StackObjects*>& list = hand->lsStacked;
    const auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        // The one that followed it now follows the one before it in the stack (the hand itself when
        // this was the held bouquet), so the rest of the stack stays on the track instead of riding
        // this bouquet's flight over the cubes.
        if (it + 1 != list.end()) (*(it + 1))->previousOne = it == list.begin() ? nullptr : *(it - 1);
        list.erase(it);
    }
    if (list.empty()) hand->SetLevelEndSpeed(2);
}

void StackObjects::OnEndEntered() {
    isCollected = false;
    canCollect = false;
    Tw::Scale(transform(), 0.0f, kShrinkTime).OnComplete([this] { OnDeactivate(); });
}

void StackObjects::Fields(FieldVisitor& v) {
    v.Field("isCollected", isCollected);
    v.Field("canCollect", canCollect);
    v.Field("offset", offset);
    v.Refs("idObjects", idObjects);
    v.Ref("col", col);
    v.Ref("psConvert", psConvert);
}

}  // namespace bloom
