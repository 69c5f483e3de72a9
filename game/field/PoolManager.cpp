/*
 * Fills each pool with copies of its prefab at the start, then lends them out by class.
 * CreatePools records the class it finds in pooledType, and GetObjectOfType compares that with the
 * class asked for, so a request made before Start finds nothing. Validate bounds the sizes that
 * Fields exposes.
 */
#include "PoolManager.h"

#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace bloom {

void PoolManager::Start() { CreatePools(); }

void PoolManager::CreatePools() {
    for (Pool& pool : pools) {
        pool.pooledObjects.clear();
        pool.head = 0;
        pool.pooledType = nullptr;
        if (!pool.objectPrefab || pool.poolSize <= 0) continue;
        pool.pooledObjects.reserve(size_t(pool.poolSize));
        for (int i = 0; i < pool.poolSize; ++i) {
            GameObject& copy = scene().Instantiate(*pool.objectPrefab, &transform());
            PoolObject* object = copy.GetComponent<PoolObject>();
            if (!object) {
                // A template that is no pooled object can serve no class; keep nothing of it.
                scene().Destroy(copy);
                // All copies share one template, so the first miss settles it: pooledType stays
                // null and lookups pass this pool by.
                break;
            }
            pool.pooledType = &typeid(*object);
            pool.pooledObjects.push_back(object);
            object->OnCreated();
        }
    }
}

PoolObject* PoolManager::GetObjectOfType(const std::type_info& type) {
    for (Pool& pool : pools) {
        if (!pool.pooledType || *pool.pooledType != type || pool.pooledObjects.empty()) continue;
        PoolObject* object = pool.pooledObjects[pool.head];
        // With three copies head runs 0, 1, 2, 0. The empty check above keeps the divisor from
        // being zero.
        pool.head = (pool.head + 1) % pool.pooledObjects.size();
        object->OnSpawn();
        return object;
    }
    return nullptr;
}

std::optional<FieldProblem> PoolManager::Validate() const {
    int left = kMaxPooledObjects;
    for (size_t i = 0; i < pools.size(); ++i) {
        const int size = pools[i].poolSize;
        // Comparing with what is left avoids a sum that could overflow: after a pool of 6000, 4000
        // are left, so a second of 5000 is refused.
        if (size < 0 || size > left)
            return FieldProblem{"pools[" + std::to_string(i) + "].poolSize",
                                "expected 0 to " + std::to_string(left) + " copies (all pools make at most " +
                                    std::to_string(kMaxPooledObjects) + "), got " + std::to_string(size)};
        left -= size;
    }
    return std::nullopt;
}

void PoolManager::Pool::Fields(FieldVisitor& v) {
    v.Field("objectPrefab", objectPrefab);
    v.Field("poolSize", poolSize);
}

void PoolManager::Fields(FieldVisitor& v) { v.Records("pools", pools); }

}  // namespace bloom
