// The league: nine arenas, each split into divisions of a few stars, thirty trophies to a star. Arenas 1 to 8
// have divisions and an upper edge; the champion arena (9) has neither. Client and server read the same table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Rules {

inline constexpr int32_t kTrophiesPerStar = 30;
inline constexpr int32_t kChampionArena = 9;

struct ArenaItemConfig {
    int32_t arenaType = 0;
    int32_t starPerDevision = 0;
    int32_t countDevision = 0;
    int32_t totalStarPrevArena = 0;
    // Text keys of the arena's map name and rank name.
    std::string localizedArenaNameId;
    std::string localizedRankName;

    int32_t MaxStars() const { return countDevision * starPerDevision; }
    int32_t TrophySpan() const { return MaxStars() * kTrophiesPerStar; }
};

BOOST_DESCRIBE_STRUCT(ArenaItemConfig, (),
                      (arenaType, starPerDevision, countDevision, totalStarPrevArena, localizedArenaNameId,
                       localizedRankName))

struct LeagueFile {
    std::vector<ArenaItemConfig> arenas;
};
BOOST_DESCRIBE_STRUCT(LeagueFile, (), (arenas))

// Where a player stands: the arena, the trophies inside it and what follows from them.
struct LeaguePosition {
    int32_t arena = 1;
    int32_t trophieInCurrentArena = 0;
    int32_t devision = 0;
    int32_t curTrophieDivision = 0;
    int32_t maxArena = 1;
};

class League {
public:
    // Arenas 1 to 9 in order; throws std::runtime_error naming the fault.
    static League FromJson(std::string_view text);
    static League FromArenas(std::vector<ArenaItemConfig> arenas);

    // The arena's row; arenas outside 1..9 are clamped; an empty league has only empty rows.
    const ArenaItemConfig& Arena(int32_t arena) const;
    const std::vector<ArenaItemConfig>& Arenas() const { return arenas_; }
    // Division and trophies inside it, from the arena and its trophies.
    void LoadDevision(LeaguePosition& position) const;
    // Trophies won or lost move the player between arenas; the champion arena never moves up.
    void UpOrDownArena(LeaguePosition& position, int32_t change) const;

private:
    std::vector<ArenaItemConfig> arenas_;
};

}  // namespace Rules
