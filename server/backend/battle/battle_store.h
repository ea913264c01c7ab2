// The battle ends as rows of the store: each verified match with its players (or why it has no outcome), the
// battle ends held until their outcome lands, each player's payment for a match (once, with the reply it was
// answered with), the match statistics beyond the profile's counts, and the last battles' log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The match's outcome will never be stored: its verification failed or was given up. The first reason stands.
void StoreUnverifiableMatch(Transaction& tx, const std::string& room, const std::string& reason, int64_t nowSeconds);
std::optional<std::string> UnverifiableReason(Transaction& tx, const std::string& room);

// A player's battle end that came before its match's verified outcome, held to be paid when the outcome lands.
struct HeldBattleEnd {
    std::string playerId;
    std::string room;
    std::string grantKey;  // the request's, under which the answer is kept once paid
    std::string report;    // the request's attributes, as JSON text
    int64_t receivedAt = 0;
};
// False when the player's battle end of that room is held already.
bool HoldBattleEnd(Transaction& tx, const HeldBattleEnd& held);
std::optional<HeldBattleEnd> FindHeldBattleEnd(Transaction& tx, const std::string& playerId, const std::string& room);
// At most `most` held battle ends that can be settled now: their match has a verified outcome, or will never
// have one, or they were received at `expiredBefore` or earlier. Taken so that another node's round passes them
// over. A held end whose payment failed kMostSettleFailures times is set aside: kept for the operator, never
// tried again.
inline constexpr int64_t kMostSettleFailures = 3;
std::vector<HeldBattleEnd> SettleableBattleEnds(Transaction& tx, int64_t expiredBefore, int64_t most);
// Counts one more failed payment of the held end; returns its failures so far.
int64_t CountSettleFailure(Transaction& tx, const std::string& playerId, const std::string& room);
// True for the one caller that took it away.
bool ReleaseBattleEnd(Transaction& tx, const std::string& playerId, const std::string& room);
// At most `most` rooms of held battle ends whose match has neither an outcome nor a failure stored yet.
std::vector<std::string> RoomsAwaitingOutcome(Transaction& tx, int64_t most);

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
