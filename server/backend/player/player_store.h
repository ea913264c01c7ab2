// The player's data as rows of the store: the heroes, skills and skins owned, the profile items owned and worn,
// the emote deck, the rename tickets, the balances and the season rewards waiting. A player that has no hero
// or skill row yet gets the starter ones on first read, as a new offline player does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/player_records.h"
#include "protocol/player_requests.h"
#include "rules/league.h"
#include "rules/profile_items.h"
#include "server/backend/store/store.h"

namespace Server {

// The starter of every player: hero 0 with skills 1 and 2, each at level 1.
inline constexpr int32_t kStarterHero = 0;
inline constexpr int32_t kStarterSkills[] = {1, 2};

std::vector<Protocol::DTPlayerHeroModel> ReadHeroes(Transaction& tx, const std::string& playerId);
std::vector<Protocol::DTPlayerSkillModel> ReadSkills(Transaction& tx, const std::string& playerId);
// The skins owned beside each hero's default (id hero x 100), which everybody owns.
std::vector<int32_t> ReadSkins(Transaction& tx, const std::string& playerId);
void AddSkin(Transaction& tx, const std::string& playerId, int32_t skinId);
// Cards of an owned hero, as a gift pays them.
void AddHeroCards(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t cards);
// Cards of any hero, as a gift code pays them: an owned hero's are added to its own; a hero not owned keeps them
// on its locked record until they reach `unlockCards`, when the hero is unlocked at level 1 with those cards
// spent, as the game unlocks a hero by its cards. Answers whether the hero was unlocked.
bool GiveHeroCards(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t cards, int32_t unlockCards);
bool OwnsHero(Transaction& tx, const std::string& playerId, int32_t heroType);
bool OwnsSkin(Transaction& tx, const std::string& playerId, int32_t skinId);
bool OwnsSkill(Transaction& tx, const std::string& playerId, int32_t skillType);
void SelectSkin(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t skinId);
// An owned hero's record (level 1 or more), or none.
std::optional<Protocol::DTPlayerHeroModel> ReadOwnedHero(Transaction& tx, const std::string& playerId,
                                                         int32_t heroType);
// One level more for an owned hero, the cards taken from its own.
void RaiseHeroLevel(Transaction& tx, const std::string& playerId, int32_t heroType, int32_t cardsSpent);

// What a player wears and its statistics, as other players see them.
std::optional<Protocol::PublicProfile> ReadPublicProfile(Transaction& tx, const std::string& playerId);

// The profile items worn: avatar, frame, ship and the emote deck in button order.
struct WornItems {
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    std::vector<int32_t> emotes;
};
WornItems ReadWorn(Transaction& tx, const std::string& playerId);
void WriteWorn(Transaction& tx, const std::string& playerId, const WornItems& worn);

// Owned items by kind, the rename counters and the other owned things of the items record.
Protocol::DTPlayerItemModel ReadItems(Transaction& tx, const std::string& playerId);
void AddItem(Transaction& tx, const std::string& playerId, Rules::ProfileItemType type, int32_t id);
bool OwnsItem(Transaction& tx, const std::string& playerId, Rules::ProfileItemType type, int32_t id);

struct Balances {
    int32_t coin = 0;
    int32_t gem = 0;
};
Balances ReadBalances(Transaction& tx, const std::string& playerId);
// Takes the gems (the coins) when the player has them; false, changing nothing, otherwise.
bool SpendGems(Transaction& tx, const std::string& playerId, int32_t gems);
bool SpendCoins(Transaction& tx, const std::string& playerId, int32_t coins);
// Adds to the balances; throws std::overflow_error when a balance would pass what its field holds.
void Credit(Transaction& tx, const std::string& playerId, int32_t coin, int32_t gem);

struct RenameState {
    std::string playerName;
    int32_t changeNameTicket = 0;
    int32_t changeNameAmount = 1;
};
RenameState ReadRenameState(Transaction& tx, const std::string& playerId);
void WriteRenameState(Transaction& tx, const std::string& playerId, const RenameState& state);

// The playing status the game last told, and since when it holds (a repeat of the same status keeps the time).
void SetStatusPlaying(Transaction& tx, const std::string& playerId, int32_t status, int64_t nowSeconds);
struct PlayingStatus {
    int32_t status = 0;
    int64_t sinceSeconds = 0;
};
PlayingStatus ReadStatusPlaying(Transaction& tx, const std::string& playerId);

// A season's reward that waits for the player, the oldest first.
struct SeasonReward {
    std::string SeasonId;
    int32_t Coin = 0;
    int32_t Gem = 0;
    int64_t NextExpire = 0;  // when the season after it ends, Unix seconds
    int32_t Arena = 0;       // the arena the season ended in; 0 for a reward offered before it was kept
};
// Records the reward of a season that ended; a second offer of the same season changes nothing (false).
bool OfferSeasonReward(Transaction& tx, const std::string& playerId, const SeasonReward& reward);
std::optional<SeasonReward> PendingSeasonReward(Transaction& tx, const std::string& playerId);
void MarkSeasonRewardClaimed(Transaction& tx, const std::string& playerId, const std::string& seasonId,
                             int64_t nowSeconds);
// The end of the last season that ended, for one player, settled the first time the server hears from the player
// after it (a log-in, the claim, a battle's end): a player who was there before it ended is offered its reward by
// the arena its trophies end it in, and its league starts over (`league`'s rules). A season settled already, or
// one the player joined after, changes nothing. True when a season's reward waits for the player, this one or an
// older one.
bool SettleEndedSeason(Transaction& tx, const std::string& playerId, int64_t nowSeconds,
                       const Rules::ArenaConfig& league);

// The played hero's and skills' own trophies move with the result: ten a step for the hero, five for each skill.
// Only what the player owns moves.
void AddHeroAndSkillTrophies(Transaction& tx, const std::string& playerId, int32_t result, int32_t heroType,
                             int32_t skill1, int32_t skill2);

}  // namespace Server
