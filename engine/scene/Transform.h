// Placement of a scene object: local position, rotation and scale relative to
// its parent, the parent/child links, and the world values derived from them.
// World values are kept from the last read and worked out again only after
// this transform or one of its parents changed, so reading them is cheap, and
// watchers (colliders) are told when that happens, so nothing has to ask
// every transform "did you move?".
#pragma once
#include <string>
#include <vector>

#include "../core/Quat.h"
#include "../core/Vec3.h"
#include "ObjectStorage.h"

namespace bloom {

class Behaviour;
class GameObject;
class Transform;

// Told when the world placement of a transform it watches may have changed: a
// local value of that transform or of a parent was set, or a parent link
// changed. It is told once until the placement is read again, so a watcher
// that reads it (position(), rotation(), lossyScale()) when told hears of the
// next change too. It must not change transforms from inside the notice.
class PlacementWatcher {
public:
    virtual void OnPlacementChanged() = 0;
    // Told when the sleeping driver that held this watcher (see
    // Transform::TakeDriver) lets go: the placement has changed since without a notice.
    virtual void OnHoldEnded() {}

protected:
    // One that minds only the world rotation (`turnsOnly`) is told only when
    // that may have changed: a local rotation of the transform or of a parent
    // was set, or a parent link changed. Moves and scalings leave it as it was
    // and say nothing, also to a watcher that has not read the placement since.
    explicit PlacementWatcher(bool turnsOnly = false) : turnsOnly_(turnsOnly) {}
    ~PlacementWatcher() = default;

private:
    friend class Transform;
    PlacementWatcher* nextWatcher_ = nullptr;
    bool turnsOnly_;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values, relative to the parent (world values for a root).
    Vec3 localPosition() const {
        CatchUpDriver();
        return localPosition_;
    }
    Quat localRotation() const {
        CatchUpDriver();
        return localRotation_;
    }
    Vec3 localScale() const {
        CatchUpDriver();
        return localScale_;
    }
    Vec3 localEulerAngles() const { return localRotation().EulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        BeforeWrite();
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(Quat q) {
        BeforeWrite();
        localRotation_ = q.Normalized();
        localNoted_ = false;
        Turned();
    }
    void SetLocalEulerAngles(Vec3 e) {
        BeforeWrite();
        localRotation_ = Quat::Euler(e);
        localNoted_ = false;
        Turned();
    }
    // The same for angles whose Quat::Euler the caller holds already (a builder's plan).
    void SetLocalEulerRotation(Quat fromEuler) {
        BeforeWrite();
        localRotation_ = fromEuler;
        localNoted_ = false;
        Turned();
    }
    void SetLocalScale(Vec3 s) {
        BeforeWrite();
        localScale_ = s;
        localNoted_ = false;
        Changed();
    }

    // World values, derived through the parents.
    Vec3 position() const {
        Settle();
        return worldPosition_;
    }
    Quat rotation() const {
        Settle();
        return worldRotation_;
    }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    // Product of the scales up the chain (exact for uniform or axis-aligned scales).
    Vec3 lossyScale() const {
        Settle();
        return worldScale_;
    }
    // Watching starts when added; a watcher is removed before it goes. Added
    // at or below a driven transform, it wakes the driver (see below).
    void AddWatcher(PlacementWatcher& w);
    void RemoveWatcher(PlacementWatcher& w);
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 world) { SetRotation(Quat::Euler(world)); }

