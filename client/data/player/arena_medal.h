// A place in the league as the menus show it: the arena, the division by name, the trophies and stars inside both,
// worked out from the arena and its trophies.
#pragma once

#include <cstdint>
#include <string>

namespace Rules {
class ArenaConfig;
struct ArenaItemConfig;
}  // namespace Rules

namespace Game {

class LocalizationMgr;
struct MainPlayer;

struct ArenaMedalData {
    int32_t arena = 1;
    int32_t devision = 0;
    // The last shown name made, and the arena's row of the table (none for an arena it does not hold).
    std::string strName;
    const Rules::ArenaItemConfig* config = nullptr;
    int32_t trophieOnDivision = 0;
    // The trophies a division holds; 0 in the champion arena.
    int32_t maxTrophieOnDivision = 0;
    int32_t trophieOnArena = 0;
    // The trophies the arena holds; the most an int holds in the champion arena, which has no top.
    int32_t maxTrophieOnArena = 0;
    // The same in whole stars.
    int32_t starOnArena = 0, maxStarOnArena = 0, starOnDevision = 0, maxStarOnDevision = 0;

    bool IsChampion() const { return maxTrophieOnDivision == 0; }
    // The rank name of the arena at that position of the table (from 1), up to arena 8 followed by the division
    // as a Roman numeral in the league's gold, in `texts`; "Arena=" and the number for an arena the table does not
    // hold. Kept in strName, which is empty until it is asked for.
    const std::string& GetDivisionName(const LocalizationMgr* texts, const Rules::ArenaConfig& league);
    // The place as analytics names it: the arena's medal type and the division in Roman numerals ("SILVER II"),
    // from arena 9 on the medal type alone; "Arena=" and the number without a row.
    std::string GetDevisionNameAnalytic() const;
    // Writes the place to the debug log: its name, stars in the arena, division and stars in the division.
    void Prinf(const LocalizationMgr* texts, const Rules::ArenaConfig& league);
    friend bool operator==(const ArenaMedalData&, const ArenaMedalData&) = default;
};

// The player's place: the arena, its division by name and the trophies inside both.
ArenaMedalData ParseToArenaMedal(const Rules::ArenaConfig& league, const MainPlayer& player);
// Another player's place, from its arena and the trophies it holds there.
ArenaMedalData ParseToArenaMedal(const Rules::ArenaConfig& league, int32_t arena, int32_t trophiesInArena);

}  // namespace Game
