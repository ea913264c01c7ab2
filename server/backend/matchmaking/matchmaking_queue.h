// The matchmaking queue in the store: one ticket a party, taken by whichever backend node runs the matching
// first (on PostgreSQL with FOR UPDATE SKIP LOCKED, so nodes never take the same ticket nor wait on each
// other). A formed match is written with its roster in the same transaction that deletes its tickets, so a
// party is placed once or not at all; every participant is told in one order, with a fresh unguessable id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/party_records.h"
#include "server/backend/matchmaking/match_rules.h"
#include "server/backend/party/party_rules.h"
#include "server/backend/store/store.h"

namespace Server {

// The in-game mode's name as the game writes it into room names.
std::string InGameModeName(int32_t inGameMode);
// The hidden realtime room of a match: "CrossLobby", the mode's name, the match id.
std::string MatchRoomName(int32_t inGameMode, const std::string& matchId);
inline constexpr std::string_view kMatchRoomPrefix = "CrossLobby";
// The in-game mode a match room's name carries; none for a room no match of the queue makes.
std::optional<int32_t> InGameModeOfRoom(const std::string& room);

// "MMTeam": the host queues its whole party (a repeat replaces the ticket). Members, mode and trophies come
// from the stored party; the request gives only the regions.
PartyOutcome QueueParty(Transaction& tx, const std::string& playerId, const Protocol::DataMatchMaking& wanted,
                        int64_t nowMs);
// The matchmaking cancel any member sends: drops the party's ticket if there is one, fails only once matched.
PartyOutcome CancelBySender(Transaction& tx, const std::string& playerId, int64_t nowSeconds);

struct FormedMatch {
    std::string MatchId;
    std::string Room;
    int32_t InGameMode = 0;
    std::vector<std::string> Players;  // in the order every participant is told
    int32_t Region = 0;
    std::string Node;  // the realtime node it is placed on; empty when none is live
};

// One round of matching over every queue. `newId` gives fresh match ids.
std::vector<FormedMatch> RunMatching(Transaction& tx, int64_t nowMs, const std::function<std::string()>& newId,
                                     std::vector<PlayerPush>& pushes, const MatchSettings& settings = {});

// Why the player may not have a ticket for this room (other than its own): a match room admits only its own
// roster, and only until its match has ended (so a player back after a restart rejoins a running match alone);
// no other room is open to it.
std::optional<std::string> MatchRoomRefusal(Transaction& tx, const std::string& room, const std::string& playerId);

// The best region for all of them: the one most lists hold, ties to the better places; 1 when none.
int32_t BestCommonRegion(const std::vector<std::vector<int32_t>>& lists);

}  // namespace Server
