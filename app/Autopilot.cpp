#include "Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "GameSession.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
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
#include "game/flow/Configs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/ConverterMachine.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"
#include "game/ui/MoveRoutine.h"
#include "game/ui/RotateAround.h"
#include "game/ui/UIManager.h"

namespace bloom::app {

namespace {
constexpr float kWomanRange = 3.0f;
constexpr float kHandRange = 3.5f;
constexpr float kLookAhead = 22.0f;
constexpr float kBodyHalfWidth = 0.8f;  // half the woman's collecting volume
// How far ahead an obstacle is dodged: the woman in the time her side step takes, the hand a little
// sooner than its bouquets meet it.
constexpr float kWomanSight = 9.0f;
constexpr float kHandSight = 7.0f;
constexpr float kWomanStepReach = 5.0f;  // forward ground a side step across the track takes
constexpr float kHandPassing = 3.5f;     // the hand's nearest bouquets, whose loss takes all the rest
// Each bouquet takes the sideways place of the one before it about a fifteenth of a second later.
constexpr float kLinkLag = 1.0f / 15.0f;

bool Live(const Collider* c) { return c && c->isLive(); }

// Where a sliding obstacle at x will be `t` seconds on: it runs to and fro between its ends.
float SlidAt(const MoveRoutine& m, float x, float t) {
    const float len = m.max - m.min;
    if (!m.isInit || len <= 0) return x;
    // The to-and-fro run unfolded onto a line twice its length, travelled one way.
    const float p = std::clamp(x - m.min, 0.0f, len);
    const float u = std::fmod((m.dir > 0 ? p : 2 * len - p) + MoveRoutine::speed * t, 2 * len);
    return m.min + (u <= len ? u : 2 * len - u);
}

// How far from its middle a spinning object's collider (`box` when it is a box) reaches at any angle.
float SweepRadius(const Collider& c, const BoxCollider* box, const RotateAround& spin, const Bounds& now) {
    if (!box) return std::max({now.max.x - now.min.x, now.max.y - now.min.y, now.max.z - now.min.z}) * 0.5f;
    const Vec3 scale = c.transform().lossyScale();
    const Vec3 own = box->size();
    const Vec3 size{own.x * std::fabs(scale.x), own.y * std::fabs(scale.y), own.z * std::fabs(scale.z)};
    const float axisLength = std::sqrt(spin.axis.x * spin.axis.x + spin.axis.y * spin.axis.y + spin.axis.z * spin.axis.z);
    const float along = axisLength > 0
                            ? (size.x * spin.axis.x + size.y * spin.axis.y + size.z * spin.axis.z) / axisLength
                            : 0.0f;
    // Half the diagonal of the box's cross-section across the spin axis.
    return 0.5f * std::sqrt(std::max(size.x * size.x + size.y * size.y + size.z * size.z - along * along, 0.0f));
}

// The kinds of component the pilot gathers, as bits.
enum Kind : uint8_t {
    kCollider = 1,
    kBox = 2,
    kFlower = 4,
    kDoor = 8,
    kBouquet = 16,
    kMachine = 32,
    kSpin = 64,
    kSlide = 128,
};

// The first component of `o` of kind `kind` as a T, or none; `kinds` holds the kind of each of its components.
template <class T>
T* FirstOf(const GameObject& o, const std::vector<uint8_t>& kinds, uint8_t kind) {
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] & kind) return dynamic_cast<T*>(o.components()[i].get());
    return nullptr;
}

}  // namespace

Autopilot::Autopilot(GameSession& session, float skill, uint64_t seed)
    : session_(session),
      skill_(skill),
      random_(seed ^ 0x5eedULL),
      womanXs_(Spread(kWomanRange)),
      handXs_(Spread(kHandRange)) {}

Autopilot::Lanes Autopilot::Spread(float range) {
    Lanes xs;
    for (size_t i = 0; i < kLanes; ++i) xs[i] = -range + 2.0f * range * float(i) / float(kSteps - 1);
    return xs;
}

size_t Autopilot::FirstSlot(const std::type_info* type, size_t slots) {
    // The address's low bits are alignment; a multiplication spreads the rest over the high bits.
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(type)) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & (slots - 1);
}

