// The realtime nodes the backend places matches on. A relay (`fracas-server --realtime-only --region N`, or the
// relay of the one-process server) registers itself in the store and beats every few seconds with its room
// count; a node silent for kNodeSilenceMs is no longer offered. A formed match goes to the best region of its
// players' measured pings that has a live node, on that region's least loaded node; its players' tickets name
// that node, and the node's relay verifies the match and stores the outcome the battle end is paid by.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/region_choice.h"
#include "server/backend/store/store.h"
#include "server/realtime/verify/match_record.h"

namespace Server {

inline constexpr int64_t kNodeSilenceMs = 10000;
inline constexpr int64_t kNodeBeatMs = 2000;

struct RealtimeNode {
    std::string Address;  // "host:port", as a client dials it
    int32_t Region = 0;   // its region code
    int32_t Rooms = 0;    // rooms it holds now
    int32_t Capacity = 0;
    int64_t SeenMs = 0;
};

// Registers the node or refreshes it (a beat).
void RegisterNode(Transaction& tx, const RealtimeNode& node, int64_t nowMs);
// A node that stops says so; its matches under way are not placed on it again.
void DropNode(Transaction& tx, const std::string& address);
// The nodes that beat within kNodeSilenceMs, by region and address.
std::vector<RealtimeNode> LiveNodes(Transaction& tx, int64_t nowMs);

// A player's regions as its party row keeps them ({"regions": [{"region": 2, "ping": 64, ...}]}): entries of a
// region that is no region, or a ping no measure gives, are left out; unreadable text gives none.
std::vector<Rules::RegionPing> StoredRegionPings(const std::string& text);

struct Placement {
    int32_t Region = 0;
    std::string Node;  // empty: no node is live, and the client dials the server it knows
};

// Where a match of these players goes: the first region of their combined order that has a live node, on its
// node with the fewest rooms for its capacity; with no such region, `fallbackRegion`'s node, else the least
// loaded live node of any region (a far match is better than none); with no live node, `fallbackRegion` alone.
Placement PlaceMatch(const std::vector<std::vector<Rules::RegionPing>>& players, const std::vector<RealtimeNode>& live,
                     int32_t fallbackRegion);

// The node the backend placed a match room on, empty when none (or the room is no match's).
std::string NodeOfRoom(Transaction& tx, const std::string& room);
// What the backend matched in a room (its mode, players, their parties and their heroes' levels), none when it
// matched nothing there.
std::optional<MatchRecord> ReadMatchRecord(Transaction& tx, const std::string& room);
// The team each of the match's players started on, by player id, as the relay's re-simulation took it from the
// match's configuration; players the backend did not match in the room are left out.
void StoreMatchTeams(Transaction& tx, const std::string& room, const std::map<std::string, int32_t>& teamOf);

}  // namespace Server
