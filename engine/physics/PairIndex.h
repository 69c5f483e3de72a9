// Where each pair in contact sits in the list of contacts, by the pair's key,
// in one probe: most pairs a step finds touched already, and telling so must
// not cost a search through every contact.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bloom {

class PairIndex {
public:
    static constexpr int kNone = -1;

    // Room for `n` keys without growing (so without allocating).
    void Reserve(size_t n);
    // Keys are never 0 (that marks a free place). Setting a key that is
    // there already changes its place.
    void Set(uint64_t key, int place);
    void Erase(uint64_t key);
    // The key's place, or kNone.
    int Find(uint64_t key) const {
        if (entries_.empty()) return kNone;
        for (size_t at = Home(key);; at = (at + 1) & mask_) {
            if (entries_[at].key == key) return entries_[at].place;
            if (entries_[at].key == 0) return kNone;
        }
    }
    size_t size() const { return count_; }

private:
    struct Entry {
        uint64_t key = 0;
        int place = kNone;
    };
    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    void Rehash(size_t entries);

    // Open addressing, in order of probing: kept at most half full, and a key
    // that is erased pulls the ones after it back, so there are no markers of
    // erased keys to step over.
    std::vector<Entry> entries_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t count_ = 0;
};

}  // namespace bloom
