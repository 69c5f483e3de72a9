#include "Scene.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "../core/Time.h"

namespace bloom {

Scene::Scene() { updateRuns_.reserve(kMostUpdateRuns); }

size_t Scene::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

Scene::~Scene() {
    for (auto& o : objects_) MarkDestroyed(*o);
    FreeMarked();
}

GameObject& Scene::CreateObject(std::string_view name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& obj = *objects_.back();
    obj.serial_ = nextSerial_++;
    if (parent) {
        obj.transform().AttachNew(*parent);
        obj.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return obj;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    // A prefab read on first use may refuse its data: the build still closes.
    struct BuildScope {
        Scene& s;
        explicit BuildScope(Scene& sc) : s(sc) { s.BeginBuild(); }
        ~BuildScope() { s.EndBuild(); }
    } scope(*this);
    return prefab.Build(*this, parent);
}

void Scene::EndBuild() {
    if (--building_ > 0) return;
    building_ = 0;
    std::vector<Component*> wake;
    wake.swap(pendingWake_);
    for (Component* c : wake)
        if (!c->gameObject().destroyed()) Wake(*c);
    // Waking may have built more (an Awake that instantiates); when it has
    // not, the list goes back with its room, so the next build grows none.
    if (pendingWake_.empty()) {
        wake.clear();
        pendingWake_.swap(wake);
    }
}

void Scene::Register(Component& c) {
    if (Behaviour* b = c.AsBehaviour()) b->order_ = nextOrder_++;
    if (building_ > 0)
        pendingWake_.push_back(&c);
    else
        Wake(c);
}

void Scene::Wake(Component& c) {
    c.woken_ = true;
    c.UpdateLive();
}

void Scene::NotifyUnlive(Behaviour& b) {
    toPrune_ = Behaviour::kUpdateHook | Behaviour::kFixedUpdateHook | Behaviour::kLateUpdateHook;
    for (SceneListener* l : listeners_) l->OnBehaviourUnlive(b);
}

void Scene::Destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    MarkDestroyed(obj);
}

void Scene::MarkDestroyed(GameObject& obj) {
    if (!obj.destroyed_) marked_.push_back({obj.serial_, &obj});
    obj.destroyed_ = true;
    hasDestroyed_ = true;
    for (Transform* c : obj.transform().children()) MarkDestroyed(c->gameObject());
}

void Scene::DontDestroyOnLoad(GameObject& obj) {
    Transform& root = obj.transform().root();
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().kept_ = true;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

void Scene::Enlist(Behaviour& b) {
    for (auto [list, bit] :
         {std::pair{&fixedUpdaters_, Behaviour::kFixedUpdateHook}, std::pair{&updaters_, Behaviour::kUpdateHook},
          std::pair{&lateUpdaters_, Behaviour::kLateUpdateHook}}) {
        if (!(b.hooks_ & bit) || (b.listed_ & bit)) continue;
        b.listed_ |= bit;
        // Most come alive in the order they were added (a build wakes its components so): they go last.
        auto at = list->empty() || list->back()->order_ < b.order_
                      ? list->end()
                      : std::lower_bound(list->begin(), list->end(), b.order_,
                                         [](const Behaviour* x, unsigned order) { return x->order_ < order; });
        const size_t i = size_t(at - list->begin());
        list->insert(at, &b);
        // Listed where the walk has been, it waits for the next pass; ahead of it, it runs in this one.
        if (list == walking_ && i <= cursor_) ++cursor_;
    }
}

template <class F>
void Scene::RunHook(std::vector<Behaviour*>& list, unsigned char bit, F&& hook) {
    // Behaviours added during the pass wait for the next pass.
    const unsigned limit = walkLimit_ = nextOrder_;
    walking_ = &list;
    for (cursor_ = 0; cursor_ < list.size(); ++cursor_) {
        Behaviour* b = list[cursor_];
        if (b->order_ >= limit) break;
        if (b->isLive() && b->started_) hook(*b);
    }
    walking_ = nullptr;
    if (!(toPrune_ & bit)) return;
    toPrune_ &= ~bit;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [bit](Behaviour* b) {
                                  if (b->isLive() && (b->hooks_ & bit)) return false;
                                  b->listed_ &= ~bit;
                                  return true;
                              }),
               list.end());
}

void Scene::RunStarts() {
    // Behaviours that come alive during a Start start in the same pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Behaviour* b = toStart_[i];
        if (b && !b->started_ && b->isLive()) {
            b->started_ = true;
            b->Start();
        }
    }
    // Those still not live wait for their next OnLive, which queues them again.
    toStart_.clear();
}

void Scene::QueueStart(Behaviour& b) { toStart_.push_back(&b); }

