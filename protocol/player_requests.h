// The requests of the player's data and their replies: the loaded-scene data after log-in, the social data, a
// player's profile, the mode properties, and the changes of name, skin, profile items and currency. The server
// prices and pays everything; the success codes are each request's own and differ from one to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"
#include "protocol/chat_records.h"
#include "protocol/envelope.h"
#include "protocol/home_records.h"
#include "protocol/player_records.h"

namespace Protocol {

// Boosted battles left of each kind.
struct BoostData {
    int32_t boostBattleKey = 0;
    int32_t boostExp = 0;
    int32_t boostSeasonPoint = 0;
    int32_t boostClanQuest = 0;
    int32_t boostGlory = 0;
};
BOOST_DESCRIBE_STRUCT(BoostData, (), (boostBattleKey, boostExp, boostSeasonPoint, boostClanQuest, boostGlory))

// "GetDataLoadedScene": everything the menus show, balances as the server holds them.
struct GetDataLoadedSceneAttributes {
    int32_t shopVersion = 0;
    int32_t clientVersion = 0;
};
BOOST_DESCRIBE_STRUCT(GetDataLoadedSceneAttributes, (), (shopVersion, clientVersion))

struct GetDataLoadedSceneReply {
    DTDataLoadedSceneModel dataLoadedScene;
    BoostData boostData;
    // The player's balances, level and choices now, for the top bar.
    MainDataFake mainData;
    // The tickets owned, which the offline record beside them does not keep.
    int32_t ticket = 0;
};
BOOST_DESCRIBE_STRUCT(GetDataLoadedSceneReply, (), (dataLoadedScene, boostData, mainData, ticket))

// "GetPlayerProfile": another player's public record; isFullProfile 0 leaves the statistics out.
struct GetPlayerProfileAttributes {
    std::string id;
    int32_t isFullProfile = 1;
};
BOOST_DESCRIBE_STRUCT(GetPlayerProfileAttributes, (), (id, isFullProfile))

// The public part of a player, under the player record's own names.
struct PublicProfile {
    std::string id;
    std::string playerName;
    int32_t level = 1;
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    int32_t arena = 1;
    int32_t maxArena = 1;
    int32_t star = 0;
    int32_t totalTrophie = 0;
    int32_t trophieInCurrentArena = 0;
    int32_t heroUsing = 0;
    int32_t skinUsing = 0;
    int32_t skillOne = 1;
    int32_t skillTwo = 2;
    int32_t statusPlaying = 0;
};
BOOST_DESCRIBE_STRUCT(PublicProfile, (),
                      (id, playerName, level, avatar, avatarFrame, ship, arena, maxArena, star, totalTrophie,
                       trophieInCurrentArena, heroUsing, skinUsing, skillOne, skillTwo, statusPlaying))

struct PlayerProfileObject {
    PublicProfile profile;
    std::optional<PlayerMatchInfo> playerMatch;
};
BOOST_DESCRIBE_STRUCT(PlayerProfileObject, (), (profile, playerMatch))

struct GetPlayerProfileReply {
    PlayerProfileObject playerProfile;
};
BOOST_DESCRIBE_STRUCT(GetPlayerProfileReply, (), (playerProfile))

// "GetDataSocial": the player's own social record, which the home screen takes in after log-in: the friend
// lists, the guild (its id, the player's role, the guilds asked to join, its prices and logs) and the recent
// country and guild chat. A player in no guild has the empty id and the role -1; a new record holds empty lists.
// The guild's own record, its members and shop come with the guilds and are left out until then (an absent
// member reads as its default).
struct DTFriendModel {
    std::vector<PublicProfile> listFriend, listFriendFacebook, listRequest, listSent, listSearch;
};
BOOST_DESCRIBE_STRUCT(DTFriendModel, (), (listFriend, listFriendFacebook, listRequest, listSent, listSearch))

struct DTUserSocialModel {
    DTFriendModel dtFriend;
    std::vector<PublicProfile> listGuildPlayersProfiles;
    std::vector<ChatMessage> listCountryChat, listGuildChat;
    std::vector<std::string> listGuildsRequestedToJoin;
    std::vector<int32_t> listBadge, listBadgeBougth, listFrame;
    // The guild's action and activity logs; `listItem` holds more action-log entries, which the client appends.
    std::vector<LogActionItem> listActionLog, listActiveLog, listItem;
    std::string clanId;
    int32_t positionInClan = -1;
    int32_t coinJoin = 0;
    int32_t coinRequest = 0;
    int32_t coinCreate = 0;
    int32_t timeRequest = 0;
    bool isRewardedBoost = false;
    int32_t idBoostFree = 0;
};
BOOST_DESCRIBE_STRUCT(DTUserSocialModel, (),
                      (dtFriend, listGuildPlayersProfiles, listCountryChat, listGuildChat, listGuildsRequestedToJoin,
                       listBadge, listBadgeBougth, listFrame, listActionLog, listActiveLog, listItem, clanId,
                       positionInClan, coinJoin, coinRequest, coinCreate, timeRequest, isRewardedBoost, idBoostFree))

// `dailyRecommendGuildCount`: the guild recommendations the player has had today; at 3 the client asks for no more.
struct GetDataSocialReply {
    DTUserSocialModel socialData;
    int32_t dailyRecommendGuildCount = 0;
};
BOOST_DESCRIBE_STRUCT(GetDataSocialReply, (), (socialData, dailyRecommendGuildCount))

// "ChangeDisplayName": uses a rename ticket. "success" 0 is done; refusals are errors with "errorCode".
struct ChangeDisplayNameAttributes {
    std::string name;
};
BOOST_DESCRIBE_STRUCT(ChangeDisplayNameAttributes, (), (name))

struct ChangeDisplayNameReply {
    int32_t success = 0;
    std::string playerName;
    DTPlayerItemModel dtPlayerItem;
};
BOOST_DESCRIBE_STRUCT(ChangeDisplayNameReply, (), (success, playerName, dtPlayerItem))

namespace RenameCodes {
inline constexpr int32_t kNoTicket = -10;
inline constexpr int32_t kRefused = -1;
}  // namespace RenameCodes

// "BuyCardChangeName": a rename ticket for changeNameAmount x 50 - 1 gems. "codeResult" 0 bought, -1 refused.

struct BuyCardChangeNameReply {
    int32_t codeResult = 0;
    int32_t gemPrice = 0;
    int32_t gem = 0;  // the gems left
    DTPlayerItemModel dtPlayerItem;
};
BOOST_DESCRIBE_STRUCT(BuyCardChangeNameReply, (), (codeResult, gemPrice, gem, dtPlayerItem))

// "ChangeSkin": puts an owned skin on its hero; "errorCode" 1 is done.
struct ChangeSkinAttributes {
    int32_t heroType = 0;
    int32_t skinId = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeSkinAttributes, (), (heroType, skinId))

struct ChangeSkinReply {
    int32_t errorCode = 1;
    int32_t heroType = 0;
    int32_t skinId = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeSkinReply, (), (errorCode, heroType, skinId))

// "UpgradeHero": one level more for an owned hero below its cap, paid with the cards and coins of the upgrade
// table's row of the level reached. "success" 1 is done, -1 no such hero owned, -2 too few coins, -3 too few
// cards, -4 the hero is at its cap; the hero's record, the coins and the profile's level and experience are the
// server's after the request either way.
struct UpgradeHeroAttributes {
    int32_t heroType = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeHeroAttributes, (), (heroType))

struct UpgradeHeroReply {
    int32_t success = 1;
    int32_t heroType = 0;
    int32_t level = 0;  // the hero's
    int32_t cards = 0;
    int32_t coin = 0;
    int32_t coinSpent = 0;
    int32_t xpGain = 0;
    int32_t profileLevel = 1;
    int32_t exp = 0;
};
BOOST_DESCRIBE_STRUCT(UpgradeHeroReply, (),
                      (success, heroType, level, cards, coin, coinSpent, xpGain, profileLevel, exp))

namespace UpgradeHeroCodes {
inline constexpr int32_t kDone = 1;
inline constexpr int32_t kNotOwned = -1;
inline constexpr int32_t kNotEnoughCoins = -2;
inline constexpr int32_t kNotEnoughCards = -3;
inline constexpr int32_t kMaxLevel = -4;
}  // namespace UpgradeHeroCodes

// "GemToCoin": "resultCode" 1 done, -1 refused, -2 not enough gems.
struct GemToCoinAttributes {
    int32_t gem = 0;
};
BOOST_DESCRIBE_STRUCT(GemToCoinAttributes, (), (gem))

struct GemToCoinReply {
    int32_t resultCode = 1;
    int32_t coinAdded = 0;
    int32_t coin = 0;
    int32_t gem = 0;
};
BOOST_DESCRIBE_STRUCT(GemToCoinReply, (), (resultCode, coinAdded, coin, gem))

namespace GemToCoinCodes {
inline constexpr int32_t kDone = 1;
inline constexpr int32_t kRefused = -1;
inline constexpr int32_t kNotEnoughGems = -2;
}  // namespace GemToCoinCodes

// "BuyProfileItem" and "ChangeProfileItem": (type, id) of a profile item. Buying also puts the item to use,
// emotes aside; changing takes an owned or free item.
struct ProfileItemAttributes {
    int32_t type = 0;
    int32_t id = 0;
    // For an emote put into a full deck: the slot (0 to 5) it replaces.
    std::optional<int32_t> slot;
    // Optional: a buy sent again with the same key is answered as the first and paid once.
};
BOOST_DESCRIBE_STRUCT(ProfileItemAttributes, (), (type, id, slot))

// "ChangeEmoteItem", the emote deck popup's: an owned or free emote into the deck, at its end (pos -1) while it
// has room, else in place of slot pos (0 to 5). Answered as "ChangeProfileItem" is.
inline constexpr std::string_view kChangeEmoteItem = "ChangeEmoteItem";
struct ChangeEmoteItemAttributes {
    int32_t id = 0;
    int32_t pos = -1;
};
BOOST_DESCRIBE_STRUCT(ChangeEmoteItemAttributes, (), (id, pos))

struct ProfileItemReply {
    int32_t type = 0;
    int32_t id = 0;
    int32_t gem = 0;  // the gems left
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    std::vector<int32_t> emotes;
    DTPlayerItemModel dtPlayerItem;
};
BOOST_DESCRIBE_STRUCT(ProfileItemReply, (), (type, id, gem, avatar, avatarFrame, ship, emotes, dtPlayerItem))

// "RewardSeasonEnd": pays the ended season's reward once. "errorCode" 1 paid; "reward" is a box's content.
struct RewardSeasonEndReply {
    int32_t errorCode = 1;
    DTBattleBoxModel reward;
    int64_t newTimeSeasonExpire = 0;
};
BOOST_DESCRIBE_STRUCT(RewardSeasonEndReply, (), (errorCode, reward, newTimeSeasonExpire))

// The mode properties: the reward rows of survival and king battles by final rank.
inline constexpr std::string_view kSurvivalModeProp = "SurvivalModeProp";
inline constexpr std::string_view kKingModeProp = "KingModeProp";

// Error names of these requests.
inline constexpr std::string_view kErrorNotOwned = "errorNotOwned";
inline constexpr std::string_view kErrorOwned = "errorOwned";
inline constexpr std::string_view kErrorNotForSale = "errorNotForSale";
inline constexpr std::string_view kErrorDeckFull = "errorDeckFull";
inline constexpr std::string_view kErrorNotEnoughGem = "errorNotEnoughGem";
inline constexpr std::string_view kErrorNoSuchPlayer = "errorNoSuchPlayer";
inline constexpr std::string_view kErrorNoSeasonReward = "errorNoSeasonReward";
inline constexpr std::string_view kErrorChangeName = "errorChangeName";

}  // namespace Protocol
