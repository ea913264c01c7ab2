// The king mode's ranking of heroes by carried stars. A hero whose stars rose climbs past those with fewer
// stars, but never past an equal or the crown holder; a hero whose stars fell to 0 drops to the last place
// and the others close up. A fall that stays above 0 moves nobody, so places change only on gains and deaths.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class KingRanking {
public:
    static constexpr int kMaxHeroes = 8;
    struct Standing {
        int stars = 0;
        bool hasSuperStar = false;
    };
    using Lookup = std::function<Standing(uint8_t playerId)>;

    // Heroes in the match's list order; more than kMaxHeroes are not ranked.
    void AddPlayer(uint8_t playerId);
    // After the hero's star count changed; `lookup` answers every hero's present count and crown.
    void UpdateScore(uint8_t playerId, const Lookup& lookup);

    const std::vector<uint8_t>& Order() const { return order_; }
    // 1-based place of a hero, or 0 when it is not ranked.
    int RankOf(uint8_t playerId) const;

private:
    std::vector<uint8_t> order_;
};

}  // namespace Game
