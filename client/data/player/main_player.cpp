/*
 * Keeps the league position and battle-key caps of the player and moves the record to and from the
 * offline save. The league functions copy the position into a Rules::LeaguePosition, let the
 * league change it and take back the fields they need; UpOrDownArena ends in LoadDevision, which
 * derives division and total. LoadData leaves the division fields as they were, so LoadDevision
 * has to run after it.
 */
#include "client/data/player/main_player.h"

#include <algorithm>

#include "platform/base/log.h"

namespace Game {

namespace {
constexpr int32_t kBonusPeriodSeconds = 7200;
}

void MainPlayer::LoadDevision(const Rules::League& league) {
    Rules::LeaguePosition p{arena, trophieInCurrentArena, devision, curTrophieDivision, maxArena};
    league.LoadDevision(p);
    arena = p.arena;
    devision = p.devision;
    curTrophieDivision = p.curTrophieDivision;
    // Uses the arena just copied back: the worth of the arenas before it plus the trophies in this
    // one.
    totalTrophie = trophieInCurrentArena + league.Arena(arena).totalStarPrevArena * Rules::kTrophiesPerStar;
}

void MainPlayer::UpOrDownArena(const Rules::League& league, int32_t change) {
    Rules::LeaguePosition p{arena, trophieInCurrentArena, devision, curTrophieDivision, maxArena};
    league.UpOrDownArena(p, change);
    arena = p.arena;
    trophieInCurrentArena = p.trophieInCurrentArena;
    maxArena = p.maxArena;
    // LoadDevision reads the members, so the new arena and trophies must be stored before this
    // call.
    LoadDevision(league);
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
// Finds a mode's cap and its period start in one switch, so that a cap is not paired with another
// mode's timer. Both pointers lead into p, and writing through them changes the player. For other
// modes the result is null and start stays untouched.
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
    // The cap stops at 0: a cap of 5 less 8 becomes 0. Other modes are passed over without a log
    // line.
    if (int32_t* cap = CapOf(*this, mode, &start)) *cap = std::max(0, *cap - sub);
}

int32_t MainPlayer::GetDurationCanGetBonusMaxKey(GameMode mode, int32_t bonusPerPeriod, int32_t serverNow) {
    double* start = nullptr;
    int32_t* cap = CapOf(*this, mode, &start);
    if (!cap) return 0;
    // A start of 10000 and a serverNow of 12000 leave 10000 + 7200 - 12000 = 5200 seconds. At
    // 17300 the result is -100 and the cap grows; at exactly 0 it does not yet. However long the
    // gap, one call grants one bonus.
    auto left = static_cast<int32_t>(*start) + kBonusPeriodSeconds - serverNow;
    if (left < 0) {
        *start = serverNow;
        *cap += bonusPerPeriod;
    }
    return left;
}

void MainPlayer::LoadData(const MainDataFake& offline) {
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
    trophieInCurrentArena = offline.trophieInCurrentArena;
    // A file written before the highest arena was kept knows at least the arena it stands in.
    maxArena = std::max(offline.maxArena, arena);
    playerMatch = offline.playerMatch.value_or(PlayerMatchInfo{});
}

// The id, name, chosen hero, skills and skin are read by LoadData but not written back here.
void MainPlayer::UpdateOffline(MainDataFake& offline) const {
    offline.coin = coin;
    offline.gem = gem;
    offline.exp = exp;
    offline.level = level;
    offline.arena = arena;
    offline.star = star;
    offline.totalTrophie = totalTrophie;
    offline.trophieInCurrentArena = trophieInCurrentArena;
    offline.maxArena = maxArena;
    offline.battleKey = battleKey;
    offline.pigKey = pigGKey;
    offline.maxBattleKey = maxBattleKey;
    offline.avatar = avatar;
    offline.avatarFrame = avatarFrame;
    offline.ship = ship;
    offline.emotes = emotes;
    offline.playerMatch = playerMatch;
}

}  // namespace Game
