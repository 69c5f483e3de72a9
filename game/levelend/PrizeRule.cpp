#include "PrizeRule.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

PrizeRule::Prize* PrizeRule::GetCurrentRule() { return nullptr; }

int PrizeRule::GetMaxPrizeLevel() const { return 0; }

int PrizeRule::GetUnusedMaxPrizeLevel() const { return 0; }

void PrizeRule::Prize::Fields(FieldVisitor& v) {
    v.Field("requiredPassCount", requiredPassCount);
    v.Field("sprite", sprite);
}

void PrizeRule::Fields(FieldVisitor& v) { v.Records("rules", rules); }

}  // namespace bloom