uint8_t Autopilot::KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    const size_t mask = kinds_.size() - 1;
    for (size_t slot = FirstSlot(type, kinds_.size()); kinds_[slot].type; slot = (slot + 1) & mask)
        if (kinds_[slot].type == type) return kinds_[slot].kind;
    return Learn(c);
}

// Out of line, as it runs once per type: the look-up above stays short.
[[gnu::noinline]] uint8_t Autopilot::Learn(const Component& c) {
    uint8_t kind = 0;
    const Component* p = &c;
    if (dynamic_cast<const Collider*>(p)) kind |= kCollider;
    if (dynamic_cast<const BoxCollider*>(p)) kind |= kBox;
    if (dynamic_cast<const Flower*>(p)) kind |= kFlower;
    if (dynamic_cast<const Door*>(p)) kind |= kDoor;
    if (dynamic_cast<const StackObjects*>(p)) kind |= kBouquet;
    if (dynamic_cast<const ConverterMachine*>(p)) kind |= kMachine;
    if (dynamic_cast<const RotateAround*>(p)) kind |= kSpin;
    if (dynamic_cast<const MoveRoutine*>(p)) kind |= kSlide;
    // Kept at most half full: twice the room once it would be more.
    if (2 * (kindsKnown_ + 1) > kinds_.size()) {
        std::vector<KnownKind> known(2 * kinds_.size());
        known.swap(kinds_);
        for (const KnownKind& k : known)
            if (k.type) Keep(k);
    }
    Keep({&typeid(c), kind});
    ++kindsKnown_;
    return kind;
}

void Autopilot::Keep(KnownKind known) {
    size_t slot = FirstSlot(known.type, kinds_.size());
    while (kinds_[slot].type) slot = (slot + 1) & (kinds_.size() - 1);
    kinds_[slot] = known;
}

const Collider* Autopilot::FirstCollider(const GameObject& o) {
    for (const auto& component : o.components())
        if (KindOf(*component) & kCollider) return static_cast<const Collider*>(component.get());
    return nullptr;
}

void Autopilot::Rescan(Scene& scene) {
    track_ = Track{};
    track_.scanned = true;
    doorChoice_.clear();
    // One walk over the scene: most components are renderers, none of what the pilot looks for.
    std::vector<uint8_t>& kinds = componentKinds_;
    for (const auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        const auto& components = o->components();
        uint8_t all = 0;
        for (const auto& component : components) all |= KindOf(*component);
        if (!(all & (kCollider | kFlower | kDoor | kBouquet))) continue;
        // Only the few objects kept are looked at component by component.
        kinds.clear();
        for (const auto& component : components) kinds.push_back(KindOf(*component));
        const bool obstacle = (all & kCollider) && o->CompareTag("Obstacle");
        // The outline of the collider at i; none past the last component.
        auto outline = [&](size_t i) {
            if (i == components.size()) return ColliderOutline(nullptr, nullptr);
            auto* c = static_cast<Collider*>(components[i].get());
            return ColliderOutline(c, kinds[i] & kBox ? static_cast<const BoxCollider*>(c) : nullptr);
        };
        for (size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (kinds[i] & kCollider) {
                if (obstacle)
                    track_.obstacles.push_back({outline(i), FirstOf<const RotateAround>(*o, kinds, kSpin),
                                                FirstOf<const MoveRoutine>(*o, kinds, kSlide)});
                if (all & kMachine) track_.machines.push_back(outline(i));
                continue;
            }
            if (kinds[i] & kFlower) track_.flowers.push_back(static_cast<Flower*>(component));
            if (kinds[i] & kDoor) {
                size_t first = 0;
                while (first < kinds.size() && !(kinds[first] & kCollider)) ++first;
                track_.doors.push_back({static_cast<Door*>(component), outline(first)});
            }
            if (kinds[i] & kBouquet) track_.bouquets.push_back(static_cast<StackObjects*>(component));
        }
    }
    // Obstacles stay where the level put them, turning or sliding across the track at most: how far along it
    // each can reach is known once, and each decision looks only at those near the steered body.
    for (uint32_t i = 0; i < track_.obstacles.size(); ++i) {
        const Collider& c = *track_.obstacles[i].outline.collider();
        const Bounds b = c.bounds();
        const Vec3 pivot = c.transform().position();
        const float radius = (b.center() - pivot).Magnitude() + b.extents().Magnitude();
        track_.reaches.push_back({pivot.z - radius, pivot.z + radius, i});
        track_.longestReach = std::max(track_.longestReach, 2 * radius);
    }
    std::sort(track_.reaches.begin(), track_.reaches.end(), [](const Reach& a, const Reach& b) { return a.lo < b.lo; });
    near_.reserve(track_.obstacles.size());
    // Room for a span of everything on the track, so that choosing a way never allocates.
    doorChoice_.reserve(track_.doors.size());
    spans_.reserve(track_.obstacles.size() + track_.machines.size() + track_.flowers.size() + track_.doors.size() +
                   track_.bouquets.size());
}