void Scene::RunFixedUpdate() {
    RunHook(fixedUpdaters_, Behaviour::kFixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdate() {
    LogUpdatePass();
    RunHook(updaters_, Behaviour::kUpdateHook, [](Behaviour& b) { b.Update(); });
}

uint64_t Scene::UpdatePassesReached(const Behaviour& b) const {
    if (walking_ != &updaters_ || updatePasses_ == 0) return updatePasses_;
    const bool reached = b.order_ < walkLimit_ && b.order_ <= updaters_[cursor_]->order_;
    return reached ? updatePasses_ : updatePasses_ - 1;
}

void Scene::LogUpdatePass() {
    const Time& clock = Time::Now();
    if (!updateRuns_.empty()) {
        UpdateRun& last = updateRuns_.back();
        if (last.deltaTime == clock.deltaTime && last.firstFrame + long(last.count) == clock.frameCount) {
            ++last.count;
            ++updatePasses_;
            return;
        }
    }
    if (updateRuns_.size() == kMostUpdateRuns) {
        // Every sleeper takes what it missed; then none needs the older passes.
        for (Behaviour* b = sleepers_; b; b = b->nextSleeper_) b->CatchUpSlept();
        updateRuns_.clear();
    }
    updateRuns_.push_back({updatePasses_, 1, clock.deltaTime, clock.frameCount});
    ++updatePasses_;
}

void Scene::AddSleeper(Behaviour& b) {
    b.prevSleeper_ = nullptr;
    b.nextSleeper_ = sleepers_;
    if (sleepers_) sleepers_->prevSleeper_ = &b;
    sleepers_ = &b;
}

void Scene::RemoveSleeper(Behaviour& b) {
    if (b.prevSleeper_)
        b.prevSleeper_->nextSleeper_ = b.nextSleeper_;
    else if (sleepers_ == &b)
        sleepers_ = b.nextSleeper_;
    if (b.nextSleeper_) b.nextSleeper_->prevSleeper_ = b.prevSleeper_;
    b.prevSleeper_ = b.nextSleeper_ = nullptr;
}

void Scene::RunLateUpdate() {
    RunHook(lateUpdaters_, Behaviour::kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::FlushDestroyed() {
    if (hasDestroyed_) FreeMarked();
}

void Scene::ClearForLoad() {
    // Every object not kept goes, and with it what it holds: a kept object
    // under one that goes (made kept, then moved there) goes too. Marked in
    // the order of making, not walked subtree by subtree.
    auto underOneGoing = [](const GameObject& o) {
        for (const Transform* p = o.transform().parent(); p; p = p->parent())
            if (!p->gameObject().kept_) return true;
        return false;
    };
    auto objectAt = [this](size_t i) { return objects_[i].get(); };
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (i + 8 < objects_.size()) {
            __builtin_prefetch(&objectAt(i + 8)->serial_);
            __builtin_prefetch(&objectAt(i + 8)->freeing_);
        }
        GameObject* o = objects_[i].get();
        if (o->destroyed_) continue;
        if (!o->kept_) {
            marked_.push_back({o->serial_, o});
            o->destroyed_ = true;
            hasDestroyed_ = true;
        } else if (underOneGoing(*o)) {
            MarkDestroyed(*o);
        }
    }
    FreeMarked();
}

void Scene::FreeMarked() {
    hasDestroyed_ = false;
    // The objects marked since, in the order they were made (the order of
    // objects_), without looking at the others. Callbacks below may destroy
    // more objects; loop until nothing is left marked.
    auto inOrder = [](std::vector<Marked>& list) {
        if (!std::is_sorted(list.begin(), list.end())) std::sort(list.begin(), list.end());
    };
    // The lists keep their room from one load to the next: a level is freed
    // by the ten thousand objects, and growing lists that long again each time
    // would cost more than walking them.
    std::vector<Marked>& freed = freed_;
    std::vector<Marked>& marked = freeBatch_;
    freed.clear();
    while (!marked_.empty()) {
        marked.clear();
        marked.swap(marked_);
        inOrder(marked);
        const size_t n = marked.size();
        auto markedAt = [&marked](size_t i) { return marked[i].second; };
        for (size_t i = 0; i < n; ++i) {
            GameObject* o = marked[i].second;
            o->freeing_ = true;
            // Nothing of an object being freed is live: only those live until now change.
            for (auto& c : o->components_)
                if (c->live_) c->UpdateLive();
        }
        for (size_t i = 0; i < n; ++i) {
            GameObject* o = marked[i].second;
            for (auto& c : o->components_) c->OnDestroyed();
            for (SceneListener* l : listeners_) l->OnObjectDestroyed(*o);
        }
        for (size_t i = 0; i < n; ++i) {
            if (i + 8 < n) __builtin_prefetch(&markedAt(i + 8)->transform_.parent_);
            GameObject* o = marked[i].second;
            Transform* p = o->transform().parent();
            if (p && !p->gameObject().freeing_) o->transform().SetParent(nullptr, false);
        }
        if (freed.empty())
            freed.swap(marked);
        else
            freed.insert(freed.end(), marked.begin(), marked.end());
    }
    marked.clear();
    if (freed.empty()) return;
    auto gone = [](Behaviour* b) { return b->gameObject().freeing_; };
    for (Behaviour* b = sleepers_; b;) {
        Behaviour* next = b->nextSleeper_;
        if (gone(b)) RemoveSleeper(*b);
        b = next;
    }
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    for (Behaviour*& b : toStart_)
        if (b && gone(b)) b = nullptr;
    pendingWake_.erase(
        std::remove_if(pendingWake_.begin(), pendingWake_.end(), [](Component* c) { return c->gameObject().freeing_; }),
        pendingWake_.end());
    // Both lists are in the order of making: the freed ones are found by
    // address as the list is walked, and go in that order.
    inOrder(freed);
    size_t next = 0, kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (next < freed.size() && objects_[i].get() == freed[next].second) {
            ++next;
            objects_[i].reset();
        } else {
            if (kept != i) objects_[kept] = std::move(objects_[i]);
            ++kept;
        }
    }
    objects_.resize(kept);
    freed.clear();
}

void Scene::RemoveListener(SceneListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

}  // namespace bloom
