// A pooled bouquet of the runner half. Once collected it follows the bouquet
// before it in a loose chain that trails sideways at a fixed spacing along the
// track. Converter machines raise its kind (look, bounce wave, the hand's pose),
// obstacles knock it and those ahead off the stack, and at the level end it
// leaves for an end point, a multiplier cube or the end.
#pragma once
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/field/PoolObject.h"

namespace bloom {

class ParticleSystem;

class StackObjects : public PoolObject {
public:
    // Points of a thrown flight (to the stack at the hand-over, off it when knocked).
    static constexpr size_t kFlightPoints = 20;

    StackObjects* previousOne = nullptr;  // the bouquet it follows; none for the held one
    bool isCollected = false;             // part of the stack
    bool canCollect = false;              // may join the stack; false for good once it leaves for the end
    float offset = 1.6f;                  // spacing ahead of the bouquet it follows, world forward
    int id = 0;                           // its kind; 0 plain, one up per matching machine
    std::vector<GameObject*> idObjects;   // one look per kind; only idObjects[id] is shown
    Collider* col = nullptr;              // its "StackedFlower" trigger
    ParticleSystem* psConvert = nullptr;  // optional: bursts at each conversion
    Tween t;                              // the running bounce, or none

    // Leaves the stack, object off, forgets the one it followed, not collected.
    void OnDeactivate() override;
    // Pops up from nothing, object on, kind back to 0.
    void OnSpawn() override;
    // Waits inactive with kind 0, not collected, collectable.
    void OnCreated() override;

    // Kind `newID`: its look, and the hand's pose when it is the held bouquet.
    void SetID(int newID);
    // A machine numbered exactly one above its kind raises it, with a light pulse and a bounce wave to the hand.
    void TryToSetNewID(int machineID);
    // Joins the far end of the stack, following the last one there, when it may be collected (and there is a
    // hand). One already in the stack keeps its place.
    void OnCollected();
    void SetPreviousObject(StackObjects* p) { previousOne = p; }
    // Each frame while stacked and the hand runs: follows its place in the chain. Not stacked, it sleeps
    // through the update passes until OnCollected wakes it.
    void Update() override;
    // Falls off the stack (isFirst: with everything ahead of it), then the throw. Not collected: nothing.
    void Drop(bool isFirst);
    // Thrown 8 to 12 units ahead in an arc over 1 s, collider off meanwhile; lands collectable.
    void DropAnim();
    // While collected: picks up loose bouquets, meets obstacles, the finish, multipliers and the end.
    void OnTriggerEnter(Collider& other) override;
    // Pops (from scale 0 when fromZero), restarting a running bounce; with useWave the one it follows bounces 0.1 s
    // later.
    void BounceEffect(bool fromZero, bool useWave);
    // `progress` (0 to 1) of the way through its throw onto the hand: between leaving her and landing upright it
    // turns its flowers towards the camera, which sees the flight from below.
    void TurnInFlight(float progress);

    std::string_view TypeName() const override { return "StackObjects"; }
    void Fields(FieldVisitor& v) override;

private:
    void ResetID();
    void SetObjectVisible();
    // Every look back upright on the bouquet.
    void Upright();
    void ChangeHandAnim();
    void Move();
    // "Finish": flies to the level end's next end point, if one is left.
    void GotoEndPosition();
    // "Multiplier": steps aside onto the cube `go` and marks it used.
    void GotoSideForMultiplier(GameObject& go);
    // Leaves the stack at the level end; the one that followed it follows the one before it (or the hand).
    // An emptied stack doubles the hand's speed.
    void RemoveForLevelEnd();
    // "End": shrinks away and returns to the pool.
    void OnEndEntered();
};

}  // namespace bloom
