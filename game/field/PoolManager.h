// The pools of the level scene: every flower and bouquet is made once, when the
// scene starts, as a child of this object, and then only lent out. Each pool is
// a fixed ring: asking hands out the object handed out longest ago, whether or
// not it is still in play, so a pool's size is the most of its class in play at once.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "PoolObject.h"
#include "game/flow/Singleton.h"

namespace bloom {

class Prefab;

class PoolManager : public Singleton<PoolManager> {
public:
    struct Pool {
        // A first-in-first-out ring over the made copies: `head` is the next one handed out.
        // A hand-out moves it to the tail, so the ring always holds all poolSize copies.
        std::vector<PoolObject*> pooledObjects;
        size_t head = 0;
        const Prefab* objectPrefab = nullptr;  // its root carries a concrete PoolObject
        int poolSize = 0;                      // copies made; at least 1 for a pool that is used
        // The exact class of the made copies' PoolObject; none before the pools are made,
        // and for a pool that made nothing (size 0, or a template without a PoolObject).
        const std::type_info* pooledType = nullptr;

        void Fields(FieldVisitor& v);
    };

    // The most copies all pools together make: many times what a level has in
    // play, and a bound on the memory and the start time of the scene.
    static constexpr int kMaxPooledObjects = 10'000;

    std::vector<Pool> pools;  // order matters: the first pool of a class serves it

    // Makes the pools, before this manager's first frame.
    void Start() override;

    // The next pooled object of exactly class T (not a subclass), already readied by its OnSpawn;
    // none when no pool holds that class (then nothing changes). The caller places it.
    template <class T>
    T* GetObject() {
        return static_cast<T*>(GetObjectOfType(typeid(T)));
    }

    std::string_view TypeName() const override { return "PoolManager"; }
    void Fields(FieldVisitor& v) override;
    // Every size is 0 or more, and all together at most kMaxPooledObjects.
    std::optional<FieldProblem> Validate() const override;

private:
    // Fills every pool with poolSize inactive copies, in array order, calling each copy's OnCreated.
    void CreatePools();
    PoolObject* GetObjectOfType(const std::type_info& type);
};

}  // namespace bloom
