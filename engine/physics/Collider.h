// Base of the physics shapes on a scene object. A collider takes part in the
// contact pass and in ray casts while it is live (enabled, object active);
// a trigger reports enter and exit, a solid reports the start of a contact.
// The object's layer decides which ray cast masks see it.
// Its numbers are set through setters, and it watches its transform, so the
// world hears of every change and looks only at colliders that changed.
#pragma once
#include "../core/Quat.h"
#include "../core/Ray.h"
#include "../core/Vec3.h"
#include "../scene/Component.h"
#include "../scene/GameObject.h"
#include "../scene/Transform.h"
#include "Bounds.h"
#include "ColliderShape.h"
#include "RaycastHit.h"

namespace bloom {

class PhysicsWorld;

class Collider : public Component, private PlacementWatcher {
public:
    // A trigger volume reports OnTriggerEnter/Exit; a solid one OnCollisionEnter.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on) {
        isTrigger_ = on;
        NumbersChanged();
    }

    GameObject& attachedObject() const { return gameObject(); }
    // The shape in world space, from the object's transform as it is now.
    ColliderShape worldShape() const;
    // World axis-aligned box around the shape, as it is now.
    Bounds bounds() const { return worldShape().bounds(); }
    // Where the ray enters this collider (from outside only) within
    // maxDistance, whether live or not; false (and `out` untouched) on a miss.
    bool Raycast(const Ray& ray, RaycastHit& out, float maxDistance);

    void Fields(FieldVisitor& v) override;

    // Where the object sits in the world: position, rotation and lossy scale,
    // the same values its Transform reports.
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        Vec3 Point(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
        bool operator==(const Placement&) const = default;
    };
    Placement placement() const { return PlacementOf(transform()); }
    static Placement PlacementOf(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }
    // The collider's own numbers in object units: its center, and its size
    // (a sphere's radius in x), so the world can tell when they change.
    struct Dimensions {
        Vec3 center;
        Vec3 size;
    };
    // The shape for the object placed at `where`.
    virtual ColliderShape ShapeAt(const Placement& where) const = 0;

    // For a mover about to sleep as the holding driver of this collider's
    // transform (Transform::TakeDriver), `envelope` being a world box this
    // collider's box stays within whatever the mover does: whether, live and
    // without contacts, no other live collider's box (nor envelope) meets it.
    bool AloneWithin(const Bounds& envelope) const;
    // Then, its mover asleep: the contact pass holds the envelope in place of
    // the collider until another box comes to meet it, and wakes the mover,
    // caught up, before that step's contacts are looked for.
    void HoldWithin(const Bounds& envelope);

protected:
    // Which shape it is, so that the contact pass reads the numbers of every
    // collider at every step without a virtual call.
    enum class Kind : unsigned char { Box, Sphere };
    explicit Collider(Kind kind) : kind_(kind) {}
    // A new collider of `kind` with the listed values of `from` (see CopyListed).
    Collider(Kind kind, const Collider& from) : kind_(kind), isTrigger_(from.isTrigger_) {}
    // Tells the world that a number of the shape or the trigger flag was set.
    void NumbersChanged();

private:
    friend class PhysicsWorld;
    void OnLive() final;
    void OnUnlive() final;
    void OnDestroyed() final;
    void OnPlacementChanged() final;
    void OnHoldEnded() final;

    const Kind kind_;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;  // while registered
    int proxy_ = -1;                 // slot in the world while registered
};

}  // namespace bloom
