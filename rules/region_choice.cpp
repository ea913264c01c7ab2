/*
 * Gathers each region's pings from all players' lists, scores them with CombinedPing and sorts the
 * codes by score, lowest first.
 */
#include "rules/region_choice.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace Rules {

int32_t CombinedPing(const std::vector<int32_t>& pings) {
    int32_t score = 0;
    for (int32_t p : pings) {
        score += p;
        // Each pair is met twice and halved in whole numbers: 60 and 65 add 2 and 2, not 5.
        for (int32_t q : pings) score += std::abs(q - p) / 2;
    }
    return score;
}

std::vector<int32_t> OrderRegions(const std::vector<std::vector<RegionPing>>& players, bool inParty) {
    std::vector<int32_t> order;
    std::map<int32_t, std::vector<int32_t>> pings;
    for (const auto& player : players)
        for (const RegionPing& r : player) {
            // The map sorts by code, so the order of first appearance is kept apart for ties.
            if (!pings.contains(r.region)) order.push_back(r.region);
            pings[r.region].push_back(r.ping);
        }
    size_t most = 0;
    for (const auto& [code, list] : pings) most = std::max(most, list.size());
    std::vector<std::pair<int32_t, int32_t>> scored;  // score, code
    for (int32_t code : order) {
        std::vector<int32_t>& list = pings[code];
        // Outside a party short lists are filled up to the longest one; in a party they are
        // dropped below.
        if (!inParty) list.resize(std::max(list.size(), most), kRegionNotMeasured);
        if (list.size() < most) continue;
        scored.emplace_back(CombinedPing(list), code);
    }
    // A stable sort is needed for ties to keep that order.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int32_t> codes;
    codes.reserve(scored.size());
    for (const auto& [score, code] : scored) codes.push_back(code);
    return codes;
}

}  // namespace Rules
