#include "Autopilot.h"

#include <algorithm>
#include <cmath>

#include "GameSession.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/field/Door.h"
#include "game/field/Flower.h"
#include "game/field/Gate.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/ConverterMachine.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"
#include "game/ui/RotateAround.h"
#include "game/ui/UIManager.h"

namespace bloom::app {

namespace {
constexpr float kWomanRange = 3.0f;
constexpr float kHandRange = 3.5f;
constexpr float kLookAhead = 22.0f;
constexpr float kBodyHalfWidth = 0.8f;  // half the woman's collecting volume

bool Live(const Collider* c) { return c && c->isLive(); }

}  // namespace

Autopilot::Autopilot(GameSession& session, float skill, uint64_t seed)
    : session_(session), skill_(skill), random_(seed ^ 0x5eedULL) {}

void Autopilot::Rescan(Scene& scene) {
    track_ = Track{};
    track_.scanned = true;
    doorChoice_.clear();
    std::vector<Collider*> colliders;
    scene.FindAll(colliders);
    for (Collider* c : colliders) {
        if (c->gameObject().CompareTag("Obstacle")) track_.obstacles.push_back(c);
        if (c->gameObject().GetComponent<ConverterMachine>()) track_.machines.push_back(c);
    }
    scene.FindAll(track_.flowers);
    scene.FindAll(track_.doors);
    scene.FindAll(track_.bouquets);
}

void Autopilot::Lift(Input& input) {
    if (!held_) return;
    input.PointerUp(finger_);
    held_ = false;
}

void Autopilot::Feed(Input& input) {
    Scene& scene = session_.scene();
    if (session_.runtime().loadCount() != seenLoad_) {
        seenLoad_ = session_.runtime().loadCount();
        track_ = Track{};
        held_ = false;
        nextTapAt_ = Time::Now().time + 0.5f;
    }
    const float now = Time::Now().time;
    const float dt = 1.0f / 60.0f;
    TouchHandler* touch = TouchHandler::I;
    Steer steer = Steer::None;
    if (GameManager::isRunning && touch && touch->canPlay) {
        if (PlayerController::I && PlayerController::I->isActive)
            steer = Steer::Woman;
        else if (StackController::I && StackController::I->isActive && StackController::I->parentPos)
            steer = Steer::Hand;
    }
    if (steer == Steer::None) {
        Lift(input);
        TapButtons(input, now);
        return;
    }
    Camera* camera = Camera::main(scene);
    if (!camera) return;
    // The level and its pools exist once play begins; what they hold is fixed from then on.
    if (!track_.scanned) Rescan(scene);
    const Transform& moved = steer == Steer::Woman ? PlayerController::I->transform() : *StackController::I->parentPos;
    if (now >= nextDecisionAt_) {
        // A careless player looks less often and sometimes wanders off.
        nextDecisionAt_ = now + 0.05f + (1.0f - skill_) * 0.45f;
        targetX_ = ChooseTarget(steer, moved.position());
        if (random_.Value() > 0.35f + 0.65f * skill_) {
            const float range = steer == Steer::Woman ? kWomanRange : kHandRange;
            targetX_ = random_.Range(-range, range);
        }
    }
    SteerTowards(input, *camera, steer, moved, targetX_, dt);
}

float Autopilot::ChooseTarget(Steer steer, Vec3 at) {
    const float range = steer == Steer::Woman ? kWomanRange : kHandRange;
    // In the runner half the stack reaches ahead of the hand; obstacles meet its lead first.
    float reach = 0;
    if (steer == Steer::Hand && StackController::I)
        reach = 1.6f * float(std::max<size_t>(StackController::I->lsStacked.size(), 1) - 1);

    // What lies ahead, gathered once: spans of x that attract or repel.
    spans_.clear();
    for (Collider* c : track_.obstacles) {
        if (!Live(c)) continue;
        Bounds b = c->bounds();
        if (b.max.z < at.z - 1.0f || b.min.z > at.z + reach + 9.0f) continue;
        const float margin = kBodyHalfWidth + 0.25f;
        if (c->gameObject().GetComponent<RotateAround>()) {
            // A spinning bar sweeps a whole circle: keep out of all of it, not just where it points now.
            const Vec3 mid = (b.min + b.max) * 0.5f;
            const float radius = std::max(b.max.x - b.min.x, b.max.y - b.min.y) * 0.5f;
            b.min.x = mid.x - radius;
            b.max.x = mid.x + radius;
        }
        spans_.push_back({b.min.x - margin, b.max.x + margin, -100.0f});
    }
    if (steer == Steer::Woman) {
        for (Flower* f : track_.flowers) {
            if (!f->isLive() || f->isCollected) continue;
            const Vec3 p = f->transform().position();
            const float dz = p.z - at.z;
            if (dz < 0.5f || dz > kLookAhead) continue;
            spans_.push_back({p.x - 1.0f, p.x + 1.0f, 3.0f / (1.0f + dz * 0.15f)});
        }
        for (Door* d : track_.doors) {
            if (!d->parentGate || d->parentGate->isUsed || !d->isLive()) continue;
            Collider* c = d->gameObject().GetComponent<Collider>();
            if (!Live(c)) continue;
            const Bounds b = c->bounds();
            if (b.max.z < at.z || b.min.z > at.z + kLookAhead + 8.0f) continue;
            auto [it, fresh] = doorChoice_.try_emplace(d->parentGate, true);
            if (fresh) it->second = random_.Value() < 0.3f + 0.7f * skill_;
            const bool wanted = d->isCorrect == it->second;
            spans_.push_back({b.min.x + 0.35f, b.max.x - 0.35f, wanted ? 60.0f : -60.0f});
        }
    } else {
        for (StackObjects* so : track_.bouquets) {
            if (!so->isLive() || so->isCollected || !so->canCollect) continue;
            const Vec3 p = so->transform().position();
            const float dz = p.z - at.z;
            if (dz < -0.5f || dz > reach + kLookAhead) continue;
            spans_.push_back({p.x - 0.8f, p.x + 0.8f, 4.0f / (1.0f + std::max(dz - reach, 0.0f) * 0.1f)});
        }
        for (Collider* c : track_.machines) {
            if (!Live(c)) continue;
            const Bounds b = c->bounds();
            if (b.max.z < at.z || b.min.z > at.z + reach + kLookAhead) continue;
            spans_.push_back({b.min.x + 0.3f, b.max.x - 0.3f, 10.0f});
        }
    }

    constexpr int kSteps = 29;
    float best = at.x, bestScore = -1e9f;
    for (int i = 0; i < kSteps; ++i) {
        const float x = -range + 2.0f * range * float(i) / float(kSteps - 1);
        float score = -0.05f * std::fabs(x - at.x);  // keep still when nothing matters
        for (const Span& sp : spans_)
            if (x > sp.lo && x < sp.hi) score += sp.weight;
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

void Autopilot::SteerTowards(Input& input, Camera& camera, Steer steer, const Transform& moved, float targetX,
                             float dt) {
    const Screen& screen = Screen::Current();
    if (!held_) {
        finger_ = Vec2{screen.width * 0.5f, screen.height * 0.3f};
        input.PointerDown(finger_);
        held_ = true;
        return;  // the press frame has no drag
    }
    const Vec3 at = moved.position();
    const float maxSpeed = 6.0f + 8.0f * skill_;  // world units per second the finger may ask for
    float dx = std::clamp(targetX - at.x, -maxSpeed * dt, maxSpeed * dt);
    // The hand moves twice the finger's movement on the ground.
    const float groundDx = steer == Steer::Hand ? dx * 0.5f : dx;
    const Vec3 p0 = camera.WorldToScreenPoint(at);
    const Vec3 p1 = camera.WorldToScreenPoint(at + Vec3{groundDx, 0, 0});
    finger_.x += p1.x - p0.x;
    if (finger_.x < 4.0f || finger_.x > screen.width - 4.0f) {
        // Out of room: lift and press again in the middle.
        Lift(input);
        return;
    }
    input.PointerMove(finger_);
}

void Autopilot::TapButtons(Input& input, float now) {
    if (now < nextTapAt_) return;
    const Screen& screen = Screen::Current();
    auto tap = [&](Vec2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
        nextTapAt_ = now + 0.6f;
    };
    if (GameManager::canStart && !GameManager::isRunning) {
        tap(Vec2{screen.width * 0.5f, screen.height * 0.5f});
        return;
    }
    UIManager* ui = UIManager::I;
    // Only the end-of-level panels: the in-game view's buttons (the haptics toggle) are not for the pilot.
    if (!ui || !ui->activePanel || (ui->activePanel != ui->pnl.success && ui->activePanel != ui->pnl.fail)) return;
    // Press the first live, interactable button of the panel shown.
    std::vector<Button*> buttons;
    ui->activePanel->gameObject().GetComponentsInChildren(buttons);
    for (Button* b : buttons) {
        if (!b->IsInteractable()) continue;
        RectTransform* rect = b->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        tap(Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        return;
    }
}

}  // namespace bloom::app
