// Reusable arrays of 26 integer sets, one set per event id, for whoever
// delivers the events of simulated frames and must remember which it has
// delivered. Arrays come back cleared and are handed out again.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "sim/core/events/events.h"

namespace Lockstep {

class TriggeredSetPool {
public:
    using Sets = std::array<std::set<int32_t>, kEventCount>;

    // Creates arrays until the pool holds `size`.
    void Init(size_t size) {
        while (free_.size() < size) free_.push_back(std::make_unique<Sets>());
    }
    // A free array, or a new one of 26 empty sets.
    std::unique_ptr<Sets> Alloc() {
        if (free_.empty()) return std::make_unique<Sets>();
        std::unique_ptr<Sets> sets = std::move(free_.back());
        free_.pop_back();
        return sets;
    }
    // Clears every set and keeps the array; an absent array is ignored.
    void Free(std::unique_ptr<Sets> sets) {
        if (!sets) return;
        for (auto& set : *sets) set.clear();
        free_.push_back(std::move(sets));
    }
    size_t Available() const { return free_.size(); }

private:
    std::vector<std::unique_ptr<Sets>> free_;
};

}  // namespace Lockstep
