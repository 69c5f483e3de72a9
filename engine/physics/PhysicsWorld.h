// engine/physics owns colliders, the broadphase, contact events and ray casts.
//
// The world of one scene: the live colliders, the contacts between them, and
// ray casts against them. Colliders join when they become live and leave when
// they stop being live or are destroyed; there is no solver, solids only
// report that a contact began.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "../core/Ray.h"
#include "Collider.h"
#include "ColliderShape.h"
#include "Layers.h"
#include "PairIndex.h"
#include "RaycastHit.h"

namespace bloom {

class Scene;

class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world (the runtime provides one for every scene it runs).
    // Throws std::logic_error for a scene without one.
    static PhysicsWorld& Of(const Scene& scene);

    // One fixed step's contact pass, from the transforms as they are now.
    // Overlaps that began since the last step send OnTriggerEnter (when either
    // collider is a trigger) or OnCollisionEnter (two solids); trigger overlaps
    // that ended send OnTriggerExit. Every live behaviour of both objects hears
    // it, with the other collider as argument; exits go out before enters.
    // Two colliders of one object never touch each other.
    // A collider that stopped being live since ends its contacts without an
    // exit, and a collider that becomes live inside a volume enters afresh.
    // Events are gathered first and then sent, and an event whose colliders are
    // no longer both live when its turn comes is dropped, so callbacks may
    // destroy, deactivate, re-parent or switch colliders freely.
    void Step();

    // The closest live collider the ray enters within maxDistance on a layer
    // of `layerMask` (triggers only when hitTriggers); false, and `out` left
    // alone, when there is none. A ray that starts inside a collider does not
    // hit that one. Uses the transforms as they are now.
    bool Raycast(const Ray& ray, RaycastHit& out, float maxDistance = kInfinity,
                 int layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true) const;
    // Every such collider, nearest first (one hit per collider).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       int layerMask = LayerMask::DefaultRaycastLayers, bool hitTriggers = true) const;

