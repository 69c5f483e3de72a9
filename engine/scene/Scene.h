// engine/scene owns scene objects, their transforms and components, the
// behaviour lifecycle (Awake, Start, the update hooks, OnEnable/OnDisable,
// deferred destroy), objects kept across loads, and the runtime services a
// component can look up from its scene.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Behaviour.h"
#include "GameObject.h"
#include "Prefab.h"

namespace bloom {

// Told when objects go or behaviours stop being live, so that tweens,
// routines and contacts owned by them can end.
class SceneListener {
public:
    virtual ~SceneListener() = default;
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnBehaviourUnlive(Behaviour&) {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new empty object under `parent` (none: a root). Awake runs at once
    // unless a build is in progress.
    GameObject& CreateObject(std::string_view name, Transform* parent = nullptr);
    // Builds a prefab under `parent` and wakes it; returns its root.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Marks the object and its subtree; they are freed at the end of the frame
    // (their OnDisable and OnDestroy run then). Safe to call twice.
    void Destroy(GameObject& obj);
    // Keeps a root object (and its subtree) when the scene is reloaded.
    void DontDestroyOnLoad(GameObject& obj);

    // While a build is open, new components wait to wake until the outermost
    // build ends, so that references inside a document resolve first.
    void BeginBuild() { ++building_; }
    void EndBuild();

    // First live-or-not object with this name, or none.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Every component of type T on objects that are not destroyed.
    template <class T>
    void FindAll(std::vector<T*>& out) const {
        // Whether a component is a T is a question about its class: asked once
        // per class met (a scene holds thousands of components of a few dozen
        // classes), and the cast made only for those that are.
        // (Objects come in runs of alike ones, so the class asked last is looked at first.)
        std::vector<std::pair<const std::type_info*, bool>> classes;
        const std::type_info* last = nullptr;
        bool lastIs = false;
        auto isT = [&](const Component& c) {
            const std::type_info* type = &typeid(c);
            if (type == last) return lastIs;
            auto known = std::find_if(classes.begin(), classes.end(), [&](const auto& k) { return k.first == type; });
            if (known == classes.end())
                known = classes.emplace(classes.end(), type, dynamic_cast<const T*>(&c) != nullptr);
            last = type;
            lastIs = known->second;
            return lastIs;
        };
        for (auto& o : objects_)
            if (!o->destroyed())
                for (auto& c : o->components())
                    if (c && isT(*c)) out.push_back(dynamic_cast<T*>(c.get()));
    }

    // Frame passes, called by the runtime in its frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Frees destroyed objects.
    void FlushDestroyed();
    // Objects were destroyed since destroyed objects were last freed. While
    // not, no object of the scene is destroyed, and a pass over many things
    // that belong to objects need not look at each one's flag.
    bool hasDestroyed() const { return hasDestroyed_; }

    // The update passes run so far that have reached `b`'s place in the order
    // (the one being walked counts once it is past that place), as behaviours
    // sleeping through updates count them.
    uint64_t UpdatePassesReached(const Behaviour& b) const;
    // Calls f(deltaTime, frameCount) with the clock of each update pass in
    // [from, to), counted from the first, in order: what Update read in each.
    // The passes a sleeping behaviour has not taken are kept until it takes them.
    template <class F>
    void ForEachUpdatePass(uint64_t from, uint64_t to, F&& f) const {
        for (const UpdateRun& r : updateRuns_) {
            const uint64_t end = r.first + r.count;
            if (end <= from) continue;
            if (r.first >= to) break;
            for (uint64_t p = std::max(from, r.first); p < std::min(to, end); ++p)
                f(r.deltaTime, r.firstFrame + long(p - r.first));
        }
    }
    // Frees every object not kept across loads, at once (used by a scene load).
    void ClearForLoad();

    void AddListener(SceneListener* l) { listeners_.push_back(l); }
    void RemoveListener(SceneListener* l);

    // Runtime services by type (physics world, tweens, routines, input…).
    // Behaviours look them up every frame, so a type's place is fixed once per
    // program and a lookup is one index, with no hashing or type comparison.
    template <class T>
    void SetService(T* s) {
        const size_t slot = ServiceSlot<T>();
        if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
        services_[slot] = s;
    }
    template <class T>
    T* Service() const {
        const size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

private:
    friend class GameObject;
    friend class Behaviour;
    static size_t NextServiceSlot();
    // One place per service type, const or not (as typeid would have it).
    template <class T>
    static size_t ServiceSlot() {
        if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
            return ServiceSlot<std::remove_cv_t<T>>();
        } else {
            static const size_t slot = NextServiceSlot();
            return slot;
        }
    }
    void Register(Component& c);
    void Wake(Component& c);
    void NotifyUnlive(Behaviour& b);
    void QueueStart(Behaviour& b);
    // Puts a behaviour that came alive into the update passes it takes part
    // in, at its place in the order behaviours were added.
    void Enlist(Behaviour& b);
    void AddSleeper(Behaviour& b);
    void RemoveSleeper(Behaviour& b);
    // Counts an update pass with the clock's frame time and frame count.
    void LogUpdatePass();
    void MarkDestroyed(GameObject& obj);
    void FreeMarked();
    // Calls `hook` of the live, started behaviours of `list` in their order,
    // and drops those no longer live and those whose hook turned out to be the
    // empty default (when any stopped being live or left the pass since the
    // list was last pruned).
    template <class F>
    void RunHook(std::vector<Behaviour*>& list, unsigned char bit, F&& hook);

    std::vector<std::unique_ptr<GameObject>> objects_;  // in the order they were made
    // Destroyed and not yet freed, with their places in the order of making, as they were marked.
    using Marked = std::pair<uint64_t, GameObject*>;
    std::vector<Marked> marked_;
    // FreeMarked's own lists (the batch it is freeing, all it has freed), kept for their room.
    std::vector<Marked> freeBatch_, freed_;
    uint64_t nextSerial_ = 0;
    // Per update pass, the behaviours that take part in it, in the order they
    // were added (Behaviour::order_). A behaviour is listed when it comes alive
    // and dropped by the next pass once it is not live any more, so pooled and
    // switched-off objects cost the passes nothing.
    std::vector<Behaviour*> fixedUpdaters_;
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> lateUpdaters_;
    // The pass lists (Behaviour hook bits) that may hold behaviours no longer
    // live or no longer taking part: only those are pruned after their pass.
    unsigned char toPrune_ = 0;
    std::vector<Behaviour*> toStart_;  // came alive before their Start ran; null where freed
    std::vector<Component*> pendingWake_;
    std::vector<SceneListener*> listeners_;
    std::vector<void*> services_;  // by ServiceSlot; null: none
    // The list a pass is walking and where it is, so that a behaviour listed
    // during the pass takes its place without being skipped or run twice.
    std::vector<Behaviour*>* walking_ = nullptr;
    size_t cursor_ = 0;
    unsigned walkLimit_ = 0;  // behaviours added during the walk wait for the next pass
    // Update passes so far, and their clocks as runs of passes one frame
    // apart with the same frame time (a steady clock makes one run). Kept
    // since the sleepers last caught up, at most kMostUpdateRuns.
    struct UpdateRun {
        uint64_t first = 0, count = 0;
        float deltaTime = 0;
        long firstFrame = 0;
    };
    static constexpr size_t kMostUpdateRuns = 64;
    std::vector<UpdateRun> updateRuns_;
    uint64_t updatePasses_ = 0;
    Behaviour* sleepers_ = nullptr;  // asleep through updates, linked through the behaviours
    unsigned nextOrder_ = 0;
    int building_ = 0;
    int refreshing_ = 0;  // GameObject::RefreshLive walks under way, one inside another
    bool hasDestroyed_ = false;
};

}  // namespace bloom
