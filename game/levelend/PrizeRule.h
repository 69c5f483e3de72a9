// The prize list: one record per prize, each taking a number of completed
// levels; prizes follow one another in list order and the list starts over once
// all are done. It is tuning data, kept as a component on an object of the
// scene (a data holder with no behaviour) so that the prize presenter can name
// it like any other reference.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace bloom {

class PrizeRule : public Component {
public:
    struct Prize {
        int requiredPassCount = 4;  // completed levels the prize takes, at least 1
        std::string sprite;         // the prize picture, by name
        // Written by GetCurrentRule into the record it returns; not stored.
        float percentage = 0;  // how full the prize is, 0..1
        int total = 0;         // the running sum that ended the search
        int lvl = 0;           // position within the cycle
        int tba = 0;           // levels of taken prizes passed over

        void Fields(FieldVisitor& v);
    };

    std::vector<Prize> rules;  // the list index is the prize number of the saved taken flags

    // The current prize, from the saved level count and taken flags, with its output fields filled in; none
    // when the list is empty or no record fits.
    Prize* GetCurrentRule();

    std::string_view TypeName() const override { return "PrizeRule"; }
    void Fields(FieldVisitor& v) override;
    // The most levels all prizes together may take, so that sums of counts and
    // the saved level count never overflow.
    static constexpr int kMaxPrizeLevels = 1'000'000;

    // Every record takes at least one level (the fill fraction divides by it),
    // and all together at most kMaxPrizeLevels.
    std::optional<FieldProblem> Validate() const override;

private:
    // Sum of requiredPassCount over all records.
    int GetMaxPrizeLevel() const;
    // The same over the records whose prize is not taken.
    int GetUnusedMaxPrizeLevel() const;
};

}  // namespace bloom
