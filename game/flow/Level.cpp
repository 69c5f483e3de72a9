#include "Level.h"

#include <algorithm>
#include <vector>

#include "DelayedAction.h"
#include "MechanicsSwitcher.h"
#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/field/PoolManager.h"
#include "game/field/WeatherGate.h"
#include "game/player/PlayerController.h"
#include "game/stack/ConverterMachine.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"

namespace bloom {

namespace {

// Waits the game runs at most once at a time besides the bounce waves and the
// gates: the walk to the hand-over, the throws, the camera's start, two in the
// result view and three at the level end.
constexpr int kOtherWaits = 8;

template <class T>
size_t CountOf(const Scene& scene) {
    std::vector<T*> all;
    scene.FindAll(all);
    return all.size();
}

// The most bouquets the stack can gather: those thrown at the hand-over (as
// many as her top rank throws, and no more than the pool lends at once) and
// the loose ones lying in the level. Each can be in the air at once too.
size_t MostStacked(const Scene& scene) {
    std::vector<StackObjects*> all;
    scene.FindAll(all);
    const Transform* pool = PoolManager::I ? &PoolManager::I->transform() : nullptr;
    const auto pooled = size_t(
        std::count_if(all.begin(), all.end(), [pool](StackObjects* b) { return b->transform().parent() == pool; }));
    return std::min(pooled, size_t(PlayerController::MostThrown())) + (all.size() - pooled);
}

// The most the level can have of each thing at once, counted from the scene
// with the level and the pools in it, reserved where play would grow a list.
void ReserveForPlay(Scene& scene) {
    const size_t bouquets = MostStacked(scene);
    if (StackController::I) StackController::I->ReserveFor(int(bouquets));
    if (auto* tweens = scene.Service<TweenManager>()) tweens->ReservePaths(bouquets, StackObjects::kFlightPoints + 1);

    // A converted bouquet sends a bounce wave down the stack, one wait at a
    // time: as many waves at once as conversions, each bouquet once per machine.
    const size_t machines = std::max<size_t>(CountOf<ConverterMachine>(scene), 1);
    const int waits = int(bouquets * machines + CountOf<WeatherGate>(scene)) + kOtherWaits;
    if (auto* routines = scene.Service<RoutineScheduler>()) routines->Reserve(size_t(waits));
    DelayedAction::Reserve(waits);
    if (PlayerController::I) PlayerController::I->ReserveHandOver();

    // Each collider touching another at once, moving ones included.
    if (auto* physics = scene.Service<PhysicsWorld>()) physics->ReserveContacts(CountOf<Collider>(scene));

    const size_t canvases = CountOf<Canvas>(scene);
    Canvas::ReserveLive(canvases);
    std::vector<EventSystem*> events;
    scene.FindAll(events);
    for (EventSystem* e : events) e->Reserve(canvases, CountOf<RectTransform>(scene));

    // Animators and particle systems of objects first switched on during play would make their lists then.
    std::vector<Animator*> animators;
    scene.FindAll(animators);
    for (Animator* a : animators) a->ReserveParams();
    std::vector<ParticleSystem*> particles;
    scene.FindAll(particles);
    for (ParticleSystem* p : particles) p->ReservePool();
}

}  // namespace

void Level::Start() {
    ReserveForPlay(scene());
    if (!tr_mechanicSwitcherPos || !StackController::I || !StackController::I->mechanicsSwitcher) return;
    StackController::I->mechanicsSwitcher->transform().SetPosition(tr_mechanicSwitcherPos->position());
}

void Level::Fields(FieldVisitor& v) { v.Ref("tr_mechanicSwitcherPos", tr_mechanicSwitcherPos); }

}  // namespace bloom