void Autopilot::GatherNear(float fromZ, float toZ) {
    near_.clear();
    const auto& reaches = track_.reaches;
    auto it = std::lower_bound(reaches.begin(), reaches.end(), fromZ - track_.longestReach,
                               [](const Reach& r, float z) { return r.lo < z; });
    for (; it != reaches.end() && it->lo <= toZ; ++it)
        if (it->hi >= fromZ) near_.push_back(it->index);
    // In the order they were gathered, so that the spans and their sums come out as from a walk over all of them.
    std::sort(near_.begin(), near_.end());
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
    // The level and its pools exist from the frame after the level was made, and what they hold is fixed from
    // then on: the track is scanned before play begins.
    if (!track_.scanned && LevelHandler::I && LevelHandler::I->GetLevel()) Rescan(scene);
    if (steer == Steer::None) {
        Lift(input);
        TapButtons(input, now);
        return;
    }
    Camera* camera = Camera::main(scene);
    if (!camera) return;
    if (!track_.scanned) Rescan(scene);
    const Transform& moved = steer == Steer::Woman ? PlayerController::I->transform() : *StackController::I->parentPos;
    if (now >= nextDecisionAt_) {
        // A careless player looks less often and sometimes wanders off.
        nextDecisionAt_ = now + 0.05f + (1.0f - skill_) * 0.3f;
        targetX_ = ChooseTarget(steer, moved.position());
        // Wandering on foot costs flowers; with the hand it can cost the level, where even a careless player
        // takes more care.
        if (random_.Value() < (steer == Steer::Woman ? 0.65f : 0.35f) * (1.0f - skill_)) {
            const float range = steer == Steer::Woman ? kWomanRange : kHandRange;
            targetX_ = random_.Range(-range, range);
        }
    }
    SteerTowards(input, *camera, steer, moved, targetX_, dt);
}

