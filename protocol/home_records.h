// The records of the home screen's requests: the playing status, the free daily keys, the video bonus to a
// mode's key cap, the streamer gift, the mailbox and the leaderboard page. Field names as the game reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Protocol {

// Literal event keys of these requests (the others come from the key table).
inline constexpr std::string_view kGetMailBox = "GetMailBox";
inline constexpr std::string_view kSaveMailAction = "SaveMailAction";
inline constexpr std::string_view kViewerClaimStreamerGift = "ViewerClaimStreamerGift";
inline constexpr std::string_view kAddWatchAdMaxBattleKeys = "AddWatchAdMaxBattleKeys";
inline constexpr std::string_view kLeaderboardData = "LeaderboardData";
// The code of a pushed mail.
inline constexpr std::string_view kMailPush = "Mail";

struct ChangeStatusAttributes {
    int32_t status = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeStatusAttributes, (), (status))

struct ChangeStatusReply {
    int32_t status = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeStatusReply, (), (status))

// "ClaimDailyBattleKey" carries the amount the client believes in; the server pays its own.
struct ClaimDailyKeyAttributes {
    int32_t amount = 0;
};
BOOST_DESCRIBE_STRUCT(ClaimDailyKeyAttributes, (), (amount))

// The reply of both daily claims: what was paid and the balances after it.
struct ClaimDailyKeyReply {
    int32_t amount = 0;
    int32_t battleKey = 0;
    int32_t pigKey = 0;
};
BOOST_DESCRIBE_STRUCT(ClaimDailyKeyReply, (), (amount, battleKey, pigKey))

// `gameMode` is a game-mode number: 0 ranked, 4 survival, 5 king.
struct WatchAdKeysAttributes {
    int32_t gameMode = 0;
};
BOOST_DESCRIBE_STRUCT(WatchAdKeysAttributes, (), (gameMode))

struct WatchAdKeysReply {
    int32_t gameMode = 0;
    int32_t adsBonusKeys = 0;
    int32_t maxBattleKey = 0;  // the mode's key cap after the bonus
    int32_t bonusKeysAdsLeftToday = 0;
};
BOOST_DESCRIBE_STRUCT(WatchAdKeysReply, (), (gameMode, adsBonusKeys, maxBattleKey, bonusKeysAdsLeftToday))

struct StreamerGiftAttributes {
    std::string streamerId;
};
BOOST_DESCRIBE_STRUCT(StreamerGiftAttributes, (), (streamerId))

// The gift, as the game reads a box's contents (the members the gift fills).
struct StreamerGiftReward {
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t bkBoost = 0;
};
BOOST_DESCRIBE_STRUCT(StreamerGiftReward, (), (coin, gem, bkBoost))

struct StreamerGiftReply {
    StreamerGiftReward reward;
};
BOOST_DESCRIBE_STRUCT(StreamerGiftReply, (), (reward))
// The "errorCode" of a refused streamer gift, which the gift's popup tells apart: taken before, or a link that
// names no other player.
inline constexpr int32_t kStreamerGiftTakenCode = -1;
inline constexpr int32_t kStreamerUnknownCode = -2;

// The kinds of mail and guild log entries, the values of `LogActionItem::type`. An entry of a kind not listed
// here keeps its number.
enum class TypeActionLog : int32_t {
    NONE = -1,
    REQUEST_JOIN = 0,
    REQUEST_ITEM = 1,
    RECOMEND_PLAYER = 2,
    REWARD_AVATAR = 3,
    REWARD_ITEM = 4,
    BOUGHT_ITEM = 5,
    CHANGE_ROLE = 6,
    REJECT_ITEM = 7,
    BUY_NEW_MEMBER = 8,
    PROMOTE_COIN_SPECIALIST = 9,
    PROMOTE_GEM_SPECIALIST = 10,
    PROMOTE_GLORY_SPECIALIST = 11,
    PROMOTE_QUEST_SPECIALIST = 12,
    QUEST_NOTIFY = 13,
    DONATE_OFFER = 14,
    GUILD_ADMIN = 15,
    GUILD_INVITATION = 16,
    GUILD_RECEIVE_GLORY_BOX = 17,
    GUILD_NOT_GLORY_BOX = 18,
    MEMBER_SUGGEST = 19,
    GUILD_NEWS = 20,
    GUILD_UPGRADE = 21,
    GUILD_QUEST = 22,
    SUPPORT_NEW_MEMBER1 = 23,
    SUPPORT_NEW_MEMBER2 = 24,
    SUPPORT_NEW_MEMBER3 = 25,
    TALK_TO_NEW_MEMBER = 26,
    NEW_MEMBER_TALK = 27,
    KICK_OUT_GUILD = 28,
    LEAVE_GUILD = 29,
    GUILD_DESCRIPTION = 30,
    DEMOTE_INACTIVE_LEADER = 31,
    PROMOTE_ACTIVE_TO_LEADER = 32,
};