    // Live colliders taking part now.
    int colliderCount() const { return liveCount_; }
    // Makes room in the step's lists for `contacts` overlaps at once (and as
    // many candidate pairs), so that a level that never has more allocates nothing in its steps.
    void ReserveContacts(size_t contacts);
    // Whether the two colliders were found overlapping at the last step and
    // both are still live.
    bool InContact(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    void Add(Collider& c);
    void Remove(Collider& c);
    // The collider in this slot was placed anew, or (`numbers`) sized or
    // switched: the next step looks at it again, and reads its numbers only
    // when they were set.
    void Touch(int proxy, bool numbers);

    // A collider whose mover sleeps, held within an envelope (Collider::HoldWithin).
    bool Alone(int proxy, const Bounds& envelope) const;
    void Hold(int proxy, const Bounds& envelope);
    // Its mover woke: placed again at every change from the next step on.
    // Nothing happens for one not held.
    void Unhold(int proxy);
    // Touch for a number or the trigger flag set (a held collider's mover wakes first).
    void NumbersSet(int proxy);
    // Forgets the envelope of one that leaves the world.
    void DropHeld(int proxy);
    int HeldIndex(int proxy) const;
    // Wakes the movers whose envelopes meet a box placed at this step, and
    // places their colliders as moved, before the contacts are looked for.
    void WakeMet();

    // A registered collider, by a slot that stays put while it is registered.
    struct Proxy {
        Collider* collider = nullptr;  // none: a free slot
        uint32_t serial = 0;           // unique per registration, so a re-joined collider is new
        bool dirty = false;            // listed in dirty_
        bool numbers = false;          // a number or the trigger flag was set since the last step
        int contacts = 0;              // how many of contacts_ it is a side of
    };
    // The broadphase: a list sorted by the lower z of each box. Only the
    // colliders that reported a change since the last step are looked at, put
    // back in order (they move little between steps) and tested against their
    // neighbours; two resting colliders keep whatever contact they had, and a
    // resting collider costs nothing. A collider that left stays in the list
    // where it was, as a box that meets nothing, and keeps its slot's place
    // for whichever collider gets the slot next; the list is swept of them
    // only once they are many. A moving entry looks ahead along the
    // sweep, and behind as far as the longest box that is not "long"; the few
    // long ones are listed apart. What the exact pair tests read stays by
    // slot, as few candidates get that far. (Three units: a sprinkler's bar
    // near the longest of its turn is listed apart, so the look behind every
    // mover stays short; flowers, bouquets and bodies are never long.)
    static constexpr float kLongSpan = 3;
    struct SweepKey {
        // The box across x and y as {min x, min y, -max x, -max y}: two boxes
        // are apart across them when a lane of one is above the same lane of
        // the other's Reach, so a pair is told apart in one comparison.
        float across[4];
        float minZ, maxZ;
        int proxy;
        bool moved;
        bool isLong;  // longer than kLongSpan in z: listed in long_
    };
    // Whether the entry's box meets the envelope (or is not a number).
    static bool Meets(const SweepKey& key, const Bounds& envelope);
    // Widens where along z this step's placed boxes lie by that entry's box.
    void CoverMoved(const SweepKey& key);
    struct Body {
        ColliderShape shape;
        const GameObject* object = nullptr;
        uint32_t serial = 0;  // as in its proxy, at hand for the pair key
        bool trigger = false;
    };
    struct Contact {
        uint64_t key;  // lower serial in the high half: orders and identifies the pair
        int a, b;      // proxies
        bool trigger;
        uint32_t seenAt = 0;  // the last step that found it again
        bool operator<(const Contact& o) const { return key < o.key; }
    };
    enum class EventKind : unsigned char { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Collider* a;
        Collider* b;
        uint32_t serialA, serialB;
    };

    static Collider::Dimensions DimensionsOf(const Collider& c);
    bool StillLive(const Collider& c, uint32_t serial) const;
    bool Valid(int proxy, uint32_t serial) const;
    bool Moved(int proxy) const;
    void Refresh();
    // Ends the sweep entries of the colliders that left since the last step.
    void Release();
    // Places a collider that reported a change (`numbers`: of its own
    // numbers, not only its transform); true when its box moved.
    bool Place(int proxy, bool numbers);
    // Drops from keys_ the entries of colliders that left, and measures reach_ again.
    void Compact();
    // reach_ from the placed boxes that are not long, of colliders still live.
    void MeasureReach();
    void SortMoved();
    void FindContacts();
    // The band a moving collider keeps, when it still holds for where the
    // collider is now (it is dropped when it does not); null when none.
    struct Band;
    Band* BandFor(int proxy, const SweepKey& key);
    // Makes a band for a long unturned box that moved, from what is around it now.
    void MakeBand(int proxy, size_t at);
    // Brings the bands up to date with the colliders that moved or joined at this step.
    void CheckBands();
    void DropBand(Band& band);
    // The collider is no longer held or watched by the band.
    void Leave(Band& band, int proxy);
    // Whether `id` is that of a band in use.
    bool LiveBand(uint32_t id) const;
    // Kept by a band: found again without being looked at.
    bool Held(const Contact& c) const;
    // Ends the contacts with a moving side that were not found again, looking at every contact.
    void EndContacts();
    // The same, looking only at the contacts the last step found and those
    // of the colliders that started to move or left, when they are few and
    // hold all of the `unseen` moving sides not found again; false, and
    // nothing ended, when they do not.
    bool EndRecent(size_t unseen);
    // Takes the contact at this place out of the list and the pair index.
    void Drop(size_t k);
    // Puts the exits of ended_ in order and lists them.
    void SendExits();
    // Begins the contacts of fresh_.
    void BeginContacts();
    // Whether the shapes of the two slots overlap, with the contact in `out` when they do.
    bool TestShapes(int pa, int pb, Contact& out) const;
    void CompareContacts();
    void Dispatch(const Event& e);
    void Send(EventKind kind, Collider& self, uint32_t selfSerial, Collider& other, uint32_t otherSerial);

    std::vector<Proxy> proxies_;
    // By slot: the last step at which it was placed or sized anew, or left.
    // Apart from the slots, as the contact pass asks it of both sides of
    // every pair it looks at.
    std::vector<uint32_t> movedAt_;
    std::vector<int> freeProxies_;
    std::vector<int> released_;  // left since the last step; still in the sweep list
    std::vector<int> dirty_;     // slots that reported a change since the last step
    std::vector<int> moved_;     // slots whose box moved at this step
    std::vector<SweepKey> keys_;
    std::vector<int> keyOf_;    // by slot: its place in keys_ (-1: none, once the list was swept)
    std::vector<Body> bodies_;  // by slot
    // By slot: what each body's shape was made from, and what of it stays
    // while the object is only carried along (same turn, scale and numbers).
    struct Placed {
        Collider::Placement at;
        Collider::Dimensions dimensions;
        Vec3 offset;  // the shape's center from the object's position
        Vec3 extent;  // half the size of its box
        bool fresh;   // joined since the last step: not placed yet
    };
    std::vector<Placed> placed_;
    std::vector<int> long_;  // slots whose boxes are longer than kLongSpan in z
    // A long unturned box moving over resting colliders (the player's catcher
    // over the flowers) finds the same ones step after step. When it has
    // looked at all of them, those whose entries lie in the middle of its run
    // along the sweep are sorted once: a box inside its box by more than the
    // slack is in contact whatever the shapes (the box is its own shape), and
    // one beyond it by more than the slack is not, as long as none of its faces
    // moves by the slack from where they were; the rest are watched. While
    // the band holds, a step looks at the entries near its ends along the
    // sweep and the watched ones, and keeps the held contacts without the
    // sweep, the exact test or the pair index. What moves or joins among them
    // is watched from then on, what leaves is forgotten, and a face that
    // moved by the slack (a sixteenth of the size), a turn, or an end entry
    // that moved ends the band: the next full look makes another.
    struct Band {
        int owner = -1;  // the moving slot (-1: a free band)
        uint32_t id = 0;
        Vec3 lo, hi;     // the owner's box when the band was made
        Vec3 slack;      // how far each face may move from there
        int first = -1, fence = -1;  // slots: the band's first entry, and the one after it (-1: the end)
        uint32_t madeAt = 0;
        int held = 0;                // contacts it keeps
        std::vector<int> watched;    // slots tested at every step
    };
    static constexpr size_t kMaxBands = 4;
    std::vector<Band> bands_;  // at most kMaxBands, free ones reused
    struct BandSlot {
        uint32_t own = 0;      // the id of its band while it has one
        uint32_t held = 0;     // the id of the band that holds its contact
        uint32_t watched = 0;  // the id of the band that watches it
        uint32_t retryAt = 0;  // no band before this step: the last one lasted no time
    };
    std::vector<BandSlot> bandSlots_;  // by slot
    uint32_t nextBand_ = 1;
    size_t liveBands_ = 0;
    size_t heldSides_ = 0;  // contacts kept by bands at this step, for the count of sides
    // At least the longest span in z of the other boxes: it grows as boxes
    // do and is measured again when the list is swept of those that left, so
    // a box that shrank only makes the sweep look a little further than it must.
    float reach_ = 0;
    size_t left_ = 0;    // entries of keys_ whose colliders left
    size_t leftSides_ = 0;  // contacts of the colliders that left since the last step: they end
    std::vector<Contact> contacts_;  // overlapping at the last step, in no order
    PairIndex pairs_;                // where each of contacts_ sits, by key
    struct SlotPair {
        int a, b;
    };
    std::vector<SlotPair> boxesMeet_;  // pairs of this step whose boxes meet, for the exact test (grows only)
    std::vector<Contact> found_;       // overlaps of this step with a moving side
    std::vector<Contact> fresh_;       // those of them that begin
    std::vector<Contact> ended_;       // contacts of this step that ended, to put in order
    // The overlaps the last step found, all with a moving side then (most
    // contacts that end at a step are among them), and the contacts a band
    // stopped keeping since (recentShort_: one did not fit); no pair twice,
    // as they are counted.
    std::vector<Contact> recent_;
    bool recentShort_ = false;
    // Colliders with contacts that rested at the last step and moved or left
    // at this one, with their boxes from before: the last step did not look
    // at their contacts (a collected flower leaving its neighbours), which
    // are among the boxes that met that box and rest, and among each other.
    struct Started {
        int proxy;
        SweepKey was;
    };
    std::vector<Started> started_;
    std::vector<Event> exits_;
    std::vector<Event> enters_;
    // Held colliders: their entries in keys_ meet nothing and keep their
    // place; what stands for them is the envelope, which meets no other box.
    struct Envelope {
        int proxy;
        Bounds envelope;
    };
    std::vector<Envelope> held_;
    std::vector<Envelope> near_;  // held ones a box placed at this step may meet, for WakeMet
    // Where along z the boxes placed at this step lie, for WakeMet.
    float movedLo_ = 0, movedHi_ = 0;
    size_t sorted_ = 0;  // keys_ is in order up to here (after it: joined since the last step)
    uint32_t nextSerial_ = 1;
    uint32_t step_ = 1;
    int liveCount_ = 0;
};

}  // namespace bloom