float Autopilot::ChooseTarget(Steer steer, Vec3 at) {
    // In the runner half the stack reaches ahead of the hand; obstacles meet its lead first.
    float reach = 0;
    if (steer == Steer::Hand && StackController::I)
        reach = 1.6f * float(std::max<size_t>(StackController::I->lsStacked.size(), 1) - 1);

    // What lies ahead, gathered once: spans of x that attract or repel.
    spans_.clear();
    const float speed = steer == Steer::Woman ? Configs::Player::speed : Configs::Player::stackSpeed;
    // Bouquet k of the stack rides 1.6 k ahead of the hand and takes the hand's sideways place k link
    // lags later, so where the hand is now decides where bouquet k meets an obstacle: each bouquet further
    // out meets it this much earlier in the hand's time.
    const int links = steer == Steer::Hand ? int(reach / 1.6f + 0.5f) : 0;
    const float perLink = 1.6f / speed + kLinkLag;
    const float sight = (steer == Steer::Woman ? kWomanSight : kHandSight) / speed;
    // Half the width of what an obstacle can meet: the woman's collecting volume, or a stacked bouquet.
    float halfWidth = kBodyHalfWidth;
    if (steer == Steer::Hand && StackController::I && !StackController::I->lsStacked.empty())
        if (const Collider* c = FirstCollider(StackController::I->lsStacked.front()->gameObject())) {
            const Bounds b = c->bounds();
            halfWidth = (b.max.x - b.min.x) * 0.5f;
        }
    // Only obstacles within the look below can count: those between just behind the hand and the sight of the
    // stack's far end, with a unit to spare either way.
    GatherNear(at.z - 1.5f, at.z + 1.5f + speed * (sight + perLink * float(links)));
    for (uint32_t index : near_) {
        Obstacle& obstacle = track_.obstacles[index];
        Collider* c = obstacle.outline.collider();
        if (!Live(c)) continue;
        const Bounds b = obstacle.outline.bounds();
        // In the hand's time from now: when the hand itself passes it, and when the far end meets it.
        const float handPasses = (b.max.z + 0.5f - at.z) / speed;
        const float farEndMeets = (b.min.z - 0.5f - at.z) / speed - perLink * float(links);
        if (handPasses < 0 || farEndMeets > sight) continue;
        // A bouquet that meets an obstacle takes those beyond it along: one met only by the far end of the
        // stack costs a few, one the hand's own bouquets meet costs them all.
        const float nearest =
            std::ceil(std::max(((b.min.z - 0.5f - at.z) / speed - sight) / perLink, 0.0f));
        // The woman loses a fifth of a rank to any obstacle: no line of flowers is worth one.
        const float cost = steer == Steer::Woman
                               ? -1000.0f
                               : -20.0f - 80.0f * (float(links + 1) - std::min(nearest, float(links))) / float(links + 1);
        // The woman's volume is a guess at her outline; a bouquet's box is exact, and the hand's reach
        // beside a sliding hedge leaves little more.
        const size_t first = spans_.size();
        const float margin = halfWidth + (steer == Steer::Woman ? 0.25f : 0.1f);
        if (const RotateAround* spin = obstacle.spin) {
            // A spinning bar sweeps a whole circle: keep out of all of it, not just where it points now. Its
            // edge is known exactly, so a narrow margin leaves the fair line beside it open.
            const float mid = (b.min.x + b.max.x) * 0.5f;
            const float radius = SweepRadius(*c, obstacle.outline.box(), *spin, b) + halfWidth + 0.1f;
            spans_.push_back({mid - radius, mid + radius, cost});
        } else if (const MoveRoutine* slide = obstacle.slide) {
            // A sliding one: where it will be when the bouquets (or the woman) the hand's place now decides
            // meet it. A careful player sees that far ahead; a careless one only where it is now.
            const float x = c->transform().position().x;
            const float pass = (b.max.z - b.min.z + 1.0f) / speed;  // how long one body takes to pass it
            // A bouquet whose sideways place is settled within the next moment (as long as the hand's nearest
            // bouquets take to pass it) is swept through everything between where the hand is and where it goes:
            // a step across its span costs as much as standing in it. Along a long stack that moment comes for
            // the far end while the hand is still well short of the obstacle.
            const float settling = (kHandPassing - 0.5f) / speed;
            const size_t before = spans_.size();
            for (int k = 0; k <= links; ++k) {
                const float decided = (b.min.z - 0.5f - at.z) / speed - perLink * float(k);
                if (decided + pass < 0 || decided > sight) continue;
                const float meets = std::max(decided + kLinkLag * float(k), 0.0f) * skill_;
                const bool swept = steer == Steer::Hand && decided < settling;
                for (float t : {meets, meets + pass * skill_}) {
                    const float shift = SlidAt(*slide, x, t) - x;
                    spans_.push_back({b.min.x + shift - margin, b.max.x + shift + margin, 0.0f, swept});
                }
            }
            // The x blocked for most of them costs the most; for all of them, as much as a still obstacle.
            for (size_t i = before; i < spans_.size(); ++i) spans_[i].weight = cost / float(spans_.size() - before);
        } else {
            spans_.push_back({b.min.x - margin, b.max.x + margin, cost});
        }
        // One the woman is about to reach, or the hand's own bouquets are passing, is in the way of any step
        // across it, not only of standing in it.
        const bool passing = steer == Steer::Woman ? b.min.z - at.z < kWomanStepReach
                                                   : b.min.z - at.z < kHandPassing && b.max.z + 0.5f > at.z;
        if (passing)
            for (size_t i = first; i < spans_.size(); ++i) spans_[i].crossed = true;
    }
    if (steer == Steer::Woman) {
        for (Flower* f : track_.flowers) {
            if (!f->isLive() || f->isCollected) continue;
            const Vec3 p = f->transform().position();
            const float dz = p.z - at.z;
            // A careless player notices flowers only close ahead.
            if (dz < 0.5f || dz > kLookAhead * (0.25f + 0.75f * skill_)) continue;
            spans_.push_back({p.x - 1.0f, p.x + 1.0f, 3.0f / (1.0f + dz * 0.15f)});
        }
        for (DoorWay& way : track_.doors) {
            const Door* d = way.door;
            if (!d->parentGate || d->parentGate->isUsed || !d->isLive()) continue;
            if (!Live(way.outline.collider())) continue;
            const Bounds b = way.outline.bounds();
            if (b.max.z < at.z || b.min.z > at.z + kLookAhead + 8.0f) continue;
            auto it = std::find_if(doorChoice_.begin(), doorChoice_.end(),
                                   [&](const auto& choice) { return choice.first == d->parentGate; });
            if (it == doorChoice_.end())
                it = doorChoice_.insert(it, {d->parentGate, random_.Value() < 0.3f + 0.7f * skill_});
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
        for (ColliderOutline& machine : track_.machines) {
            if (!Live(machine.collider())) continue;
            const Bounds b = machine.bounds();
            if (b.max.z < at.z || b.min.z > at.z + reach + kLookAhead) continue;
            spans_.push_back({b.min.x + 0.3f, b.max.x - 0.3f, 10.0f});
        }
    }

    // Every candidate x sums the weights of the spans it meets in the order of the spans; going span by span
    // over all candidates at once keeps each sum's order (and so its rounding) and lets the compiler work on
    // several candidates at a time. A span missed adds 0, which leaves a score as it was (a -0 turns +0, and
    // the two compare the same).
    const Lanes& xs = steer == Steer::Woman ? womanXs_ : handXs_;
    Lanes scores;
    for (size_t i = 0; i < kLanes; ++i) scores[i] = -0.05f * std::fabs(xs[i] - at.x);  // keep still when nothing matters
    const float from = at.x;
    for (const Span& sp : spans_) {
        const float lo = sp.lo, hi = sp.hi, weight = sp.weight;
        if (sp.crossed) {
            for (size_t i = 0; i < kLanes; ++i) {
                const bool met = std::max(lo, std::min(xs[i], from)) < std::min(hi, std::max(xs[i], from));
                scores[i] += met ? weight : 0.0f;
            }
        } else {
            for (size_t i = 0; i < kLanes; ++i) {
                const bool met = xs[i] > lo && xs[i] < hi;
                scores[i] += met ? weight : 0.0f;
            }
        }
    }
    float best = at.x, bestScore = -1e9f;
    for (int i = 0; i < kSteps; ++i) {
        if (scores[size_t(i)] > bestScore) {
            bestScore = scores[size_t(i)];
            best = xs[size_t(i)];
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
    const float maxSpeed = 8.0f + 6.0f * skill_;  // world units per second the finger may ask for
    float dx = std::clamp(targetX - at.x, -maxSpeed * dt, maxSpeed * dt);
    // The hand moves twice the finger's movement on the ground.
    const float groundDx = steer == Steer::Hand ? dx * 0.5f : dx;
    // Standing where it heads (about a quarter of the frames), the body needs no move: the two points on
    // screen would be the same one, and the finger would move by 0.
    if (groundDx != 0) {
        const Vec3 p0 = camera.WorldToScreenPoint(at);
        const Vec3 p1 = camera.WorldToScreenPoint(at + Vec3{groundDx, 0, 0});
        finger_.x += p1.x - p0.x;
    }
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
    buttons_.clear();
    ui->activePanel->gameObject().GetComponentsInChildren(buttons_);
    for (Button* b : buttons_) {
        if (!b->IsInteractable()) continue;
        RectTransform* rect = b->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        tap(Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        return;
    }
}

}  // namespace bloom::app
