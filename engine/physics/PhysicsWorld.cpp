#include "PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "../scene/Behaviour.h"
#include "../scene/GameObject.h"
#include "../scene/Scene.h"
#include "BoxCollider.h"
#include "Collider.h"
#include "SphereCollider.h"

namespace bloom {

namespace {

uint64_t PairKey(uint32_t lo, uint32_t hi) { return (uint64_t(lo) << 32) | hi; }

// Bit for bit, in one branch: a number written again with the same value is
// no change. (Compared field by field, as a block compare of numbers just
// read would stall on reading back what was written in parts.)
bool Same(const Collider::Dimensions& a, const Collider::Dimensions& b) {
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    auto differ = [&](float x, float y) { return bits(x) ^ bits(y); };
    return (differ(a.center.x, b.center.x) | differ(a.center.y, b.center.y) | differ(a.center.z, b.center.z) |
            differ(a.size.x, b.size.x) | differ(a.size.y, b.size.y) | differ(a.size.z, b.size.z)) == 0;
}

}  // namespace

bool PhysicsWorld::Meets(const SweepKey& k, const Bounds& e) {
    // Touching counts, as in the sweep, and so does a box that is not a number.
    // Along z first: that is where obstacles lie apart.
    return !(k.minZ > e.max.z) && !(k.maxZ < e.min.z) && !(k.across[0] > e.max.x) && !(k.across[1] > e.max.y) &&
           !(-k.across[2] < e.min.x) && !(-k.across[3] < e.min.y);
}

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) {}

PhysicsWorld::~PhysicsWorld() {
    for (Proxy& p : proxies_)
        if (Collider* c = p.collider) {
            c->transform().RemoveWatcher(*c);
            c->world_ = nullptr;
            c->proxy_ = -1;
        }
}

PhysicsWorld& PhysicsWorld::Of(const Scene& scene) {
    PhysicsWorld* w = scene.Service<PhysicsWorld>();
    if (!w) throw std::logic_error("PhysicsWorld::Of: this scene has no physics world (it is not run by a Runtime)");
    return *w;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    int id;
    if (!freeProxies_.empty()) {
        id = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        id = int(proxies_.size());
        proxies_.emplace_back();
        movedAt_.push_back(0);
        bodies_.emplace_back();
        placed_.emplace_back();
        keyOf_.push_back(-1);
        bandSlots_.emplace_back();
        // Room for every collider to be held at once, and to be woken into the
        // moved and the long ones at one step, comes with the slots, so that
        // holding and waking allocate nothing.
        for (std::vector<int>* list : {&moved_, &long_}) list->reserve(proxies_.capacity());
        held_.reserve(proxies_.capacity());
        near_.reserve(proxies_.capacity());
        started_.reserve(proxies_.capacity());
    }
    Proxy& p = proxies_[size_t(id)];
    p.collider = &c;
    p.serial = nextSerial_++;
    p.contacts = 0;
    c.world_ = this;
    c.proxy_ = id;
    bodies_[size_t(id)] = {{}, &c.gameObject(), p.serial, c.isTrigger()};
    placed_[size_t(id)] = {{}, {}, {}, {}, true};
    bandSlots_[size_t(id)] = {};
    // The slot's entry of the collider that left is taken over where it is
    // (it meets nothing until the next step places it).
    int& key = keyOf_[size_t(id)];
    if (key >= 0) {
        --left_;
    } else {
        key = int(keys_.size());
        keys_.push_back({{}, 0, 0, id, false, false});
    }
    c.transform().AddWatcher(c);
    Touch(id, true);
    ++liveCount_;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    // The slot stays listed in the sweep until the next step drops it; only
    // then may it be handed out again, so a stale contact never matches it.
    Proxy& p = proxies_[size_t(c.proxy_)];
    p.collider = nullptr;
    movedAt_[size_t(c.proxy_)] = step_ + 1;  // the next step looks at its contacts
    released_.push_back(c.proxy_);
    if (!held_.empty()) DropHeld(c.proxy_);
    c.transform().RemoveWatcher(c);
    c.world_ = nullptr;
    c.proxy_ = -1;
    --liveCount_;
}

void PhysicsWorld::Touch(int proxy, bool numbers) {
    Proxy& p = proxies_[size_t(proxy)];
    p.numbers |= numbers;
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(proxy);
}

Collider::Dimensions PhysicsWorld::DimensionsOf(const Collider& c) {
    if (c.kind_ == Collider::Kind::Box) {
        const auto& box = static_cast<const BoxCollider&>(c);
        return {box.center(), box.size()};
    }
    const auto& sphere = static_cast<const SphereCollider&>(c);
    return {sphere.center(), {sphere.radius(), 0, 0}};
}

bool PhysicsWorld::Valid(int proxy, uint32_t serial) const {
    const Proxy& p = proxies_[size_t(proxy)];
    return p.collider && p.serial == serial;
}

bool PhysicsWorld::Moved(int proxy) const { return movedAt_[size_t(proxy)] == step_; }

