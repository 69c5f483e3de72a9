#include "engine/physics/PairIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

using namespace bloom;

namespace {

// Against a map, through growth and through erasing in any order: erasing
// pulls later keys of a probe run back (across the end of the table too), and
// a key that was pulled must still be found, with its place.
TEST(PairIndex, FindsWhatWasSetAndNothingErasedThroughGrowthAndAnyOrderOfErasing) {
    for (size_t reserved : {size_t(0), size_t(8), size_t(300)}) {
        SCOPED_TRACE(testing::Message() << "reserved " << reserved);
        PairIndex index;
        index.Reserve(reserved);
        std::map<uint64_t, int> expected;
        std::mt19937 rnd(7);
        // Pair keys as the world makes them: small serials in both halves, so
        // many share their bits and crowd the same homes.
        auto key = [&] { return (uint64_t(1 + rnd() % 40) << 32) | (1 + rnd() % 40); };
        for (int round = 0; round < 4000; ++round) {
            const uint64_t k = key();
            if (rnd() % 3 == 0) {
                index.Erase(k);
                expected.erase(k);
            } else {
                const int place = int(rnd() % 1000);
                index.Set(k, place);
                expected[k] = place;
            }
            if (round % 97 == 0)
                for (uint64_t a = 1; a <= 40; ++a)
                    for (uint64_t b = 1; b <= 40; ++b) {
                        const uint64_t probe = (a << 32) | b;
                        auto it = expected.find(probe);
                        ASSERT_EQ(index.Find(probe), it == expected.end() ? PairIndex::kNone : it->second)
                            << "round " << round << " key " << a << ":" << b;
                    }
        }
        EXPECT_EQ(index.size(), expected.size());
        for (const auto& [k, place] : expected) index.Erase(k);
        EXPECT_EQ(index.size(), 0u);
        for (const auto& [k, place] : expected) EXPECT_EQ(index.Find(k), PairIndex::kNone);
    }
}

}  // namespace
