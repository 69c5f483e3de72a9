#include "MCollisionHandler.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void MCollisionHandler::Start() {}

void MCollisionHandler::OnCollisionEnter(Collider& /*other*/) {}

void MCollisionHandler::CollisionRules::Fields(FieldVisitor& v) {
    v.Field("_tag", _tag);
    v.Field("evt", evt);
}

void MCollisionHandler::Fields(FieldVisitor& v) { v.Records("rules", rules); }

}  // namespace bloom
