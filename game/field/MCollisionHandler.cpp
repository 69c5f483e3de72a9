#include "MCollisionHandler.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace bloom {

void MCollisionHandler::Start() {
    dicEvts.clear();
    // Tags are meant to be distinct; should one repeat, its first rule is the one kept.
    for (CollisionRules& rule : rules) dicEvts.emplace(rule._tag, &rule.evt);
}

void MCollisionHandler::OnCollisionEnter(Collider& other) {
    auto it = dicEvts.find(other.gameObject().tag);
    if (it != dicEvts.end() && it->second) it->second->Invoke();
}

void MCollisionHandler::CollisionRules::Fields(FieldVisitor& v) {
    v.Field("_tag", _tag);
    v.Field("evt", evt);
}

void MCollisionHandler::Fields(FieldVisitor& v) { v.Records("rules", rules); }

}  // namespace bloom
