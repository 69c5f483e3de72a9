#include "PrizeHandler.h"

#include "PrizeCanvas.h"
#include "engine/data/FieldVisitor.h"

namespace bloom {

void PrizeHandler::Start() {}

void PrizeHandler::ShowPrizeProcess() {}

void PrizeHandler::AnimatePrize(PrizeRule::Prize& /*prize*/) {}

void PrizeHandler::Fields(FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Ref("prizeRule", prizeRule);
}

}  // namespace bloom
