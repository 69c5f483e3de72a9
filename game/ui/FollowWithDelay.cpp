#include "FollowWithDelay.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void FollowWithDelay::Start() {}

void FollowWithDelay::Update() {}

void FollowWithDelay::Fields(FieldVisitor& v) {
    v.Ref("previous", previous);
    v.Field("timer", timer);
}

}  // namespace bloom
