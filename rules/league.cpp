/*
 * Loads the arena table and moves a player's position through it. The nine rows are checked for
 * order first, because lookups turn an arena number straight into an index. The methods that move
 * a position settle the arena and its inner trophies in the caller's record, then derive the
 * division from both.
 */
#include "rules/league.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/json_mapping.h"

namespace Rules {

ArenaConfig ArenaConfig::FromJson(std::string_view text) {
    try {
        LeagueFile file = Base::ReadJson<LeagueFile>(text);
        // This returns a fresh object, so the season fields can only be filled in after it.
        ArenaConfig league = FromArenas(std::move(file.arenas));
        league.currentLeauge = file.currentLeauge;
        league.endTime = file.endTime;
        league.arenaRewardIconArr = std::move(file.arenaRewardIconArr);
        return league;
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(std::string("arena table: ") + e.what());
    }
}

ArenaConfig ArenaConfig::FromArenas(std::vector<ArenaItemConfig> arenas) {
    if (arenas.size() != static_cast<std::size_t>(kChampionArena)) {
        throw std::runtime_error("arena table: expected " + std::to_string(kChampionArena) + " arenas, got " +
                                 std::to_string(arenas.size()));
    }
    for (std::size_t i = 0; i < arenas.size(); ++i) {
        const auto& a = arenas[i];
        const bool champion = a.medalType == ArenaType::CHAMPION;
        // Row i must hold medal i + 1; the champion row is spared the division sizes because it
        // has no divisions.
        if (static_cast<int32_t>(a.medalType) != static_cast<int32_t>(i) + 1 ||
            (!champion && (a.starPerDevision < 1 || a.countDevision < 1))) {
            throw std::runtime_error("arena table: row " + std::to_string(i) + " must be arena " +
                                     std::to_string(i + 1) + " with at least one division of one star");
        }
    }
    ArenaConfig league;
    league.arenas_ = std::move(arenas);
    return league;
}

const ArenaItemConfig& ArenaConfig::Arena(int32_t arena) const {
    static const ArenaItemConfig kNone{};
    if (arenas_.empty()) return kNone;
    return arenas_[static_cast<std::size_t>(std::clamp(arena, 1, kChampionArena) - 1)];
}

const ArenaItemConfig* ArenaConfig::GetConfigByType(ArenaType type) const {
    auto it =
        std::find_if(arenas_.begin(), arenas_.end(), [type](const ArenaItemConfig& a) { return a.medalType == type; });
    return it == arenas_.end() ? nullptr : &*it;
}

void ArenaConfig::LoadDevision(LeaguePosition& p) const {
    p.arena = std::clamp(p.arena, 1, kChampionArena);
    const ArenaItemConfig& a = Arena(p.arena);
    int32_t t = p.trophieInCurrentArena;
    if (p.arena < kChampionArena && a.starPerDevision >= 1) {
        // Counts the divisions already filled, and the division number falls as they fill: with 3
        // divisions of 5 stars, each is 150 trophies wide, so 200 trophies give division 2 with 50
        // inside it.
        int32_t x = t / (a.starPerDevision * kTrophiesPerStar);
        p.devision = a.countDevision - x;
        t = t < 0 ? 0 : t - x * a.starPerDevision * kTrophiesPerStar;
    }
    p.curTrophieDivision = t;
}

void ArenaConfig::UpOrDownArena(LeaguePosition& p, int32_t change) const {
    p.trophieInCurrentArena += change;
    if (p.trophieInCurrentArena < 0) {
        if (p.arena <= 1) {
            p.trophieInCurrentArena = 0;
        } else {
            // The arena drops before its size is read, since the shortfall comes off the lower
            // arena: in arena 2, 10 trophies less 30 become 430 in an arena 1 that holds 450. One
            // call moves at most one arena.
            p.arena -= 1;
            p.trophieInCurrentArena += Arena(p.arena).GetMaxTrophieOnArena();
        }
    } else if (p.arena < kChampionArena && p.trophieInCurrentArena >= Arena(p.arena).GetMaxTrophieOnArena()) {
        // Going up subtracts the size of the arena being left, so this precedes the increment.
        p.trophieInCurrentArena -= Arena(p.arena).GetMaxTrophieOnArena();
        p.arena += 1;
    }
    p.maxArena = std::max(p.maxArena, p.arena);
    LoadDevision(p);
}

void ArenaConfig::PlaceByTotal(LeaguePosition& p, int32_t totalTrophie) const {
    const int32_t total = std::max(0, totalTrophie);
    // The climb stops at the first arena whose starting total is not reached, so those totals need
    // to rise row by row. If arena 2 starts at 15 stars, a total of 500 gives arena 2 with 50.
    int32_t arena = 1;
    while (arena < kChampionArena && total >= Arena(arena + 1).totalStarPrevArena * kTrophiesPerStar) ++arena;
    p.arena = arena;
    p.trophieInCurrentArena = total - Arena(arena).totalStarPrevArena * kTrophiesPerStar;
    p.maxArena = std::max(p.maxArena, arena);
    LoadDevision(p);
}

const ArenaReward& ArenaConfig::SeasonReward(int32_t totalTrophie) const {
    // A scratch position takes the placement, so asking for a reward moves no player.
    LeaguePosition p;
    PlaceByTotal(p, totalTrophie);
    return Arena(p.arena).arenaReward;
}

void ArenaConfig::StartNextSeason(LeaguePosition& p) const {
    // The inner max keeps the clamp's bounds in order when the first arena holds nothing. If it
    // holds 450, 600 trophies become 449.
    p.trophieInCurrentArena = std::clamp(p.trophieInCurrentArena, 0, std::max(0, Arena(1).GetMaxTrophieOnArena() - 1));
    p.arena = 1;
    LoadDevision(p);
}

}  // namespace Rules