bool PhysicsWorld::StillLive(const Collider& c, uint32_t serial) const {
    return c.world_ == this && proxies_[size_t(c.proxy_)].serial == serial;
}

void PhysicsWorld::Step() {
    Refresh();
    FindContacts();
    CompareContacts();
    for (const Event& e : exits_) Dispatch(e);
    for (const Event& e : enters_) Dispatch(e);
}

void PhysicsWorld::Refresh() {
    for (int id : moved_) keys_[size_t(keyOf_[size_t(id)])].moved = false;
    moved_.clear();
    leftSides_ = 0;
    ++step_;
    started_.clear();
    if (!released_.empty()) Release();
    movedLo_ = kInfinity;
    movedHi_ = -kInfinity;
    const bool held = !held_.empty();
    for (int id : dirty_) {
        Proxy& p = proxies_[size_t(id)];
        p.dirty = false;
        const bool numbers = p.numbers;
        p.numbers = false;
        // One that left is among them already, from Release.
        if (p.collider && p.contacts && movedAt_[size_t(id)] + 1 != step_)
            started_.push_back({id, keys_[size_t(keyOf_[size_t(id)])]});
        if (p.collider && Place(id, numbers)) {
            SweepKey& key = keys_[size_t(keyOf_[size_t(id)])];
            key.moved = true;
            if (held) CoverMoved(key);
            movedAt_[size_t(id)] = step_;
            moved_.push_back(id);
        }
    }
    dirty_.clear();
    if (!held_.empty()) WakeMet();
    SortMoved();
    if (liveBands_) CheckBands();
    sorted_ = keys_.size();
}

bool PhysicsWorld::Place(int proxy, bool numbers) {
    const size_t id = size_t(proxy);
    const Collider& c = *proxies_[id].collider;
    Body& b = bodies_[id];
    Placed& was = placed_[id];
    // Read even when nothing else changed: reading it is what lets the
    // transform tell of its next change.
    const Collider::Placement at = c.placement();
    // A collider only carried along keeps its numbers (the collider's own
    // memory is then not read at all).
    const bool readNumbers = numbers || was.fresh;
    const Collider::Dimensions dims = readNumbers ? DimensionsOf(c) : was.dimensions;
    if (readNumbers) b.trigger = c.isTrigger();
    const bool sameNumbers = !readNumbers || Same(dims, was.dimensions);
    if (!was.fresh && at == was.at && sameNumbers) return false;
    SweepKey& key = keys_[size_t(keyOf_[id])];
    const float oldSpan = was.fresh ? 0 : key.maxZ - key.minZ;
    if (!was.fresh && sameNumbers && at.rotation == was.at.rotation && at.scale == was.at.scale) {
        // Only carried along: the same center as ShapeAt would give, without the rest.
        b.shape.center = at.position + was.offset;
    } else {
        b.shape = c.ShapeAt(at);
        was.offset = at.rotation * Vec3::Scale(at.scale, dims.center);
        was.extent = b.shape.extent();
    }
    was.fresh = false;
    was.dimensions = dims;
    was.at = at;
    const Vec3 lo = b.shape.center - was.extent, hi = b.shape.center + was.extent;
    key.across[0] = lo.x;
    key.across[1] = lo.y;
    key.across[2] = -hi.x;
    key.across[3] = -hi.y;
    key.minZ = lo.z;
    key.maxZ = hi.z;
    const float span = key.maxZ - key.minZ;
    key.isLong = span > kLongSpan;
    if ((span > kLongSpan) != (oldSpan > kLongSpan)) {
        if (span > kLongSpan)
            long_.push_back(proxy);
        else
            long_.erase(std::find(long_.begin(), long_.end(), proxy));
    }
    if (span <= kLongSpan && span > reach_) reach_ = span;
    return true;
}

int PhysicsWorld::HeldIndex(int proxy) const {
    for (size_t h = 0; h < held_.size(); ++h)
        if (held_[h].proxy == proxy) return int(h);
    return -1;
}

bool PhysicsWorld::Alone(int proxy, const Bounds& e) const {
    const size_t id = size_t(proxy);
    const Proxy& p = proxies_[id];
    if (p.contacts || p.numbers || placed_[id].fresh || HeldIndex(proxy) >= 0) return false;
    if (!ColliderShape::Finite(e.min) || !ColliderShape::Finite(e.max)) return false;
    // Entries that left or are held meet nothing; those that joined since the
    // last step are not placed yet, and the next step looks at them against every envelope.
    auto meets = [&](const SweepKey& k) { return k.proxy != proxy && Meets(k, e); };
    const auto begin = keys_.begin(), end = keys_.begin() + std::ptrdiff_t(sorted_);
    const float from = e.min.z - reach_;
    for (auto k = std::lower_bound(begin, end, from, [](const SweepKey& x, float z) { return x.minZ < z; });
         k != end && k->minZ <= e.max.z; ++k)
        if (meets(*k)) return false;
    for (int l : long_)
        if (meets(keys_[size_t(keyOf_[size_t(l)])])) return false;
    for (const Envelope& h : held_)
        if (h.envelope.Intersects(e)) return false;
    return true;
}

