/*
 * Keeps hero ids in a vector, best first, and repairs it one hero at a time from the counts that
 * the caller's lookup answers. A hero stays where it is until UpdateScore is called for it or
 * another's move shifts it.
 */
#include "client/match/hud/scores/king_ranking.h"

#include <algorithm>

namespace Game {

void KingRanking::AddPlayer(uint8_t playerId) {
    if (static_cast<int>(order_.size()) < kMaxHeroes) order_.push_back(playerId);
}

int KingRanking::RankOf(uint8_t playerId) const {
    auto it = std::ranges::find(order_, playerId);
    return it == order_.end() ? 0 : static_cast<int>(it - order_.begin()) + 1;
}

void KingRanking::UpdateScore(uint8_t playerId, const Lookup& lookup) {
    auto it = std::ranges::find(order_, playerId);
    if (it == order_.end()) return;
    auto i = static_cast<size_t>(it - order_.begin());
    const Standing mine = lookup(playerId);
    if (mine.stars == 0) {
        std::rotate(order_.begin() + static_cast<std::ptrdiff_t>(i),
                    order_.begin() + static_cast<std::ptrdiff_t>(i) + 1, order_.end());
        return;
    }
    while (i > 0) {
        const Standing above = lookup(order_[i - 1]);
        // With stars 5, 3, 3 and the last hero rising to 4, one swap gives 5, 4, 3 and the 5 ends
        // the climb.
        if (above.stars >= mine.stars || above.hasSuperStar) break;
        std::swap(order_[i], order_[i - 1]);
        --i;
    }
}

}  // namespace Game
