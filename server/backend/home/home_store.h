// The home screen's rows in the store: the daily claims' balances, the modes' key caps and
// the day's video bonuses, the streamer gifts, the mailbox and the leaderboards read from the profiles. Each
// function runs inside the caller's transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/home_records.h"
#include "server/backend/home/home_rules.h"
#include "server/backend/store/store.h"

namespace Server {

// Adds to the profile's keys (made on first use) and gives the balances after it.
Protocol::ClaimDailyKeyReply AddKeys(Transaction& tx, const std::string& playerId, int32_t battleKeys, int32_t pigKeys);
// Whether the day's claim of that kind was taken (its key is held).
bool ClaimedOn(Transaction& tx, const std::string& playerId, std::string_view kind, int64_t day);
// The free keys the day still offers the player (none of a kind already claimed), as the log-in data tells them.
struct DailyKeysLeft {
    int32_t battleKeys = 0;
    int32_t pigKeys = 0;
};
DailyKeysLeft DailyKeysOffered(Transaction& tx, const std::string& playerId, int64_t day,
                               const HomeLimits& limits = {});

// A mode's key cap: the profile's for ranked play, the mode's own row for the others (`defaultCap` while it has
// none).
int32_t ModeKeyCap(Transaction& tx, const std::string& playerId, int32_t gameMode, int32_t defaultCap);
void SetModeKeyCap(Transaction& tx, const std::string& playerId, int32_t gameMode, int32_t cap);
// When a mode's current battle-key refill period began (UTC seconds); 0 while none has.
int64_t KeyPeriodStart(Transaction& tx, const std::string& playerId, int32_t gameMode);
void SetKeyPeriodStart(Transaction& tx, const std::string& playerId, int32_t gameMode, int64_t started);
int32_t AdBonusesUsed(Transaction& tx, const std::string& playerId, int64_t day);
void CountAdBonus(Transaction& tx, const std::string& playerId, int64_t day);
// The video bonuses the day still offers the player, as the log-in data tells them.
int32_t AdBonusesLeft(Transaction& tx, const std::string& playerId, int64_t day, const HomeLimits& limits = {});

// The streamer a viewer took the gift of, if any.
std::optional<std::string> StreamerGiftTaken(Transaction& tx, const std::string& viewerId);
void RecordStreamerGift(Transaction& tx, const std::string& viewerId, const std::string& streamerId,
                        int64_t nowSeconds);
void PayGift(Transaction& tx, const std::string& playerId, const Protocol::StreamerGiftReward& gift);

// Stores a mail for `playerId` and gives it as stored: when the player has another mail of its type at its time
// stamp, it takes the next free millisecond, so that no two mails share a key. None when that very mail is held
// already. Read mail beyond the limit's newest is dropped; unread mail stays until read.
std::optional<Protocol::LogActionItem> StoreMail(Transaction& tx, const std::string& playerId,
                                                 const Protocol::LogActionItem& entry, const HomeLimits& limits = {});
// The mailbox, at most the limit's count: unread entries first, then read ones still waiting for an action, then
// the rest, newest first within each. An unread mail is left out only while the limit's count of newer unread
// ones wait; reading them brings it in, so no unread mail stays out of reach.
std::vector<Protocol::LogActionItem> ReadMailBox(Transaction& tx, const std::string& playerId,
                                                 const HomeLimits& limits = {});
// The player's own entry of that type and time stamp.
std::optional<Protocol::LogActionItem> FindMail(Transaction& tx, const std::string& playerId, int32_t type,
                                                int64_t stamp);
void WriteMailFlags(Transaction& tx, const std::string& playerId, const Protocol::LogActionItem& entry, int64_t stamp);

// A board's size, counted no further than `upTo` (a page asks no more: counting a whole board of many players on
// every read held every other request up), and one window of it, best first; ties by player id.
int64_t BoardSize(Transaction& tx, BoardValue board, int64_t upTo);
Protocol::LeaderboardReply ReadBoard(Transaction& tx, BoardValue board, const PageWindow& page);

}  // namespace Server
