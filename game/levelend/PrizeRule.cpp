/*
 * Turns the saved level count and taken flags into one current prize and its fill. GetCurrentRule
 * reduces the level to a zero-based position in the cycle, then walks the list with a running sum
 * until that position falls inside a prize not yet taken. The result is written into the list's
 * own record, so the returned pointer holds only while rules is not resized.
 */
#include "PrizeRule.h"

#include "engine/data/FieldVisitor.h"
#include "game/flow/SaveLoadManager.h"

namespace bloom {

PrizeRule::Prize* PrizeRule::GetCurrentRule() {
    const int level = SaveLoadManager::GetLevel();
    const int max = GetMaxPrizeLevel();
    int lvl = max == 0 ? level : level % max;
    int tba = 0;
    // Starts one short so that "total >= tba + lvl" holds on the last level of a block.
    int total = -1;
    for (size_t id = 0; id < rules.size(); ++id) {
        Prize& prize = rules[id];
        total += prize.requiredPassCount;
        if (SaveLoadManager::HasPrizeTaken(int(id))) {
            // From the first full cycle on, a taken prize's levels move the remaining blocks along.
            if (level >= max) tba += prize.requiredPassCount;
            continue;
        }
        bool found = total >= tba + lvl;
        // With counts 4 and 4, the first prize taken and level 13: lvl is 5, tba 4 and total 7,
        // and 7 < 9. The untaken levels sum to 4, so lvl becomes 1, and 7 >= 5 finds the second
        // prize.
        if (!found && level > max) {
            // Past the first cycle the position wraps around the prizes not yet taken.
            const int unused = GetUnusedMaxPrizeLevel();
            if (unused <= lvl) {
                if (unused != 0) lvl %= unused;
                found = total >= tba + lvl;
            }
        }
        if (!found) continue;
        prize.lvl = lvl;
        prize.tba = tba;
        prize.total = total;
        // Counts 4 and 4 at level 5 with the first prize taken: total is 7 and tba 0, so the fill
        // is (4 + 0 + 5 - 7) / 4 = 0.5.
        prize.percentage = float(prize.requiredPassCount + tba + lvl - total) / float(prize.requiredPassCount);
        return &prize;
    }
    return nullptr;
}

int PrizeRule::GetMaxPrizeLevel() const {
    int sum = 0;
    for (const Prize& p : rules) sum += p.requiredPassCount;
    return sum;
}

int PrizeRule::GetUnusedMaxPrizeLevel() const {
    int sum = 0;
    for (size_t id = 0; id < rules.size(); ++id)
        if (!SaveLoadManager::HasPrizeTaken(int(id))) sum += rules[id].requiredPassCount;
    return sum;
}

std::optional<FieldProblem> PrizeRule::Validate() const {
    // What is left of the budget is checked before each subtraction, so no sum can overflow: after
    // a count of 999,998 the next may be 2 at most.
    int left = kMaxPrizeLevels;
    for (size_t i = 0; i < rules.size(); ++i) {
        const int count = rules[i].requiredPassCount;
        if (count < 1 || count > left)
            return FieldProblem{"rules[" + std::to_string(i) + "].requiredPassCount",
                                "expected 1 to " + std::to_string(left) + " levels (all prizes take at most " +
                                    std::to_string(kMaxPrizeLevels) + "), got " + std::to_string(count)};
        left -= count;
    }
    return std::nullopt;
}

void PrizeRule::Prize::Fields(FieldVisitor& v) {
    v.Field("requiredPassCount", requiredPassCount);
    v.Field("sprite", sprite);
}

void PrizeRule::Fields(FieldVisitor& v) { v.Records("rules", rules); }

}  // namespace bloom
