#include "PoolManager.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void PoolManager::Start() {}

void PoolManager::CreatePools() {}

PoolObject* PoolManager::GetObjectOfType(const std::type_info& /*type*/) { return nullptr; }

void PoolManager::Pool::Fields(FieldVisitor& v) {
    v.Field("objectPrefab", objectPrefab);
    v.Field("poolSize", poolSize);
}

void PoolManager::Fields(FieldVisitor& v) { v.Records("pools", pools); }

}  // namespace bloom
