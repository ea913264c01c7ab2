/*
 * Keeps the table of realtime nodes and picks from it the node a match is played on. RegisterNode
 * stamps a row with the time of its beat, LiveNodes reads back the rows stamped recently enough,
 * and PlaceMatch chooses among them by the players' pings and the nodes' load. PlaceMatch does not
 * touch the store, so its caller reads the live nodes and parses the pings first. The functions
 * after it read or complete the rows of a match already placed, found by its room name.
 */
#include "server/backend/matchmaking/realtime_nodes.h"

#include <algorithm>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "protocol/party_records.h"

namespace Server {

namespace {

// Rooms held for each place offered, compared without division: a node of no stated capacity counts as one.
bool LessLoaded(const RealtimeNode& a, const RealtimeNode& b) {
    // Cross-multiplying compares rooms over capacity: 3 rooms of 10 against 2 of 5 gives 15 < 20,
    // so the first is less loaded. The widening to 64 bits comes before the product, which could
    // overflow in 32.
    const int64_t left = int64_t{a.Rooms} * std::max(1, b.Capacity);
    const int64_t right = int64_t{b.Rooms} * std::max(1, a.Capacity);
    if (left != right) return left < right;
    // Equal loads are settled by address, so the choice does not depend on the order of the list.
    return a.Address < b.Address;
}

// The result points into `live` and is valid only while that vector is neither changed nor
// destroyed. Null means no node fits; an empty `region` accepts any node.
const RealtimeNode* LeastLoadedIn(const std::vector<RealtimeNode>& live, std::optional<int32_t> region) {
    const RealtimeNode* best = nullptr;
    for (const RealtimeNode& n : live)
        if ((!region || n.Region == *region) && (!best || LessLoaded(n, *best))) best = &n;
    return best;
}

}  // namespace

void RegisterNode(Transaction& tx, const RealtimeNode& node, int64_t nowMs) {
    tx.Execute(
        "INSERT INTO realtime_nodes (address, region, rooms, capacity, seen_ms) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (address) DO UPDATE SET region = excluded.region, rooms = excluded.rooms, "
        "capacity = excluded.capacity, seen_ms = excluded.seen_ms",
        {node.Address, int64_t{node.Region}, int64_t{node.Rooms}, int64_t{node.Capacity}, nowMs});
}

// Removes the registry row alone: NodeOfRoom reads the node from the match row.
void DropNode(Transaction& tx, const std::string& address) {
    tx.Execute("DELETE FROM realtime_nodes WHERE address = ?", {address});
}

std::vector<RealtimeNode> LiveNodes(Transaction& tx, int64_t nowMs) {
    std::vector<RealtimeNode> out;
    for (const SqlRow& row : tx.Query("SELECT address, region, rooms, capacity, seen_ms FROM realtime_nodes "
                                      "WHERE seen_ms >= ? ORDER BY region, address",
                                      {nowMs - kNodeSilenceMs}))
        out.push_back({row.Text(0), static_cast<int32_t>(row.Int(1)), static_cast<int32_t>(row.Int(2)),
                       static_cast<int32_t>(row.Int(3)), row.Int(4)});
    return out;
}

std::vector<Rules::RegionPing> StoredRegionPings(const std::string& text) {
    std::vector<Rules::RegionPing> out;
    try {
        const Base::JsonValue parsed = Base::ParseJson(text);
        const Base::JsonValue* list = parsed.Find("regions");
        if (!list || !list->IsArray()) return out;
        for (const Base::JsonValue& entry : list->AsArray()) {
            const Base::JsonValue* region = entry.Find("region");
            const Base::JsonValue* ping = entry.Find("ping");
            if (!region || !ping || !region->IsNumber() || !ping->IsNumber()) continue;
            const int64_t code = region->AsInt();
            const int64_t ms = ping->AsInt();
            // The range is tested on the 64-bit value before the cast, since 4294967298 would
            // otherwise narrow to region 2.
            if (code < 0 || code >= Protocol::kRegionCodes || !Protocol::IsRealRegion(static_cast<int32_t>(code)))
                continue;
            if (ms < 1 || ms > Rules::kRegionNotMeasured) continue;
            // The first entry of a region wins: pings 64 and then 90 for region 2 keep 64.
            if (std::any_of(out.begin(), out.end(), [&](const Rules::RegionPing& r) { return r.region == code; }))
                continue;
            out.push_back({static_cast<int32_t>(code), static_cast<int32_t>(ms)});
        }
    } catch (const std::exception& e) {
        Base::Log::Warn("a player's stored regions do not read: {}", e.what());
        // A throw midway may leave entries already collected; they are dropped, so a bad text
        // counts as no pings at all.
        out.clear();
    }
    return out;
}

Placement PlaceMatch(const std::vector<std::vector<Rules::RegionPing>>& players, const std::vector<RealtimeNode>& live,
                     int32_t fallbackRegion) {
    for (int32_t region : Rules::OrderRegions(players, /*inParty=*/false))
        if (const RealtimeNode* node = LeastLoadedIn(live, region)) return {region, node->Address};
    if (const RealtimeNode* node = LeastLoadedIn(live, fallbackRegion)) return {fallbackRegion, node->Address};
    // The node's own region is returned here, not the fallback, so that region and address stay a
    // pair.
    if (const RealtimeNode* node = LeastLoadedIn(live, std::nullopt)) return {node->Region, node->Address};
    return {fallbackRegion, {}};
}

// Empty covers both a room with no match row and a match stored while no node was live.
std::string NodeOfRoom(Transaction& tx, const std::string& room) {
    auto rows = tx.Query("SELECT node FROM matches WHERE room = ?", {room});
    return rows.empty() ? std::string() : rows[0].Text(0);
}

// The joins are inner, so a player with no hero row of state above 0 has no entry in heroLevels,
// and likewise for skills and battles. Levels are those stored when this runs, not a copy made at
// the match's start.
std::optional<MatchRecord> ReadMatchRecord(Transaction& tx, const std::string& room) {
    auto rows = tx.Query("SELECT match_id, in_game_mode, custom FROM matches WHERE room = ?", {room});
    if (rows.empty()) return std::nullopt;
    MatchRecord record{
        .inGameMode = static_cast<int32_t>(rows[0].Int(1)), .custom = rows[0].Int(2) != 0, .partyOf = {}};
    for (const SqlRow& row :
         tx.Query("SELECT player_id, party_id FROM match_players WHERE match_id = ?", {rows[0].Text(0)}))
        record.partyOf[row.Text(0)] = row.Text(1);
    for (const SqlRow& row : tx.Query("SELECT match_players.player_id, player_heroes.hero_type, player_heroes.level "
                                      "FROM match_players JOIN player_heroes ON player_heroes.player_id = "
                                      "match_players.player_id WHERE match_players.match_id = ? AND "
                                      "player_heroes.state > 0",
                                      {rows[0].Text(0)}))
        record.heroLevels[row.Text(0)][static_cast<int32_t>(row.Int(1))] = static_cast<int32_t>(row.Int(2));
    for (const SqlRow& row : tx.Query("SELECT match_players.player_id, player_skills.skill_type, player_skills.level "
                                      "FROM match_players JOIN player_skills ON player_skills.player_id = "
                                      "match_players.player_id WHERE match_players.match_id = ? AND "
                                      "player_skills.state > 0",
                                      {rows[0].Text(0)}))
        record.skillLevels[row.Text(0)][static_cast<int32_t>(row.Int(1))] = static_cast<int32_t>(row.Int(2));
    for (const SqlRow& row : tx.Query("SELECT match_players.player_id, player_profiles.battles FROM match_players JOIN "
                                      "player_profiles ON player_profiles.player_id = match_players.player_id WHERE "
                                      "match_players.match_id = ?",
                                      {rows[0].Text(0)}))
        record.battles[row.Text(0)] = row.Int(1);
    return record;
}

// Each entry is an UPDATE, so a player or room with no match row changes nothing, and a repeat
// with the same teams leaves the same result.
void StoreMatchTeams(Transaction& tx, const std::string& room, const std::map<std::string, int32_t>& teamOf) {
    for (const auto& [player, team] : teamOf)
        tx.Execute(
            "UPDATE match_players SET team = ? WHERE player_id = ? AND match_id = (SELECT match_id FROM matches "
            "WHERE room = ?)",
            {int64_t{team}, player, room});
}

}  // namespace Server