void PhysicsWorld::Hold(int proxy, const Bounds& envelope) {
    Proxy& p = proxies_[size_t(proxy)];
    // Moved since the last step, it is not placed: the envelope stands for it.
    if (p.dirty) {
        dirty_.erase(std::find(dirty_.begin(), dirty_.end(), proxy));
        p.dirty = false;
    }
    SweepKey& key = keys_[size_t(keyOf_[size_t(proxy)])];
    if (key.isLong) long_.erase(std::find(long_.begin(), long_.end(), proxy));
    key.isLong = false;
    key.across[0] = kInfinity;
    key.across[2] = kInfinity;
    key.maxZ = key.minZ;
    held_.push_back({proxy, envelope});
    // It may have been the longest of the others (a turning bar, at some
    // step of its turn): it no longer counts until it is placed again.
    MeasureReach();
}

void PhysicsWorld::DropHeld(int proxy) {
    const int at = HeldIndex(proxy);
    if (at < 0) return;
    held_[size_t(at)] = held_.back();
    held_.pop_back();
}

void PhysicsWorld::NumbersSet(int proxy) {
    // A held collider's numbers were its envelope's: its mover wakes.
    if (!held_.empty() && HeldIndex(proxy) >= 0) {
        proxies_[size_t(proxy)].collider->transform().WakeDriver();
        Unhold(proxy);
    }
    Touch(proxy, true);
}

void PhysicsWorld::Unhold(int proxy) {
    if (HeldIndex(proxy) < 0) return;
    DropHeld(proxy);
    // Its key holds no box: the next placing must not take it for one at rest.
    placed_[size_t(proxy)].at.position.x = std::numeric_limits<float>::quiet_NaN();
    Touch(proxy, false);
}

void PhysicsWorld::CoverMoved(const SweepKey& k) {
    // A z that is not a number is kept, and then meets every envelope.
    if (!(k.minZ >= movedLo_)) movedLo_ = k.minZ;
    if (!(k.maxZ <= movedHi_)) movedHi_ = k.maxZ;
}

void PhysicsWorld::WakeMet() {
    // Only envelopes that lie along z where boxes moved are looked at: most steps none is.
    auto gather = [&] {
        near_.clear();
        for (const Envelope& h : held_)
            if (!(h.envelope.min.z > movedHi_) && !(h.envelope.max.z < movedLo_)) near_.push_back(h);
    };
    gather();
    // One woken is placed as moved, and meets the envelopes after it in turn:
    // those beside its box too, which the boxes before it could not reach.
    for (size_t m = 0; m < moved_.size() && !near_.empty(); ++m) {
        const SweepKey& k = keys_[size_t(keyOf_[size_t(moved_[m])])];
        for (size_t n = 0; n < near_.size(); ++n) {
            if (!Meets(k, near_[n].envelope)) continue;
            const int id = near_[n].proxy;
            proxies_[size_t(id)].collider->transform().WakeDriver();
            Unhold(id);
            if (Place(id, false)) {
                keys_[size_t(keyOf_[size_t(id)])].moved = true;
                movedAt_[size_t(id)] = step_;
                moved_.push_back(id);
                CoverMoved(keys_[size_t(keyOf_[size_t(id)])]);
            }
            gather();
            n = size_t(-1);  // from the first again, as the list changed
        }
    }
}

void PhysicsWorld::Release() {
    for (int id : released_) {
        leftSides_ += size_t(proxies_[size_t(id)].contacts);
        if (proxies_[size_t(id)].contacts) started_.push_back({id, keys_[size_t(keyOf_[size_t(id)])]});
        // Its entry stays where it is, meeting nothing: a band it ends keeps its place.
        for (Band& band : bands_)
            if (band.owner == id)
                DropBand(band);
            else if (band.owner >= 0)
                Leave(band, id);
        SweepKey& key = keys_[size_t(keyOf_[size_t(id)])];
        if (key.isLong) long_.erase(std::find(long_.begin(), long_.end(), id));
        key.isLong = false;
        // Its place in z stays, so the list stays in order; in x it meets nothing.
        key.across[0] = kInfinity;
        key.across[2] = kInfinity;
    }
    left_ += released_.size();
    freeProxies_.insert(freeProxies_.end(), released_.begin(), released_.end());
    released_.clear();
    if (left_ > 64 && 2 * left_ > keys_.size()) Compact();
}

void PhysicsWorld::Compact() {
    // The bands know their ends by place in the list.
    for (Band& band : bands_)
        if (band.owner >= 0) DropBand(band);
    size_t out = 0;
    for (size_t k = 0; k < keys_.size(); ++k) {
        const size_t id = size_t(keys_[k].proxy);
        if (!proxies_[id].collider) {
            keyOf_[id] = -1;
            continue;
        }
        if (out != k) keys_[out] = keys_[k];
        keyOf_[id] = int(out);
        ++out;
    }
    left_ = 0;
    keys_.resize(out);
    long_.clear();
    for (size_t k = 0; k < out; ++k) {
        if (placed_[size_t(keys_[k].proxy)].fresh) continue;
        keys_[k].isLong = keys_[k].maxZ - keys_[k].minZ > kLongSpan;
        if (keys_[k].isLong) long_.push_back(keys_[k].proxy);
    }
    // What left may have been the longest: measure again.
    MeasureReach();
}

