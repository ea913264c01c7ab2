// The local player's record: balances, level, league position, chosen hero and skills and match statistics. It
// is filled from the login reply or, without an account, from the offline player record, and shared by
// identity with whoever shows it.
#pragma once

#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "client/data/save/offline_player.h"
#include "rules/league.h"

namespace Game {

struct MainPlayer {
    std::string id;
    std::string playerName = "default";
    int32_t level = 0;
    int32_t exp = 0;
    int32_t expNeed = 0;
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    std::vector<int32_t> emotes;  // the battle's emote deck, in button order
    int32_t arena = 0;
    int32_t star = 0;
    int32_t totalTrophie = 0;
    int32_t trophieInCurrentArena = 0;
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t ticket = 0;
    int32_t battleKey = 0;
    int32_t pigGKey = 0;
    int32_t maxBattleKey = 0;
    int32_t heroUsing = 0;
    int32_t skillOne = 0;
    int32_t skillTwo = 0;
    int32_t skinUsing = 0;
    int32_t firstRewardsClaimingStatus = -1;
    // Battle-key caps and the day's ad and box counters, as the loaded-scene reply gives them.
    double lastTimeGetMaxKey = 0;
    int32_t maxBattleKeyKingMode = 0;
    double lastTimeGetMaxKeyKingMode = 0;
    int32_t maxBattleKeySurvivalMode = 0;
    double lastTimeGetMaxKeySurvivalMode = 0;
    int32_t bonusKeysAdsLeftToday = 0;
    double lastTimeGetRewardVideoInHome = 0;
    int32_t curTimeWatchVideosInHome = 0;
    int32_t timesWatchVideoInShop = 0;
    int32_t curBoxClaimedInDay = 0;
    double lastTimeGetPremiumRewardedVideoInHome = 0;
    int32_t curTimesGetPremiumRewardedVideoInHome = 0;
    double lastTimeClaimADsBox = 0;
    std::string clanId;
    PlayerMatchInfo playerMatch;
    // The playing status the client holds, and the one the backend was told (the same without a backend).
    PlayerStatus status = PlayerStatus::NONE;
    PlayerStatus statusPlaying = PlayerStatus::NONE;

    int32_t maxArena = 1;
    int32_t devision = 0;
    int32_t curTrophieDivision = 0;

    // The division and the trophies inside it, from the arena and its trophies.
    void LoadDevision(const Rules::League& league);
    // Trophies of a battle end; they may move the player to another arena.
    void UpOrDownArena(const Rules::League& league, int32_t change);

    // Battle-key caps of the ranked, survival and king modes; -1 (logged) for other modes.
    int32_t GetMaxBattleKeysByGameMode(GameMode mode) const;
    void AddMaxBattleKeysByGameMode(int32_t bonus, GameMode mode);
    void SubMaxBattleKey(int32_t sub, GameMode mode);
    // Seconds left of the mode's two-hour bonus period; when it has ended the cap grows by bonusPerPeriod, a new
    // period starts now and the (negative) overrun is returned. 0 for modes without a cap.
    int32_t GetDurationCanGetBonusMaxKey(GameMode mode, int32_t bonusPerPeriod, int32_t serverNow);

    // The player's stage as analytics tells it: the battle count, or "T" and the tutorial step before the
    // first battle.
    std::string GetStageAnalytic(int32_t tutorialStep) const {
        return playerMatch.battle > 0 ? std::to_string(playerMatch.battle) : "T" + std::to_string(tutorialStep);
    }

    // Takes the offline player's values, its trophies in the current arena included.
    void LoadData(const MainDataFake& offline);
    // Writes the values the offline record keeps back into it.
    void UpdateOffline(MainDataFake& offline) const;
};

}  // namespace Game
