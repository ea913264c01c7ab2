// What every player's profile holds, the local player's and any other's: who the player is and how they look,
// where they stand in the league, what they play with, the guild and the match statistics. The field names are
// the keys of the player record in the backend's replies. Other players come from replies and rooms, one record
// per list; the local player is the MainPlayer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/data/player/account/region_data_info.h"
#include "client/data/save/game_modes.h"
#include "client/data/save/hero_choices.h"
#include "client/data/save/offline_player.h"
#include "rules/league.h"

namespace Game {

struct OtherPlayer;

struct PlayerInfo {
    PlayerMatchInfo playerMatch;
    std::string id;
    std::string seassonId;
    std::string playerName = "default";
    std::string country;
    int32_t level = 0;
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    std::vector<int32_t> emotes;  // the battle's emote deck, in button order
    int32_t arena = 0;
    int32_t maxArena = 1;
    int32_t starHighest = 1;
    int32_t trophieHighest = 1;
    int32_t totalStarMax = 1;
    // The e-sports events' trophy value starts from it.
    int32_t totalTrophieMax = 1;
    int32_t streakWin = 0;
    int32_t currentCustomModeTeam = 0;
    // The trophy value special-event matchmaking goes by, and the win points of the e-sports event played.
    int32_t currentEventTrophy = 0;
    int32_t currentEventWinPoint = 0;
    int32_t star = 0;
    int32_t trophieInCurrentArena = 0;
    int32_t exp = 0;
    int32_t ticket = 0;
    int32_t skillOne = 0;
    int32_t skill1Level = 1;
    int32_t skillTwo = 0;
    int32_t skill2Level = 0;
    int32_t heroUsing = 0;
    int32_t heroUsingLevel = 1;
    int32_t skinUsing = 0;
    // The skin's coin and experience bonus; the client leaves them to the backend.
    float skinCoin = 0;
    float skinExp = 0;
    std::string currentPartyId;
    int32_t totalStar = 0;
    int32_t totalTrophie = 0;
    std::string clanId;
    int32_t clanBagde = -1;
    int32_t positionInClan = -1;
    std::string clanName;
    // Divisions count down to 1 toward the next arena.
    int32_t devision = 0;
    int32_t curStarDevision = 0;
    int32_t curTrophieDivision = 0;
    Rules::ArenaType currArenaType{};
    // The choice carried into a match, rebuilt from the hero, skills and skin in use.
    InGameChooseInfo ingameInfo;
    bool isOnline = false;
    // The status as the backend reports it, and as the client holds it (its own, no key of the replies).
    int32_t statusPlaying = 0;
    PlayerStatus status = PlayerStatus::NONE;
    // Left to the backend; the client works the rate out from the match statistics.
    float winRate = 0;
    double timeStartBattle = 0;
    // The realtime regions the player reaches, with their pings.
    std::vector<RegionDataInfo> regions;

    bool Equals(const PlayerInfo& other) const { return id == other.id; }
    // A new choice of hero, skills and skin, carried into the next match.
    void ChangeInfoGame(int32_t heroType, int32_t skill1, int32_t skill2, int32_t skinSellected);
    // Completes a record read from a reply: the choice carried into a match, the status, a name for a player who
    // never chose one, the league.
    void LoadMoreData(const Rules::ArenaConfig& league);
    // The league position of another player, by stars.
    void ParseLeague(const Rules::ArenaConfig& league);
    // Wins over battles, 0 before the first battle.
    float GetWinRate() const;
    // The player as a guild just made lists its first member: id, level, name, arena, avatar, role and status 1.
    OtherPlayer CopyProfile() const;

protected:
    // The choice rebuilt from the hero, skills and skin in use, the status held from the one reported, and
    // "Not Set" for a player who never chose a name.
    void CompleteFromReply();
    // The division and the stars inside it, from the stars in the arena; the champion arena has no divisions.
    void LoadStarDivision(const Rules::ArenaItemConfig& config);
    // The stars a player has inside the current division; a full division shows all its stars.
    static int32_t StarsInDivision(int32_t star, int32_t perDivision) {
        return star % perDivision == 0 ? perDivision : star % perDivision;
    }
};

struct OtherPlayer : PlayerInfo {
    OtherPlayer() = default;
    explicit OtherPlayer(std::string playerId) { id = std::move(playerId); }

    std::string strDevision;
    bool isBot = false;

    bool IsBot() const { return isBot; }
    // The division as a Roman numeral.
    std::string StrDevision() const;
};

// The client's own status and the other player's medal picture are no keys of the replies.
BOOST_DESCRIBE_STRUCT(PlayerInfo, (),
                      (playerMatch, id, seassonId, playerName, country, level, avatar, avatarFrame, ship, emotes, arena,
                       maxArena, starHighest, trophieHighest, totalStarMax, totalTrophieMax, streakWin,
                       currentCustomModeTeam, currentEventTrophy, currentEventWinPoint, star, trophieInCurrentArena,
                       exp, ticket, skillOne, skill1Level, skillTwo, skill2Level, heroUsing, heroUsingLevel, skinUsing,
                       skinCoin, skinExp, currentPartyId, totalStar, totalTrophie, clanId, clanBagde, positionInClan,
                       clanName, devision, curStarDevision, curTrophieDivision, currArenaType, ingameInfo, isOnline,
                       statusPlaying, winRate, timeStartBattle, regions))
BOOST_DESCRIBE_STRUCT(OtherPlayer, (PlayerInfo), (strDevision, isBot))

}  // namespace Game
