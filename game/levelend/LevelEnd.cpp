#include "LevelEnd.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"

namespace bloom {

void LevelEnd::Start() {}

Transform* LevelEnd::GetNextEndPoint() { return nullptr; }

void LevelEnd::OnFirstEntered() {}

void LevelEnd::CreateLevelEndCubes() {}

void LevelEnd::CreateEarningBoxes() {}

void LevelEnd::SetWomanAnims() {}

void LevelEnd::Fields(FieldVisitor& v) {
    v.Refs("endPositions", endPositions);
    v.Field("prefabLevelEndTrigger", prefabLevelEndTrigger);
    v.Field("prefabEanringBox", prefabEanringBox);
    v.Ref("endPos", endPos);
    v.Ref("handEndPos", handEndPos);
    v.Ref("endBoxesStartPos", endBoxesStartPos);
    v.Ref("moneyPoses", moneyPoses);
    v.Field("colorStart", colorStart);
    v.Field("colorEnd", colorEnd);
    v.Field("earningColors", earningColors);
    v.Refs("endWomanAnims", endWomanAnims);
}

}  // namespace bloom
