#include "FlowerCircle.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void FlowerCircle::Start() {}

void FlowerCircle::Rule::Fields(FieldVisitor& v) {
    v.Field("distance", distance);
    v.Field("count", count);
}

void FlowerCircle::Fields(FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Records("rules", rules);
}

}  // namespace bloom
