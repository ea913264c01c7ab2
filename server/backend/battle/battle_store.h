// The battle ends as rows of the store: each verified match with its players, each player's payment for a match
// (once, with the reply it was answered with), the match statistics beyond the profile's counts, and the last
// battles' log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/player_records.h"
#include "server/backend/store/store.h"
#include "server/realtime/verify/verified_match.h"

namespace Server {

inline constexpr std::size_t kBattleLogKept = 20;

// A second outcome of the same room changes nothing.
void StoreVerifiedMatch(Transaction& tx, const VerifiedMatch& match, int64_t nowSeconds);
std::optional<VerifiedMatch> ReadVerifiedMatch(Transaction& tx, const std::string& room);
// The backend matched this room (so its result will be verified).
bool MatchedRoom(Transaction& tx, const std::string& room);
// The room is a custom battle's match, which pays nothing.
bool CustomMatchRoom(Transaction& tx, const std::string& room);
// The party mode the backend found the room's match for; none for a room it did not match (or matched before
// it kept the mode).
std::optional<int32_t> MatchPartyMode(Transaction& tx, const std::string& room);
// The special event the backend found the match of `room` for; none for a match of no event.
std::optional<std::string> MatchEventId(Transaction& tx, const std::string& room);

struct BattlePayment {
    std::string room;
    std::string reply;  // the reply's script data as sent
    bool titlesCounted = false;
};
std::optional<BattlePayment> FindPayment(Transaction& tx, const std::string& playerId, const std::string& room);
// `unseen`: the match was none the server placed, and was paid by the player's own report.
void RecordPayment(Transaction& tx, const std::string& playerId, const std::string& room, const std::string& reply,
                   int64_t nowSeconds, bool unseen = false);
// How many matches no server saw were paid to the player at `sinceSeconds` or later.
int32_t UnseenPaymentsSince(Transaction& tx, const std::string& playerId, int64_t sinceSeconds);
// The newest payment whose titles were not counted yet, paid at `sinceSeconds` or later.
std::optional<BattlePayment> TitlesAwaiting(Transaction& tx, const std::string& playerId, int64_t sinceSeconds);
void MarkTitlesCounted(Transaction& tx, const std::string& playerId, const std::string& room);
// The newest payment whose likes were not counted yet, paid at `sinceSeconds` or later; counting them adds them
// to the player's likes once.
std::optional<BattlePayment> LikesAwaiting(Transaction& tx, const std::string& playerId, int64_t sinceSeconds);
void CountLikes(Transaction& tx, const std::string& playerId, const std::string& room, int32_t likes);
int32_t ReadLikes(Transaction& tx, const std::string& playerId);

// The statistics the profile's row does not hold (runs of wins, the matching count, titles), over `stats`.
void ReadMatchStats(Transaction& tx, const std::string& playerId, Protocol::PlayerMatchInfo& stats);
void WriteMatchStats(Transaction& tx, const std::string& playerId, const Protocol::PlayerMatchInfo& stats);

void AddBattleLog(Transaction& tx, const std::string& playerId, const std::string& room,
                  const Protocol::BattleLogModel& entry, int64_t nowSeconds);
// The newest first.
Protocol::DTPlayerBattleLogModel ReadBattleLog(Transaction& tx, const std::string& playerId);

}  // namespace Server
