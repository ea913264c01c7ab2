/*
 * Turns an arena and the trophies held in it into the medal that menus and analytics name. Both
 * ParseToArenaMedal overloads build a league position and hand it to MedalOf, which lets the
 * league work out the division and then derives limits and stars. The shown name is made later, on
 * request, and stored in the medal.
 */
#include "client/data/player/arena_medal.h"

#include <algorithm>
#include <limits>

#include "client/data/localization/localization_utils.h"
#include "client/data/player/account/main_player.h"
#include "platform/base/log.h"
#include "rules/league.h"

namespace Game {

namespace {

ArenaMedalData MedalOf(const Rules::ArenaConfig& league, Rules::LeaguePosition position) {
    // This fills in the division and its trophies, so it must run before position is read below.
    league.LoadDevision(position);
    ArenaMedalData data;
    data.arena = position.arena;
    data.devision = position.devision;
    if (position.arena <= static_cast<int32_t>(league.Arenas().size()))
        data.config = &league.Arenas()[static_cast<std::size_t>(position.arena - 1)];
    data.trophieOnArena = position.trophieInCurrentArena;
    data.maxTrophieOnArena = std::numeric_limits<int32_t>::max();
    // The champion arena skips this block and keeps a division maximum of 0, which is what
    // IsChampion tests.
    if (position.arena < Rules::kChampionArena) {
        const Rules::ArenaItemConfig& arena = league.Arena(position.arena);
        data.trophieOnDivision = position.curTrophieDivision;
        data.maxTrophieOnDivision = arena.starPerDevision * Rules::ArenaConfig::TROPHIE_PER_STAR;
        data.maxTrophieOnArena = arena.GetMaxTrophieOnArena();
        data.maxStarOnArena = arena.GetMaxStarOnArena();
        data.maxStarOnDevision = arena.starPerDevision;
    }
    // Negative trophies count as no stars, and a partly earned star is dropped by the integer
    // division.
    data.starOnArena = std::max(0, data.trophieOnArena) / Rules::ArenaConfig::TROPHIE_PER_STAR;
    data.starOnDevision = std::max(0, data.trophieOnDivision) / Rules::ArenaConfig::TROPHIE_PER_STAR;
    return data;
}

}  // namespace

// The reference is to strName, so the next call on the same medal overwrites the text it shows.
const std::string& ArenaMedalData::GetDivisionName(const LocalizationMgr* texts, const Rules::ArenaConfig& league) {
    strName =
        LocalizeUtils::DivisionName(texts, league, arena, devision, true).value_or("Arena=" + std::to_string(arena));
    return strName;
}

std::string ArenaMedalData::GetDevisionNameAnalytic() const {
    return config ? LocalizeUtils::DivisionNameAnalytic(*config, arena, devision) : "Arena=" + std::to_string(arena);
}

void ArenaMedalData::Prinf(const LocalizationMgr* texts, const Rules::ArenaConfig& league) {
    Base::Log::Debug("[debug] name = {}", GetDivisionName(texts, league));
    Base::Log::Debug("[debug] total star on arena = {}", starOnArena);
    Base::Log::Debug("[debug] devision = {}", devision);
    Base::Log::Debug("[debug] total star on division = {}", starOnDevision);
}

ArenaMedalData ParseToArenaMedal(const Rules::ArenaConfig& league, const MainPlayer& player) {
    // The division follows from the arena's trophies, whether or not the player's record has worked it out.
    return MedalOf(league, {player.arena, player.trophieInCurrentArena, player.devision, player.curTrophieDivision,
                            player.maxArena});
}

ArenaMedalData ParseToArenaMedal(const Rules::ArenaConfig& league, int32_t arena, int32_t trophiesInArena) {
    // The two zeros are the division and its trophies, which MedalOf has the league work out.
    return MedalOf(league, {arena, trophiesInArena, 0, 0, arena});
}

}  // namespace Game
