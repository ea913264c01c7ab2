// The league: nine arenas, each split into divisions of a few stars, thirty trophies to a star. Arenas 1 to 8
// have divisions and an upper edge; the champion arena (9) has neither. Client and server read the same table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Rules {

inline constexpr int32_t kTrophiesPerStar = 30;
inline constexpr int32_t kChampionArena = 9;

// The medal of an arena, from the lowest to the champion's.
enum class ArenaType : int32_t {
    RECRUIT = 1,
    PRIVATE = 2,
    BRONZE = 3,
    SILVER = 4,
    GOLD = 5,
    PLATINUM = 6,
    DIAMOND = 7,
    MASTER = 8,
    CHAMPION = 9
};
BOOST_DESCRIBE_ENUM(ArenaType, RECRUIT, PRIVATE, BRONZE, SILVER, GOLD, PLATINUM, DIAMOND, MASTER, CHAMPION)

// What an arena pays at the end of a season.
struct ArenaReward {
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t heroCards = 0;
    int32_t equips = 0;
    int32_t skillCards = 0;

    int32_t GetTotalCard() const { return heroCards + equips + skillCards; }
};
BOOST_DESCRIBE_STRUCT(ArenaReward, (), (coin, gem, heroCards, equips, skillCards))

struct ArenaItemConfig {
    ArenaType medalType = ArenaType::BRONZE;
    int32_t starPerDevision = 5;
    int32_t countDevision = 0;
    int32_t totalStarPrevArena = 0;
    int32_t bonusTrophie = 0;
    // The names as written, and the text keys of the arena's map name and rank name.
    std::string strName = "default";
    std::string arenaName;
    std::string localizedArenaNameId;
    std::string localizedRankName;
    // The small medal's sprite.
    std::string sprIconMedalSmall;
    ArenaReward arenaReward;
    // The equipment level the arena unlocks, by itself and by slot.
    int32_t equipMentLevelUnlock = 0;
    std::vector<int32_t> equipmentLevelUnlock;
    // The hero types and skill ids the arena unlocks.
    std::vector<int32_t> arrayHeroUnlock;
    std::vector<int32_t> arraySkillUnlock;

    int32_t GetMaxStarOnArena() const { return countDevision * starPerDevision; }
    int32_t GetMaxTrophieOnArena() const { return GetMaxStarOnArena() * kTrophiesPerStar; }
    int32_t GetEquipMentLevelUnlock() const { return equipMentLevelUnlock; }
};

BOOST_DESCRIBE_STRUCT(ArenaItemConfig, (),
                      (medalType, starPerDevision, countDevision, totalStarPrevArena, bonusTrophie, strName, arenaName,
                       localizedArenaNameId, localizedRankName, sprIconMedalSmall, arenaReward, equipMentLevelUnlock,
                       equipmentLevelUnlock, arrayHeroUnlock, arraySkillUnlock))

struct LeagueFile {
    int32_t currentLeauge = 1;
    int64_t endTime = 0;
    std::vector<std::string> arenaRewardIconArr;
    std::vector<ArenaItemConfig> arenas;
};
BOOST_DESCRIBE_STRUCT(LeagueFile, (), (currentLeauge, endTime, arenaRewardIconArr, arenas))

// Where a player stands: the arena, the trophies inside it and what follows from them.
struct LeaguePosition {
    int32_t arena = 1;
    int32_t trophieInCurrentArena = 0;
    int32_t devision = 0;
    int32_t curTrophieDivision = 0;
    int32_t maxArena = 1;
};

class ArenaConfig {
public:
    static constexpr int32_t TROPHIE_PER_STAR = kTrophiesPerStar;

    // Arenas 1 to 9 in order; throws std::runtime_error naming the fault.
    static ArenaConfig FromJson(std::string_view text);
    static ArenaConfig FromArenas(std::vector<ArenaItemConfig> arenas);

    // The arena's row; arenas outside 1..9 are clamped; an empty league has only empty rows.
    const ArenaItemConfig& Arena(int32_t arena) const;
    // The first arena of that medal; none when no arena carries it.
    const ArenaItemConfig* GetConfigByType(ArenaType type) const;
    const std::vector<ArenaItemConfig>& Arenas() const { return arenas_; }
    // A copy of the arenas in order.
    std::vector<ArenaItemConfig> GetList() const { return arenas_; }
    // Division and trophies inside it, from the arena and its trophies.
    void LoadDevision(LeaguePosition& position) const;
    // Trophies won or lost move the player between arenas; the champion arena never moves up.
    void UpOrDownArena(LeaguePosition& position, int32_t change) const;
    // The arena and the trophies inside it that a total makes (no fewer than none), so that the total read back
    // from them is the same; maxArena is kept at least that arena.
    void PlaceByTotal(LeaguePosition& position, int32_t totalTrophie) const;

    // What a season pays a player who ends it with `totalTrophie`: the reward of the arena that total places in.
    const ArenaReward& SeasonReward(int32_t totalTrophie) const;
    // The league a season's end leaves the player in, client and server alike: the first arena, keeping the
    // trophies held inside the arena the season ended in as far as the first arena holds them (one short of its
    // upper edge, so that the player is in it). A new season also starts with no stars: the holder of the position
    // sets its star and total stars to 0. maxArena stays.
    void StartNextSeason(LeaguePosition& position) const;

    // The season the table belongs to and when it ends (Unix seconds, 0 for open); the icons of the season
    // rewards: coin, gem and card.
    int32_t currentLeauge = 1;
    int64_t endTime = 0;
    std::vector<std::string> arenaRewardIconArr;

private:
    std::vector<ArenaItemConfig> arenas_;
};

}  // namespace Rules
