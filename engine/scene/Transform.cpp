#include "Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Behaviour.h"
#include "GameObject.h"

namespace bloom {

namespace {

// Most parents are neither turned nor scaled (the containers objects are laid
// out and stacked in). Turning by the identity rotation and scaling by one
// change a finite value only by making a negative zero positive, as adding +0
// does: every product with the rotation's zeros is a zero, and 1 * v is v.
// These give what the general arithmetic gives, bit for bit, with less of it.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 PlusZero(Vec3 v) { return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}; }
// The identity times `q`: `q` plus zero as well, when w is not negative (for a
// negative w the zeros' signs come out otherwise).
bool IdentityTimesIsPlusZero(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           !std::signbit(q.w);
}
Quat PlusZero(Quat q) { return {q.x + 0.0f, q.y + 0.0f, q.z + 0.0f, q.w + 0.0f}; }
// Compared by bits: the shortcuts above hold for exactly these.
bool Plain(Quat rotation, Vec3 scale) {
    const Quat identity = Quat::Identity();
    const Vec3 one = Vec3::One();
    return std::memcmp(&rotation, &identity, sizeof rotation) == 0 && std::memcmp(&scale, &one, sizeof scale) == 0;
}

}  // namespace

void Transform::MarkStale() {
    stale_ = true;
    for (PlacementWatcher* w = watchers_; w; w = w->nextWatcher_)
        if (!w->turnsOnly_) w->OnPlacementChanged();
    // Children that nobody read since the last marking are out of date already (a bouquet's six
    // looks, a spinner's blades): the walk need not visit them. Cleared before it, so that a
    // watcher below that reads its placement during the walk leaves it set again.
    if (!freshChildren_) return;
    freshChildren_ = false;
    for (Transform* c : children_)
        if (!c->stale_) c->MarkStale();
}

void Transform::MarkTurned() {
    // Moved since it was last read, it has told the watchers of every change already.
    const bool told = stale_;
    stale_ = turnStale_ = true;
    for (PlacementWatcher* w = watchers_; w; w = w->nextWatcher_)
        if (!told || w->turnsOnly_) w->OnPlacementChanged();
    // Children whose rotation nobody read since the last turn are out of date already; one moved
    // since its last read still has watchers of turns to tell.
    if (!freshTurnChildren_) return;
    freshTurnChildren_ = freshChildren_ = false;
    for (Transform* c : children_)
        if (!c->turnStale_) c->MarkTurned();
}

void Transform::AddWatcher(PlacementWatcher& w) {
    // A sleeping driver would move this without telling.
    if (floating_) WakeDrivers();
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::RemoveWatcher(PlacementWatcher& w) {
    for (PlacementWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
        if (*at == &w) {
            *at = w.nextWatcher_;
            w.nextWatcher_ = nullptr;
            return;
        }
}

void Transform::Recompute() const {
    CatchUpDriver();
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        plain_ = Plain(worldRotation_, worldScale_);
    } else {
        const Transform& up = *parent_;
        up.Settle();
        if (!localNoted_) NoteLocal();
        if (up.plain_ && turnPlusZero_ && Finite(localPosition_)) {
            worldPosition_ = up.worldPosition_ + PlusZero(localPosition_);
            worldRotation_ = PlusZero(localRotation_);
            worldScale_ = Vec3::Scale(up.worldScale_, localScale_);
            // Scaled by exactly one, only a scale of one gives one.
            plain_ = turnNone_ && scaleOne_;
        } else {
            ComposeUnder(up);
        }
    }
    // Following a sleeping driver, it may have moved by the next read without a word.
    stale_ = turnStale_ = floating_;
    if (parent_) parent_->freshChildren_ = parent_->freshTurnChildren_ = true;
}

void Transform::ComposeUnder(const Transform& up) const {
    worldPosition_ = up.worldPosition_ + up.worldRotation_ * Vec3::Scale(up.worldScale_, localPosition_);
    worldRotation_ = up.worldRotation_ * localRotation_;
    worldScale_ = Vec3::Scale(up.worldScale_, localScale_);
    plain_ = Plain(worldRotation_, worldScale_);
}

void Transform::NoteLocal() const {
    localNoted_ = true;
    turnPlusZero_ = IdentityTimesIsPlusZero(localRotation_);
    // Plus zero, only a zero of either sign gives +0 and only 1 gives 1.
    const Quat& q = localRotation_;
    turnNone_ = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
    // Only 1 itself compares equal to 1.
    scaleOne_ = localScale_.x == 1.0f && localScale_.y == 1.0f && localScale_.z == 1.0f;
}

void Transform::RunDriver() const {
    // Its steps set the local values through the setters: they must not ask it again.
    Behaviour* driver = driver_;
    auto* self = const_cast<Transform*>(this);
    self->driver_ = nullptr;
    driver->CatchUp();
    self->driver_ = driver;
    self->guarded_ = true;  // a holder below may have let go meanwhile and found no driver here
}

bool Transform::TakeDriver(Behaviour& driver, bool holding) {
    if (driver_) return false;
    if (holding) {
        for (const Transform* c : children_)
            if (c->WatchedAtOrBelow()) return false;
        holding_ = true;
        for (Transform* t = parent_; t; t = t->parent_) {
            ++t->holdersBelow_;
            t->guarded_ = true;
        }
    } else if (WatchedAtOrBelow()) {
        return false;
    }
    driver_ = &driver;
    guarded_ = true;
    SetFloating(true);
    return true;
}

void Transform::DropDriver() {
    driver_ = nullptr;
    guarded_ = holdersBelow_ != 0;
    // Still following one above, it stays as it is.
    if (!(parent_ && parent_->floating_)) SetFloating(false);
    if (!holding_) return;
    holding_ = false;
    for (Transform* t = parent_; t; t = t->parent_) {
        --t->holdersBelow_;
        t->guarded_ = t->driver_ || t->holdersBelow_;
    }
    for (PlacementWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnHoldEnded();
}

void Transform::WakeDriver() {
    if (driver_) driver_->WakeForUpdates();
}

void Transform::PrepareWrite() {
    if (holdersBelow_) WakeHoldersBelow();
    if (!driver_) return;
    if (holding_)
        driver_->WakeForUpdates();
    else
        RunDriver();
}

void Transform::WakeHoldersBelow() {
    for (Transform* c : children_) {
        if (c->holdersBelow_) c->WakeHoldersBelow();
        if (c->holding_ && c->driver_) c->driver_->WakeForUpdates();
    }
}

void Transform::SetFloating(bool on) {
    if (!on && !floating_) return;  // its values and its watchers' notices are its own
    floating_ = on;
    // A floating transform is stale; one that stops floating is still stale
    // until read, so the world values are worked out from the caught-up ones.
    stale_ = turnStale_ = true;
    for (Transform* c : children_)
        if (on || !c->driver_) c->SetFloating(on);
}

bool Transform::WatchedAtOrBelow() const {
    if (watchers_) return true;
    for (const Transform* c : children_)
        if (c->WatchedAtOrBelow()) return true;
    return false;
}

void Transform::WakeDrivers() {
    for (Transform* t = this; t; t = t->parent_)
        if (Behaviour* d = t->driver_) d->WakeForUpdates();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Settle();
    if (plain_ && Finite(local)) return worldPosition_ + PlusZero(local);
    return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Settle();
    // Undoing the identity rotation adds zero too; dividing by one changes nothing.
    if (plain_ && Finite(world - worldPosition_)) return PlusZero(world - worldPosition_);
    return InverseTurned(world);
}

Vec3 Transform::InverseTurned(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 d = Quat::Inverse(rotation()) * (world - position());
    auto safe = [](float v, float k) { return k == 0.0f ? 0.0f : v / k; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * world : world);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - position();
    if (dir.Normalized() == Vec3::Zero()) return;
    SetRotation(Quat::LookRotation(dir, up));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;
    // A holding driver here or below follows the old parents to this moment.
    BeforeWrite();
    Vec3 wp, ws;
    Quat wr;
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    bool wasActive = owner_.activeInHierarchy();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.UpdateHierarchyActive();  // before anything watching the move can ask
    if (parent_ && parent_->floating_) {
        // Moved below a driven transform: a watcher here wakes its driver; else this follows it too.
        if (WatchedAtOrBelow())
            parent_->WakeDrivers();
        else if (!floating_)
            SetFloating(true);
    } else if (floating_ && !driver_) {
        SetFloating(false);
    }
    Turned();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        auto safe = [](float v, float k) { return k == 0.0f ? v : v / k; };
        SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
    }
    owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->owner_.name == name) return c;
        if (Transform* f = c->Find(name)) return f;
    }
    return nullptr;
}

}  // namespace bloom
