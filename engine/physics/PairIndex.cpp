#include "PairIndex.h"

namespace bloom {

void PairIndex::Reserve(size_t n) {
    size_t entries = 16;
    while (entries < 2 * n) entries *= 2;
    if (entries > entries_.size()) Rehash(entries);
}

void PairIndex::Rehash(size_t entries) {
    std::vector<Entry> old(entries);
    old.swap(entries_);
    mask_ = entries - 1;
    shift_ = 64;
    for (size_t e = entries; e > 1; e /= 2) --shift_;
    count_ = 0;
    for (const Entry& e : old)
        if (e.key) Set(e.key, e.place);
}

void PairIndex::Set(uint64_t key, int place) {
    if (2 * (count_ + 1) > entries_.size()) Rehash(entries_.empty() ? 16 : 2 * entries_.size());
    size_t at = Home(key);
    for (; entries_[at].key != 0; at = (at + 1) & mask_)
        if (entries_[at].key == key) {
            entries_[at].place = place;
            return;
        }
    entries_[at] = {key, place};
    ++count_;
}

void PairIndex::Erase(uint64_t key) {
    if (entries_.empty()) return;
    size_t at = Home(key);
    for (; entries_[at].key != key; at = (at + 1) & mask_)
        if (entries_[at].key == 0) return;
    --count_;
    // Pull later keys of the run back into the gap, unless their home lies
    // after the gap, up to where they sit (they are found from there already).
    for (size_t next = (at + 1) & mask_; entries_[next].key != 0; next = (next + 1) & mask_) {
        const size_t home = Home(entries_[next].key);
        const bool stays = at <= next ? (at < home && home <= next) : (at < home || home <= next);
        if (stays) continue;
        entries_[at] = entries_[next];
        at = next;
    }
    entries_[at] = {};
}

}  // namespace bloom
