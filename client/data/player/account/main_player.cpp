/*
 * Keeps the local player's league position, battle-key caps and joined events in step with the
 * values they derive from. League changes pass through LoadDevision, which first has
 * LoadCurrentArena clamp the arena and refresh the totals, then lets the league rules place the
 * trophies. Those rules work on a temporary LeaguePosition, and just the fields copied back reach
 * the player. The key methods share CapOf, which pairs a mode's cap with the start of its period.
 */
#include "client/data/player/account/main_player.h"

#include <algorithm>
#include <ctime>

#include <fmt/chrono.h>

#include "platform/base/log.h"
#include "rules/battle_keys.h"

namespace Game {

namespace {
constexpr auto kBonusPeriodSeconds = static_cast<int32_t>(Rules::kBattleKeyPeriodSeconds);
}

void MainPlayer::LoadMoreData(const Rules::ArenaConfig& league) {
    if (dayTutorial < 1) {
        dayOfTutorial = "NONE";
    } else {
        // Milliseconds become whole seconds, and the date is taken in the device's time zone, so
        // the day can differ from the UTC one.
        const std::time_t seconds = static_cast<std::time_t>(dayTutorial / 1000);
        dayOfTutorial = fmt::format("{:%x}", fmt::localtime(seconds));
    }
    CompleteFromReply();
    ParseLeague(league);
    firstRewardsClaimingStatus = 0;
}

void MainPlayer::LoadCurrentArena(const Rules::ArenaConfig& league) {
    arena = std::clamp(arena, 1, Rules::kChampionArena);
    currArenaType = static_cast<Rules::ArenaType>(arena);
    const Rules::ArenaItemConfig& config = league.Arena(arena);
    // This keeps the address of the row and not a copy, so the league table must outlive the
    // player's use of it.
    arenaConfig = &config;
    starNeed = config.starPerDevision;
    // With 7 stars here and 25 in the arenas below, the total is 32. Both totals are overwritten
    // on each call, so star and trophieInCurrentArena must be set before it.
    totalStar = star + config.totalStarPrevArena;
    totalTrophie = trophieInCurrentArena + config.totalStarPrevArena * Rules::ArenaConfig::TROPHIE_PER_STAR;
}

void MainPlayer::LoadDevision(const Rules::ArenaConfig& league) {
    LoadCurrentArena(league);
    Rules::LeaguePosition p{arena, trophieInCurrentArena, devision, curTrophieDivision, maxArena};
    league.LoadDevision(p);
    devision = p.devision;
    curTrophieDivision = p.curTrophieDivision;
}

int32_t MainPlayer::AddStar(const Rules::ArenaConfig& league) {
    constexpr int32_t kSameDivision = 0, kNewDivision = 1, kNewArena = 2;
    star += 1;
    if (arena >= Rules::kChampionArena) {
        starHighest = std::max(starHighest, star);
        return kSameDivision;
    }
    // The star that fills the arena still belongs to it: with a maximum of 15, the 15th stays and
    // the 16th becomes star 1 of the next arena.
    if (star > league.Arena(arena).GetMaxStarOnArena()) {
        star = 1;
        arena += 1;
        ParseLeague(league);
        if (arena > maxArena) {
            maxArena = arena;
            starHighest = star;
        }
        return kNewArena;
    }
    // starHighest belongs to the highest arena reached, so stars won again in a lower arena leave
    // it alone.
    if (arena == maxArena) starHighest = std::max(starHighest, star);
    // This refreshes starNeed for the current arena, which the count below divides by.
    LoadDevision(league);
    // The main player's divisions go by trophies; the testers' stars are counted into divisions here.
    if (starNeed >= 1) curStarDevision = StarsInDivision(star, starNeed);
    // With 5 stars a division, going from 5 to 6 leaves 1 star inside, which marks a new division;
    // going from 3 to 4 does not.
    return curStarDevision == 1 ? kNewDivision : kSameDivision;
}

int32_t MainPlayer::SubStar(const Rules::ArenaConfig& league) {
    constexpr int32_t kSameDivision = 0, kLeftDivision = 1, kNewArena = 2;
    star -= 1;
    if (star > 0) {
        LoadDevision(league);
        if (starNeed >= 1) curStarDevision = StarsInDivision(star, starNeed);
        // Going down, a full count means a boundary was crossed: with 5 stars a division, 6 to 5
        // shows 5 of 5 in the division below.
        return curStarDevision == starNeed ? kLeftDivision : kSameDivision;
    }
    // The first arena has nothing below it, so the player stays there with one star.
    if (arena <= 1) {
        star = 1;
        LoadDevision(league);
        return kSameDivision;
    }
    arena -= 1;
    LoadCurrentArena(league);
    star = league.Arena(arena).GetMaxStarOnArena();
    // The totals computed above still used the old star count; this second pass counts the full
    // arena just assigned.
    LoadDevision(league);
    return kNewArena;
}

void MainPlayer::ResetDataEndSeason(const Rules::ArenaConfig& league) {
    // The server's rule: the first arena with the trophies it holds of those inside the arena ended in, no stars.
    Rules::LeaguePosition p{arena, trophieInCurrentArena, devision, curTrophieDivision, maxArena};
    league.StartNextSeason(p);
    arena = p.arena;
    trophieInCurrentArena = p.trophieInCurrentArena;
    star = 0;
    totalStar = 0;
    // Runs after the stars are cleared, because it works out totalStar again from star and the new
    // arena.
    LoadDevision(league);
    arenaDataModel = ParseToArenaMedal(league, *this);
}

// Hides the PlayerInfo method of the same name, which goes by stars. Neither is virtual, so a call
// through a PlayerInfo reference gets the star version even for the local player.
void MainPlayer::ParseLeague(const Rules::ArenaConfig& league) {
    LoadDevision(league);
    arenaDataModel = ParseToArenaMedal(league, *this);
}

const ArenaMedalData& MainPlayer::UpOrDownArena(const Rules::ArenaConfig& league, int32_t change) {
    Rules::LeaguePosition p{arena, trophieInCurrentArena, devision, curTrophieDivision, maxArena};
    league.UpOrDownArena(p, change);
    arena = p.arena;
    trophieInCurrentArena = p.trophieInCurrentArena;
    maxArena = p.maxArena;
    arenaDataModel = ParseToArenaMedal(league, *this);
    LoadDevision(league);
    // The reference points into this player's own record, which the next league update overwrites;
    // copy it to keep the old place.
    return *arenaDataModel;
}

int32_t MainPlayer::GetMaxBattleKeysByGameMode(GameMode mode) const {
    switch (mode) {
        case GameMode::RANKED:
            return maxBattleKey;
        case GameMode::SURVIVAL:
            return maxBattleKeySurvivalMode;
        case GameMode::KING:
            return maxBattleKeyKingMode;
        default:
            Base::Log::Error("Cannot get max battle key, invalid gameMode: {}", Base::EnumToString(mode));
            return -1;
    }
}

namespace {
// Answers the mode's cap and sets start to the matching period start. For other modes it answers
// null and leaves start untouched, so callers test the cap before using either.
int32_t* CapOf(MainPlayer& p, GameMode mode, double** start) {
    switch (mode) {
        case GameMode::RANKED:
            *start = &p.lastTimeGetMaxKey;
            return &p.maxBattleKey;
        case GameMode::SURVIVAL:
            *start = &p.lastTimeGetMaxKeySurvivalMode;
            return &p.maxBattleKeySurvivalMode;
        case GameMode::KING:
            *start = &p.lastTimeGetMaxKeyKingMode;
            return &p.maxBattleKeyKingMode;
        default:
            return nullptr;
    }
}
}  // namespace

void MainPlayer::AddMaxBattleKeysByGameMode(int32_t bonus, GameMode mode) {
    double* start = nullptr;
    if (int32_t* cap = CapOf(*this, mode, &start)) {
        *cap += bonus;
    } else {
        Base::Log::Error("Cannot add max battle key, invalid gameMode: {}", Base::EnumToString(mode));
    }
}

void MainPlayer::SubMaxBattleKey(int32_t sub, GameMode mode) {
    double* start = nullptr;
    // The cap stops at zero: taking 8 from 5 leaves 0. Modes without a cap are passed over
    // silently.
    if (int32_t* cap = CapOf(*this, mode, &start)) *cap = std::max(0, *cap - sub);
}

int32_t MainPlayer::GetDurationCanGetBonusMaxKey(GameMode mode, int32_t bonusPerPeriod, int32_t serverNow) {
    double* start = nullptr;
    int32_t* cap = CapOf(*this, mode, &start);
    if (!cap) return 0;
    // The server refills the caps it pays from by the same rule.
    Rules::BattleKeyCap keys{.cap = *cap, .periodStart = static_cast<int64_t>(*start)};
    // The refill works on a copy that may change both the cap and the period start, so both are
    // written back together.
    const int64_t left = Rules::RefillBattleKeys(keys, bonusPerPeriod, serverNow);
    *cap = keys.cap;
    *start = static_cast<double>(keys.periodStart);
    return static_cast<int32_t>(left);
}

int32_t MainPlayer::GetDurationCanGet20MaxKey(int32_t serverNow) {
    constexpr int32_t kPeriodKeys = 20;
    const int32_t left = static_cast<int32_t>(lastTimeGetMaxKey) + kBonusPeriodSeconds - serverNow;
    // At exactly the end of the period this returns 0 and grants nothing; the keys come a second
    // later. A long absence still earns a single grant, since the new period starts at serverNow.
    // That start is the one the ranked mode uses in CapOf, so a grant here moves it too.
    if (left >= 0) return left;
    lastTimeGetMaxKey = serverNow;
    maxBattleKey += kPeriodKeys;
    return kBonusPeriodSeconds;
}

void MainPlayer::InitEventDataDict() {
    auto file = [this](const auto& list) {
        if (!list) return;
        for (const auto& record : *list) {
            // Null records are skipped. The map is not cleared first, so calling this again adds
            // new ids but does not replace records already filed.
            if (record) eventsDataDict.try_emplace(record->eventId, record);
        }
    };
    file(listCurrentlyJoinedEsportsData);
    file(listCurrentlyJoinedHeroChallengeData);
}

// Copies stored values without working out the division or the medal; LoadMoreData or ParseLeague
// does that afterwards. The arena and total trophies must be assigned before the fallback below,
// which subtracts the share of the lower arenas: a total of 340 with 300 below leaves 40.
void MainPlayer::LoadData(const MainDataFake& offline, const Rules::ArenaConfig& league) {
    id = offline.id;
    playerName = offline.playerName;
    level = offline.level;
    avatar = offline.avatar;
    avatarFrame = offline.avatarFrame;
    ship = offline.ship;
    emotes = offline.emotes;
    arena = offline.arena;
    star = offline.star;
    exp = offline.exp;
    heroUsing = offline.heroUsing;
    skillOne = offline.skillOne;
    skillTwo = offline.skillTwo;
    skinUsing = offline.skinUsing;
    coin = offline.coin;
    gem = offline.gem;
    battleKey = offline.battleKey;
    pigGKey = offline.pigKey;
    maxBattleKey = offline.maxBattleKey;
    totalTrophie = offline.totalTrophie;
    // The league position is computed from the trophies in the arena; without them a restart would drop the
    // player back to the arena's first division.
    trophieInCurrentArena = offline.trophieInCurrentArena.value_or(
        std::max(0, totalTrophie - league.Arena(arena).totalStarPrevArena * Rules::ArenaConfig::TROPHIE_PER_STAR));
    // A file written before the highest arena was kept knows at least the arena it stands in.
    maxArena = std::max(offline.maxArena, arena);
    playerMatch = offline.playerMatch.value_or(PlayerMatchInfo{});
}

}  // namespace Game