// One mail or guild log entry. `timeStamp` is milliseconds since the epoch; with `type` it names the entry.
struct LogActionItem {
    int32_t type = static_cast<int32_t>(TypeActionLog::REQUEST_JOIN);

    TypeActionLog Kind() const { return static_cast<TypeActionLog>(type); }
    std::string playerId;
    std::string playerName;
    double timeStamp = 0;
    int32_t idItem = 0;
    std::string otherId;
    bool isApproved = false;
    bool isNew = false;
    bool isRead = false;
    int32_t idRole = -1;
    int32_t doneAction = 0;
    std::string otherName;
    bool isGuildMail = false;
    std::string country = "None";
    int32_t battleFrequency = 0;
    bool isActionLog = false;
};
BOOST_DESCRIBE_STRUCT(LogActionItem, (),
                      (type, playerId, playerName, timeStamp, idItem, otherId, isApproved, isNew, isRead, idRole,
                       doneAction, otherName, isGuildMail, country, battleFrequency, isActionLog))

struct MailBoxReply {
    std::vector<LogActionItem> MailList;
};
BOOST_DESCRIBE_STRUCT(MailBoxReply, (), (MailList))

struct SaveMailAttributes {
    LogActionItem logItem;
};
BOOST_DESCRIBE_STRUCT(SaveMailAttributes, (), (logItem))

// errorCode 0: saved.
struct SaveMailReply {
    int32_t errorCode = 0;
};
BOOST_DESCRIBE_STRUCT(SaveMailReply, (), (errorCode))

// A leaderboard page: `entryCount` entries from place `offset` (0-based) of the board the short code names.
// The server gives at most `kLeaderboardPageEntries` a page and ranks no one past `kLeaderboardPlaces`, so a
// page asked within both bounds that comes back short is the board's last.
inline constexpr int32_t kLeaderboardPageEntries = 100;
inline constexpr int32_t kLeaderboardPlaces = 1000;
struct LeaderboardAttributes {
    std::string leaderboardShortCode;
    int32_t entryCount = 0;
    int32_t offset = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardAttributes, (), (leaderboardShortCode, entryCount, offset))

// One place: `rank` counts from 1, `value` is what the board ranks by; `teamId` is the player's guild (empty
// without one).
struct LeaderboardEntry {
    int32_t rank = 0;
    std::string userId;
    std::string userName;
    int32_t value = 0;
    std::string teamId;
};
BOOST_DESCRIBE_STRUCT(LeaderboardEntry, (), (rank, userId, userName, value, teamId))

// The profile of a player on the page, as the game reads another player.
struct LeaderboardProfile {
    std::string id;
    std::string playerName;
    int32_t level = 1;
    int32_t avatar = 0;
    int32_t arena = 1;
    int32_t star = 0;
    int32_t totalTrophie = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardProfile, (), (id, playerName, level, avatar, arena, star, totalTrophie))

// The entries in order, and the profiles of their players under "array".
struct LeaderboardReply {
    std::string leaderboardShortCode;
    std::vector<LeaderboardEntry> data;
    std::vector<LeaderboardProfile> array;
};
BOOST_DESCRIBE_STRUCT(LeaderboardReply, (), (leaderboardShortCode, data, array))

}  // namespace Protocol