    // A behaviour whose Update only moves this transform (a spinner) may sleep
    // through updates as its driver while nothing watches this transform or
    // one below it: then every read or write of this transform's local values,
    // and every read of a world value of it or of one below it, first has the
    // driver catch up, so that what is read is what the frames it slept
    // through would have left. Refused (false) while a watcher is there; a
    // watcher added later, or a watched object moved below, wakes the driver.
    // A `holding` driver (one whose steps depend on the placement above, or
    // whose watchers keep still while it sleeps: a collider held within the
    // box its moves stay in) may take this transform with its own watchers,
    // none below; it is woken, caught up, before anything else sets a local
    // value of this transform or of one above it, or re-parents one of them,
    // and the watchers hear OnHoldEnded when it lets go.
    bool TakeDriver(Behaviour& driver, bool holding = false);
    // Back to plain values: the driver has caught up and is waking (or its object is going).
    void DropDriver();
    // Wakes this transform's sleeping driver, caught up (none: nothing happens).
    void WakeDriver();
    bool driven() const { return driver_ != nullptr; }
    // Something watches this transform itself (it would refuse a driver).
    bool watched() const { return watchers_ != nullptr; }
    // Exactly one thing watches this transform itself.
    bool watchedOnce() const { return watchers_ && !watchers_->nextWatcher_; }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    // Local point of this transform to world, and back. A child's local position
    // placed so is that child's position(), to the bit.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    // Turns so that forward points at `worldPoint`, with `up` as the up hint.
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
    // Rotates by Euler angles about the own axes.
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation() * Quat::Euler(eulerDegrees)); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the
    // local values are kept. A null parent makes this a root. Cycles are refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    using ChildList = std::vector<Transform*, ObjectStorage::Allocator<Transform*>>;
    const ChildList& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    // Room for `n` children in all, so that parenting up to that many allocates nothing.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    // First descendant (depth first) whose object has this name, or none.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;
    // SetParent(&parent, false) for a transform just made: no children, no
    // components, nothing watching it, so nothing else can change.
    void AttachNew(Transform& parent) {
        parent_ = &parent;
        parent.children_.push_back(this);
        stale_ = turnStale_ = true;
        floating_ = parent.floating_;
    }
    // Marks the world values of this subtree as out of date. A transform whose
    // values are out of date has all its descendants out of date too (working
    // a child out works its parents out first), so the walk stops there.
    void Changed() {
        if (stale_) return;
        MarkStale();
    }
    void MarkStale();
    // The same for a change that may turn this subtree (a rotation or a parent link): it also
    // reaches the watchers of turns, and the children whose rotation was read since the last turn.
    void Turned() {
        if (turnStale_) return;
        MarkTurned();
    }
    void MarkTurned();
    void Settle() const {
        if (stale_) Recompute();
    }
    void Recompute() const;
    // Works out what Recompute asks of the local rotation and scale, once after they were set.
    void NoteLocal() const;
    // The world values below `up`, turned and scaled by it (out of line: most parents are plain).
    [[gnu::noinline]] void ComposeUnder(const Transform& up) const;
    // InverseTransformPoint below a turn or a scale (out of line for the same reason).
    [[gnu::noinline]] Vec3 InverseTurned(Vec3 world) const;
    void CatchUpDriver() const {
        if (driver_) RunDriver();
    }
    void RunDriver() const;
    // Before a local value is set: a holding driver here or below wakes, a plain one here catches up.
    void BeforeWrite() {
        if (guarded_) PrepareWrite();
    }
    void PrepareWrite();
    void WakeHoldersBelow();
    // Follows (or stops following) a sleeping driver at or above: the whole
    // subtree, except below a transform with a driver of its own, which keeps following it.
    void SetFloating(bool on);
    bool WatchedAtOrBelow() const;
    // Wakes the driver of this transform and those of its parents, caught up.
    void WakeDrivers();

    GameObject& owner_;
    PlacementWatcher* watchers_ = nullptr;
    Behaviour* driver_ = nullptr;  // sleeping, it moves this transform when caught up
    bool holding_ = false;         // the driver is a holding one
    // Holding drivers on transforms below this one (not on this one).
    unsigned short holdersBelow_ = 0;
    // A driver here or holding drivers below: what a write looks at, in one flag. While the driver
    // catches up it may be either, as its steps' writes have nothing to ask.
    bool guarded_ = false;
    mutable bool stale_ = false;   // the world values below are out of date
    // The world rotation below may be out of date too, and the watchers of turns were told.
    mutable bool turnStale_ = false;
    // A child's world values may have been worked out since this one was last marked stale,
    // and since it was last marked turned.
    mutable bool freshChildren_ = false;
    mutable bool freshTurnChildren_ = false;
    // The world rotation is exactly the identity and the world scale exactly one
    // (as of the last working out), so children and points skip turning and scaling.
    mutable bool plain_ = true;
    // This transform or a parent has a sleeping driver: nothing watches it,
    // its world values are worked out at every read, so it stays stale.
    bool floating_ = false;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // Of the local values, kept as they are set: the identity turned by this rotation gives it plus
    // zero, the rotation plus zero is the identity, the scale is exactly one (then below a plain
    // parent this one is plain too).
    mutable bool turnPlusZero_ = true;
    mutable bool turnNone_ = true;
    mutable bool scaleOne_ = true;
    mutable bool localNoted_ = true;  // the three above are of the local values as they are
    Transform* parent_ = nullptr;
    ChildList children_;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace bloom