void PhysicsWorld::MeasureReach() {
    reach_ = 0;
    for (const SweepKey& k : keys_) {
        const size_t id = size_t(k.proxy);
        if (!k.isLong && proxies_[id].collider && !placed_[id].fresh) reach_ = std::max(reach_, k.maxZ - k.minZ);
    }
}

void PhysicsWorld::SortMoved() {
    // Only moved entries can be out of order. Each is moved to where it
    // belongs among its neighbours, again until a round changes nothing: then
    // every moved entry sits in order with both neighbours, and resting ones
    // kept their order among themselves, so the whole list is sorted. An
    // entry moves by shifting the ones it passes one place over, as it
    // passes them (most pass a handful).
    const size_t n = keys_.size();
    // A great many at once (a scene just built, or one that replaced it) land
    // anywhere in the list: sorting it whole is cheaper than moving each over.
    // Which of two equal keys comes first changes no contact found.
    if (moved_.size() > 64 && moved_.size() * 4 > n) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const SweepKey& a, const SweepKey& b) { return a.minZ < b.minZ; });
        for (size_t k = 0; k < n; ++k) keyOf_[size_t(keys_[k].proxy)] = int(k);
        return;
    }
    SweepKey* keys = keys_.data();
    int* keyOf = keyOf_.data();
    // Rounds go through the moved entries from the last to the first and back
    // again: a row of entries moving the same way, which would block one
    // another in one direction, all settle in one round of the other.
    const size_t count = moved_.size();
    bool backwards = true;
    for (bool moved = true; moved; backwards = !backwards) {
        moved = false;
        for (size_t m = 0; m < count; ++m) {
            const int id = moved_[backwards ? count - 1 - m : m];
            const size_t i = size_t(keyOf[size_t(id)]);
            const float z = keys[i].minZ;
            // Most are in order with both neighbours still.
            if (!(i > 0 && keys[i - 1].minZ > z) && !(i + 1 < n && keys[i + 1].minZ < z)) continue;
            const SweepKey entry = keys[i];
            size_t j = i;
            for (; j > 0 && keys[j - 1].minZ > z; --j) {
                keys[j] = keys[j - 1];
                keyOf[size_t(keys[j].proxy)] = int(j);
            }
            if (j == i)
                for (; j + 1 < n && keys[j + 1].minZ < z; ++j) {
                    keys[j] = keys[j + 1];
                    keyOf[size_t(keys[j].proxy)] = int(j);
                }
            if (j == i) continue;
            keys[j] = entry;
            keyOf[size_t(id)] = int(j);
            moved = true;
        }
    }
}

void PhysicsWorld::ReserveContacts(size_t contacts) {
    if (boxesMeet_.size() < contacts) boxesMeet_.resize(contacts);
    // Every candidate may turn out to touch.
    found_.reserve(boxesMeet_.size());
    recent_.reserve(boxesMeet_.size());
    fresh_.reserve(boxesMeet_.size());
    contacts_.reserve(contacts);
    pairs_.Reserve(contacts);
    ended_.reserve(contacts);
    exits_.reserve(contacts);
    enters_.reserve(contacts);
    // All the bands there may be, so that making one allocates nothing.
    bands_.resize(kMaxBands);
    for (Band& band : bands_) band.watched.reserve(contacts);
}

