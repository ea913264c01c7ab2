// The order of realtime regions several players agree on: each region is scored by its players' pings, the sum
// and half of every ordered pair's difference, so that a region close to all of them beats one that is close to
// a few and far from the rest. The client orders its party's regions with it, and the backend places a match by
// it, on a realtime node of the first region that has one.
#pragma once

#include <cstdint>
#include <vector>

namespace Rules {

// The ping a player without a measure of a region is counted with.
inline constexpr int32_t kRegionNotMeasured = 1000;

struct RegionPing {
    int32_t region = 0;
    int32_t ping = kRegionNotMeasured;
};

// The combined score of one region's pings; lower is better. Example: 60 and 100 give 200.
int32_t CombinedPing(const std::vector<int32_t>& pings);

// The region codes of several players' lists, best first, ties in the order regions first appear. A party
// (`inParty`) scores only the regions that the most players listed; a found match scores every listed region,
// a player without it counting as kRegionNotMeasured.
std::vector<int32_t> OrderRegions(const std::vector<std::vector<RegionPing>>& players, bool inParty);

}  // namespace Rules
