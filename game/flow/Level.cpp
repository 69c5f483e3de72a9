#include "Level.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "DelayedAction.h"
#include "MechanicsSwitcher.h"
#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/field/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"
#include "game/stack/StackObjects.h"

namespace bloom {

namespace {

// Waits the game runs at most once at a time besides the bounce waves and the
// gates: the walk to the hand-over, the throws, the camera's start, two in the
// result view and three at the level end.
constexpr int kOtherWaits = 8;

// What the scene holds that play makes room for, gathered in one pass by the
// components' registered type names (a cast, or a type_info comparison, per
// kind and component would cost more than the rest of this work).
struct Census {
    size_t pooledBouquets = 0, looseBouquets = 0, machines = 0, gates = 0, colliders = 0, canvases = 0, rects = 0;
    std::vector<EventSystem*> eventSystems;
    std::vector<Animator*> animators;
    std::vector<ParticleSystem*> particles;

    explicit Census(const Scene& scene) {
        const Transform* pool = PoolManager::I ? &PoolManager::I->transform() : nullptr;
        for (const auto& o : scene.objects()) {
            if (o->destroyed()) continue;
            for (const auto& c : o->components()) {
                Component* k = c.get();
                const std::string_view type = k->TypeName();
                if (type == "StackObjects")
                    ++(k->transform().parent() == pool ? pooledBouquets : looseBouquets);
                else if (type == "BoxCollider" || type == "SphereCollider")
                    ++colliders;
                else if (type == "RectTransform")
                    ++rects;
                else if (type == "Canvas")
                    ++canvases;
                else if (type == "ConverterMachine")
                    ++machines;
                else if (type == "WeatherGate")
                    ++gates;
                else if (type == "Animator")
                    animators.push_back(static_cast<Animator*>(k));
                else if (type == "ParticleSystem")
                    particles.push_back(static_cast<ParticleSystem*>(k));
                else if (type == "EventSystem")
                    eventSystems.push_back(static_cast<EventSystem*>(k));
            }
        }
    }

    // The most bouquets the stack can gather: those thrown at the hand-over
    // (as many as her top rank throws, and no more than the pool lends at
    // once) and the loose ones lying in the level. Each can be in the air at once too.
    size_t MostStacked() const {
        return std::min(pooledBouquets, size_t(PlayerController::MostThrown())) + looseBouquets;
    }
};

// The most the level can have of each thing at once, counted from the scene
// with the level and the pools in it, reserved where play would grow a list.
void ReserveForPlay(Scene& scene) {
    const Census census(scene);
    const size_t bouquets = census.MostStacked();
    if (StackController::I) StackController::I->ReserveFor(int(bouquets));
    if (auto* tweens = scene.Service<TweenManager>()) tweens->ReservePaths(bouquets, StackObjects::kFlightPoints + 1);

    // A converted bouquet sends a bounce wave down the stack, one wait at a
    // time: as many waves at once as conversions, each bouquet once per machine.
    const int waits = int(bouquets * std::max<size_t>(census.machines, 1) + census.gates) + kOtherWaits;
    if (auto* routines = scene.Service<RoutineScheduler>()) routines->Reserve(size_t(waits));
    DelayedAction::Reserve(waits);
    if (PlayerController::I) PlayerController::I->ReserveHandOver();

    // Each collider touching another at once, moving ones included.
    if (auto* physics = scene.Service<PhysicsWorld>()) physics->ReserveContacts(census.colliders);

    Canvas::ReserveLive(census.canvases);
    for (EventSystem* e : census.eventSystems) e->Reserve(census.canvases, census.rects);
    // Animators and particle systems of objects first switched on during play would make their lists then.
    for (Animator* a : census.animators) a->ReserveParams();
    for (ParticleSystem* p : census.particles) p->ReservePool();
}

}  // namespace

void Level::Start() {
    ReserveForPlay(scene());
    if (!tr_mechanicSwitcherPos || !StackController::I || !StackController::I->mechanicsSwitcher) return;
    StackController::I->mechanicsSwitcher->transform().SetPosition(tr_mechanicSwitcherPos->position());
}

void Level::Fields(FieldVisitor& v) { v.Ref("tr_mechanicSwitcherPos", tr_mechanicSwitcherPos); }

}  // namespace bloom