void PhysicsWorld::FindContacts() {
    const size_t n = keys_.size();
    const SweepKey* keys = keys_.data();
    const int* keyOf = keyOf_.data();
    // Candidates whose boxes meet are listed as they are looked at, without
    // a branch on the outcome (most fail, but which ones cannot be told
    // ahead). Each is written before it is counted, so there is always room
    // for one more.
    size_t meets = 0;
    if (boxesMeet_.empty()) boxesMeet_.resize(64);
    SlotPair* meet = boxesMeet_.data();
    size_t room = boxesMeet_.size() - 1;
    // Across x and y a pair is apart when a lane of one box's `across` is
    // above the same lane of the other's reach, {max x, max y, -min x, -min y}
    // (both ways at once); in z, looking ahead from a moving entry the sweep
    // stops where boxes begin beyond its end, and behind it only the end of
    // the earlier box can fall short.
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = int __attribute__((vector_size(16)));
    static_assert(sizeof(SweepKey::across) == sizeof(Lanes));
    auto across = [](const SweepKey& key) {
        Lanes v;
        std::memcpy(&v, key.across, sizeof v);
        return v;
    };
    auto apart = [&](const SweepKey& key, Lanes reach) {
        const Mask parted = across(key) > reach;
        uint64_t halves[2];
        std::memcpy(halves, &parted, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    };
    // `a` comes before `b` in the sweep.
    auto consider = [&](int a, int b, bool skip) {
        meet[meets] = {a, b};
        meets += size_t(!skip);
        if (meets == room) [[unlikely]] {
            boxesMeet_.resize(2 * boxesMeet_.size());
            meet = boxesMeet_.data();
            room = boxesMeet_.size() - 1;
        }
    };
    heldSides_ = 0;
    for (int id : moved_) {
        const size_t i = size_t(keyOf[size_t(id)]);
        const SweepKey& ki = keys[i];
        const Lanes reach = {-ki.across[2], -ki.across[3], -ki.across[0], -ki.across[1]};
        // Ahead, over a band's entries in one jump: its first entry lies
        // beyond this one's start and its fence before this one's end, as
        // neither face moved by the slack.
        const Band* band = liveBands_ ? BandFor(id, ki) : nullptr;
        if (!band) [[likely]] {
            for (size_t j = i + 1; j < n && keys[j].minZ <= ki.maxZ; ++j)
                consider(id, keys[j].proxy, apart(keys[j], reach));
        } else {
            size_t j = i + 1;
            for (const size_t first = size_t(keyOf[size_t(band->first)]); j < first; ++j)
                consider(id, keys[j].proxy, apart(keys[j], reach));
            for (j = band->fence < 0 ? n : size_t(keyOf[size_t(band->fence)]); j < n && keys[j].minZ <= ki.maxZ; ++j)
                consider(id, keys[j].proxy, apart(keys[j], reach));
            for (int w : band->watched) consider(id, w, apart(keys[size_t(keyOf[size_t(w)])], reach));
            heldSides_ += size_t(band->held);
        }
        // Behind: resting ones only, a moving one found this pair looking ahead.
        const float from = ki.minZ - reach_;
        for (size_t j = i; j > 0 && keys[j - 1].minZ >= from; --j) {
            const SweepKey& kj = keys[j - 1];
            consider(kj.proxy, id, apart(kj, reach) | (ki.minZ > kj.maxZ) | kj.moved | kj.isLong);
        }
        for (int l : long_) {
            const size_t k = size_t(keyOf[size_t(l)]);
            if (k < i) consider(l, id, apart(keys[k], reach) | (ki.minZ > keys[k].maxZ) | keys[k].moved);
        }
        if (!band && ki.isLong) MakeBand(id, i);
    }
    // The exact tests read the bodies by slot, all over memory: ask for each
    // a few pairs ahead so that they are at hand when their turn comes.
    constexpr size_t kAhead = 4;
    found_.resize(meets);
    size_t overlaps = 0;
    for (size_t k = 0; k < meets; ++k) {
        if (k + kAhead < meets) {
            // A body spans two cache lines: ask for both ends.
            const Body& a = bodies_[size_t(boxesMeet_[k + kAhead].a)];
            const Body& b = bodies_[size_t(boxesMeet_[k + kAhead].b)];
            __builtin_prefetch(&a);
            __builtin_prefetch(reinterpret_cast<const char*>(&a + 1) - 1);
            __builtin_prefetch(&b);
            __builtin_prefetch(reinterpret_cast<const char*>(&b + 1) - 1);
        }
        overlaps += size_t(TestShapes(boxesMeet_[k].a, boxesMeet_[k].b, found_[overlaps]));
    }
    found_.resize(overlaps);
}

PhysicsWorld::Band* PhysicsWorld::BandFor(int proxy, const SweepKey& key) {
    BandSlot& slot = bandSlots_[size_t(proxy)];
    if (!slot.own) return nullptr;
    Band* band = nullptr;
    for (Band& b : bands_)
        if (b.id == slot.own) band = &b;
    const ColliderShape& shape = bodies_[size_t(proxy)].shape;
    const Vec3 lo{key.across[0], key.across[1], key.minZ}, hi{-key.across[2], -key.across[3], key.maxZ};
    const Vec3 s = band->slack;
    auto within = [](float now, float was, float slack) { return std::fabs(now - was) < slack; };
    if (shape.kind == ColliderShape::Kind::Box && shape.aligned && within(lo.x, band->lo.x, s.x) &&
        within(lo.y, band->lo.y, s.y) && within(lo.z, band->lo.z, s.z) && within(hi.x, band->hi.x, s.x) &&
        within(hi.y, band->hi.y, s.y) && within(hi.z, band->hi.z, s.z))
        return band;
    // One that lasted no time is not worth making again at once.
    if (step_ <= band->madeAt + 2) slot.retryAt = step_ + 16;
    DropBand(*band);
    return nullptr;
}

void PhysicsWorld::MakeBand(int proxy, size_t at) {
    BandSlot& own = bandSlots_[size_t(proxy)];
    const Body& body = bodies_[size_t(proxy)];
    if (step_ < own.retryAt || body.shape.kind != ColliderShape::Kind::Box || !body.shape.aligned) return;
    Band* band = nullptr;
    for (Band& b : bands_)
        if (b.owner < 0) band = &b;
    if (!band) {
        if (bands_.size() == kMaxBands) return;
        band = &bands_.emplace_back();
    }
    own.retryAt = step_ + 16;  // unless it is made
    const SweepKey& key = keys_[at];
    const Vec3 lo{key.across[0], key.across[1], key.minZ}, hi{-key.across[2], -key.across[3], key.maxZ};
    // What is inside or beyond by the slack is so by more than rounding too.
    float scale = 0;
    for (int k = 0; k < 3; ++k) scale = std::max({scale, std::fabs(lo[k]), std::fabs(hi[k])});
    if (!std::isfinite(scale)) return;
    const float guard = 1e-5f * (1 + scale);
    const Vec3 slack = (hi - lo) * (1.0f / 16);
    const Vec3 margin = slack + Vec3{guard, guard, guard};
    const Vec3 inLo = lo + margin, inHi = hi - margin, outLo = lo - margin, outHi = hi + margin;
    const size_t n = keys_.size();
    size_t k = at + 1;
    // Its ends are resting entries, which keep their places in the list;
    // movers before the first are swept as usual, and after the last the band
    // runs on to the next resting entry.
    for (const float from = lo.z + slack.z; k < n && (keys_[k].minZ < from || keys_[k].moved); ++k) {
    }
    const size_t first = k;
    const uint32_t id = nextBand_++;  // spent even when none is made, as it marks the entries
    // The other bands in use (most often none), whose entries this one may not take.
    uint32_t others[kMaxBands];
    size_t otherCount = 0;
    for (const Band& b : bands_)
        if (b.owner >= 0) others[otherCount++] = b.id;
    auto taken = [&](uint32_t mark) { return mark && std::find(others, others + otherCount, mark) != others + otherCount; };
    // Room for all once (a level has made it already for as many as it has).
    if (band->watched.capacity() == 0) band->watched.reserve(std::max<size_t>(64, keys_.size()));
    band->watched.clear();
    int held = 0;
    for (const float to = hi.z - slack.z; k < n && (keys_[k].minZ < to || keys_[k].moved); ++k) {
        const SweepKey& e = keys_[k];
        const Vec3 eLo{e.across[0], e.across[1], e.minZ}, eHi{-e.across[2], -e.across[3], e.maxZ};
        const Body& other = bodies_[size_t(e.proxy)];
        // Apart (which an entry that left is, and the owner's own object always).
        if (other.object == body.object || eLo.x > outHi.x || eLo.y > outHi.y || eHi.x < outLo.x ||
            eHi.y < outLo.y || eHi.z < outLo.z)
            continue;
        BandSlot& slot = bandSlots_[size_t(e.proxy)];
        if (taken(slot.held) || taken(slot.watched)) return;
        // Held: in contact whatever it is, as long as it rests.
        if (eLo.x >= inLo.x && eLo.y >= inLo.y && eLo.z >= inLo.z && eHi.x <= inHi.x && eHi.y <= inHi.y &&
            eHi.z <= inHi.z && !e.moved && ColliderShape::Overlap(body.shape, other.shape)) {
            slot.held = id;
            ++held;
        } else {
            if (band->watched.size() == band->watched.capacity()) return;  // would grow
            band->watched.push_back(e.proxy);
            slot.watched = id;
        }
    }
    if (k == first) return;  // nothing in the middle
    band->owner = proxy;
    band->id = id;
    band->lo = lo;
    band->hi = hi;
    band->slack = slack;
    band->first = keys_[first].proxy;
    band->fence = k < n ? keys_[k].proxy : -1;
    band->madeAt = step_;
    band->held = held;
    own.own = id;
    own.retryAt = 0;
    ++liveBands_;
}

void PhysicsWorld::DropBand(Band& band) {
    bandSlots_[size_t(band.owner)].own = 0;
    band.owner = -1;
    --liveBands_;
}

void PhysicsWorld::CheckBands() {
    // What moved among a band's entries is watched from then on, tested while
    // it stays there, moving or not; what moved out of them is looked at as
    // any other pair. Only an end that moved changes what the band is.
    for (Band& band : bands_) {
        if (band.owner < 0) continue;
        const int from = keyOf_[size_t(band.first)];
        const int to = band.fence < 0 ? int(keys_.size()) : keyOf_[size_t(band.fence)];
        for (int id : moved_) {
            if (id == band.owner) continue;
            if (id == band.first || id == band.fence) {
                DropBand(band);
                break;
            }
            const int at = keyOf_[size_t(id)];
            const bool among = at >= from && at < to;
            BandSlot& slot = bandSlots_[size_t(id)];
            if (slot.watched == band.id && among) continue;
            Leave(band, id);
            if (!among) continue;
            // One band at a time keeps count of a collider; none grows its list.
            if (LiveBand(slot.held) || LiveBand(slot.watched) || band.watched.size() == band.watched.capacity()) {
                DropBand(band);
                break;
            }
            band.watched.push_back(id);
            slot.watched = band.id;
        }
    }
}

void PhysicsWorld::Leave(Band& band, int proxy) {
    BandSlot& slot = bandSlots_[size_t(proxy)];
    if (slot.held == band.id) {
        slot.held = 0;
        --band.held;
        // The contact it kept may end from now on: among those looked at
        // first, unless the last step found it (the one that made the band).
        const uint32_t sa = proxies_[size_t(band.owner)].serial, sb = proxies_[size_t(proxy)].serial;
        const uint64_t key = PairKey(std::min(sa, sb), std::max(sa, sb));
        const int at = pairs_.Find(key);
        if (at != PairIndex::kNone && contacts_[size_t(at)].seenAt + 1 != step_) {
            if (recent_.size() < recent_.capacity())
                recent_.push_back({key, band.owner, proxy, false});
            else
                recentShort_ = true;
        }
    }
    if (slot.watched == band.id) {
        slot.watched = 0;
        *std::find(band.watched.begin(), band.watched.end(), proxy) = band.watched.back();
        band.watched.pop_back();
    }
}

bool PhysicsWorld::LiveBand(uint32_t id) const {
    return id && std::any_of(bands_.begin(), bands_.end(), [&](const Band& b) { return b.owner >= 0 && b.id == id; });
}

bool PhysicsWorld::Held(const Contact& c) const {
    const BandSlot& a = bandSlots_[size_t(c.a)];
    const BandSlot& b = bandSlots_[size_t(c.b)];
    return (a.own && b.held == a.own) || (b.own && a.held == b.own);
}

bool PhysicsWorld::TestShapes(int pa, int pb, Contact& out) const {
    const Body& a = bodies_[size_t(pa)];
    const Body& b = bodies_[size_t(pb)];
    if (a.object == b.object) return false;  // an object does not touch itself
    if (!ColliderShape::Overlap(a.shape, b.shape)) return false;
    const bool trigger = a.trigger || b.trigger;
    const uint32_t sa = a.serial, sb = b.serial;
    out = sa < sb ? Contact{PairKey(sa, sb), pa, pb, trigger} : Contact{PairKey(sb, sa), pb, pa, trigger};
    return true;
}

void PhysicsWorld::CompareContacts() {
    exits_.clear();
    enters_.clear();
    // The overlaps that were contacts already are marked as found again and
    // counted by their moving sides; the new ones are gathered apart.
    fresh_.clear();
    size_t sides = heldSides_;
    for (const Contact& c : found_) {
        const int at = pairs_.Find(c.key);
        if (at == PairIndex::kNone) {
            fresh_.push_back(c);
            continue;
        }
        contacts_[size_t(at)].seenAt = step_;
        sides += size_t(Moved(c.a)) + size_t(Moved(c.b));
    }
    // The contacts that had a moving side (or one that left) were all found
    // again when they are as many, counted the same way: the usual step ends none.
    size_t had = leftSides_;
    for (int id : moved_) had += size_t(proxies_[size_t(id)].contacts);
    if (sides != had && !EndRecent(had - sides)) EndContacts();
    if (!fresh_.empty()) BeginContacts();
    // What this step found is where the next one looks first for what ends.
    recent_.swap(found_);
    recentShort_ = false;
}

bool PhysicsWorld::EndRecent(size_t unseen) {
    // Walking the contacts the last step found pays only while they are
    // fewer than all of them by far: each is looked up by its key.
    if (recentShort_ || 4 * recent_.size() > contacts_.size()) return false;
    // Those not found again nor held, counted by their moving sides: when
    // they make up all the moving sides not seen at this step, no other
    // contact has one, and they are all that may end.
    ended_.clear();
    auto gather = [&](uint64_t key) {
        const int at = pairs_.Find(key);
        if (at == PairIndex::kNone) return;
        const Contact& c = contacts_[size_t(at)];
        if (c.seenAt != step_ && !(liveBands_ && Held(c)) && (Moved(c.a) || Moved(c.b))) ended_.push_back(c);
    };
    for (const Contact& r : recent_) gather(r.key);
    // A collider that rested at the last step, or left, brings the contacts
    // the last step did not look at: with those at rest whose boxes met its
    // box from before, and with another such collider.
    for (const Started& s : started_) {
        const uint32_t serial = proxies_[size_t(s.proxy)].serial;
        auto pair = [&](int other) {
            const uint32_t o = proxies_[size_t(other)].serial;
            gather(PairKey(std::min(serial, o), std::max(serial, o)));
        };
        const Bounds was{{s.was.across[0], s.was.across[1], s.was.minZ}, {-s.was.across[2], -s.was.across[3], s.was.maxZ}};
        auto meets = [&](const SweepKey& k) { return !k.moved && k.proxy != s.proxy && Meets(k, was); };
        const auto end = keys_.end();
        for (auto k = std::lower_bound(keys_.begin(), end, was.min.z - reach_,
                                       [](const SweepKey& x, float z) { return x.minZ < z; });
             k != end && k->minZ <= was.max.z; ++k)
            if (meets(*k)) pair(k->proxy);
        for (int l : long_)
            if (meets(keys_[size_t(keyOf_[size_t(l)])])) pair(l);
        for (const Started& other : started_)
            if (other.proxy != s.proxy) pair(other.proxy);
    }
    if (!started_.empty()) {
        // A pair may come from the last step and from a box from before, or from two.
        std::sort(ended_.begin(), ended_.end());
        ended_.erase(std::unique(ended_.begin(), ended_.end(),
                                 [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                     ended_.end());
    }
    size_t counted = 0;
    for (const Contact& c : ended_) counted += size_t(Moved(c.a)) + size_t(Moved(c.b));
    if (counted != unseen) return false;
    for (const Contact& c : ended_) Drop(size_t(pairs_.Find(c.key)));
    SendExits();
    return true;
}

void PhysicsWorld::Drop(size_t k) {
    const Contact c = contacts_[k];
    --proxies_[size_t(c.a)].contacts;
    --proxies_[size_t(c.b)].contacts;
    pairs_.Erase(c.key);
    if (k + 1 < contacts_.size()) {
        contacts_[k] = contacts_.back();
        pairs_.Set(contacts_[k].key, int(k));
    }
    contacts_.pop_back();
}

void PhysicsWorld::EndContacts() {
    ended_.clear();
    for (size_t k = 0; k < contacts_.size();) {
        const Contact c = contacts_[k];
        if (c.seenAt == step_ || (!Moved(c.a) && !Moved(c.b)) || (liveBands_ && Held(c))) {
            ++k;  // found again, both at rest or held by a band: still touching
            continue;
        }
        ended_.push_back(c);
        Drop(k);
    }
    SendExits();
}

void PhysicsWorld::SendExits() {
    // Events go out pair by pair in order of key, as the pairs of enters do.
    std::sort(ended_.begin(), ended_.end());
    for (const Contact& c : ended_) {
        // A side that left the world since ended the contact silently.
        if (!Valid(c.a, uint32_t(c.key >> 32)) || !Valid(c.b, uint32_t(c.key))) continue;
        if (c.trigger) exits_.push_back(Event{EventKind::TriggerExit, proxies_[size_t(c.a)].collider,
                                              proxies_[size_t(c.b)].collider, uint32_t(c.key >> 32), uint32_t(c.key)});
    }
}

void PhysicsWorld::BeginContacts() {
    std::sort(fresh_.begin(), fresh_.end());
    for (const Contact& c : fresh_) {
        const EventKind kind = c.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        enters_.push_back(Event{kind, proxies_[size_t(c.a)].collider, proxies_[size_t(c.b)].collider,
                                uint32_t(c.key >> 32), uint32_t(c.key)});
        ++proxies_[size_t(c.a)].contacts;
        ++proxies_[size_t(c.b)].contacts;
        pairs_.Set(c.key, int(contacts_.size()));
        contacts_.push_back(c);
        contacts_.back().seenAt = step_;  // found at this step, as those found again
    }
}

void PhysicsWorld::Dispatch(const Event& e) {
    Send(e.kind, *e.a, e.serialA, *e.b, e.serialB);
    Send(e.kind, *e.b, e.serialB, *e.a, e.serialA);
}

void PhysicsWorld::Send(EventKind kind, Collider& self, uint32_t selfSerial, Collider& other, uint32_t otherSerial) {
    GameObject& obj = self.gameObject();
    // By index and re-checked each time: a callback may add components or end the contact.
    for (size_t k = 0; k < obj.components().size(); ++k) {
        if (!StillLive(self, selfSerial) || !StillLive(other, otherSerial)) return;
        Component* c = obj.components()[k].get();
        if (c == &self) continue;  // a collider is no behaviour: spares the cast, often the only other component
        Behaviour* b = c->AsBehaviour();
        if (!b || !b->isLive()) continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                b->OnTriggerEnter(other);
                break;
            case EventKind::TriggerExit:
                b->OnTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                b->OnCollisionEnter(other);
                break;
        }
    }
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    if (a.world_ != this || b.world_ != this) return false;
    uint32_t sa = proxies_[size_t(a.proxy_)].serial, sb = proxies_[size_t(b.proxy_)].serial;
    return pairs_.Find(PairKey(std::min(sa, sb), std::max(sa, sb))) != PairIndex::kNone;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& out, float maxDistance, int layerMask, bool hitTriggers) const {
    bool any = false;
    float best = maxDistance;
    for (const Proxy& p : proxies_) {
        Collider* c = p.collider;
        if (!c || (c->isTrigger() && !hitTriggers) || !LayerMask::Contains(layerMask, c->gameObject().layer)) continue;
        RaycastHit hit;
        if (c->Raycast(ray, hit, best) && (!any || hit.distance < best)) {
            out = hit;
            best = hit.distance;
            any = true;
        }
    }
    return any;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    for (const Proxy& p : proxies_) {
        Collider* c = p.collider;
        if (!c || (c->isTrigger() && !hitTriggers) || !LayerMask::Contains(layerMask, c->gameObject().layer)) continue;
        RaycastHit hit;
        if (c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace bloom
