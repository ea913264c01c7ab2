/*
 * Keeps each player's battles, trophies and streak per event, and an optional limit on battles per
 * event. RecordEventBattle reads the record, changes it in memory and writes it back whole, so
 * both steps belong in the caller's one transaction. EventBattlesUsedUp compares the stored count
 * with the limit; recording does not check it, so callers must ask first.
 */
#include "server/backend/events/event_records.h"

#include <algorithm>
#include <stdexcept>

namespace Server {

PlayerEventRecord ReadPlayerEvent(Transaction& tx, const std::string& playerId, const std::string& eventId) {
    auto rows = tx.Query(
        "SELECT battles, trophies, matching_streak FROM player_events WHERE player_id = ? AND "
        "event_id = ?",
        {playerId, eventId});
    // A player with no row yet gets a default record, which lets the first battle take the same
    // path as later ones.
    if (rows.empty()) return {};
    return {static_cast<int32_t>(rows[0].Int(0)), static_cast<int32_t>(rows[0].Int(1)),
            static_cast<int32_t>(rows[0].Int(2))};
}

void RecordEventBattle(Transaction& tx, const std::string& playerId, const std::string& eventId, int32_t trophyChange,
                       int32_t result) {
    PlayerEventRecord record = ReadPlayerEvent(tx, playerId, eventId);
    record.battles += 1;
    // Trophies stop at zero: 5 with a change of -8 gives 0, not -3.
    record.trophies = std::max(0, record.trophies + trophyChange);
    // Only the sign of the result counts: a streak of 3 becomes 4, stays 3 or drops to 2.
    if (result > 0) record.matchingStreak += 1;
    if (result < 0) record.matchingStreak -= 1;
    tx.Execute(
        "INSERT INTO player_events (player_id, event_id, battles, trophies, matching_streak) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (player_id, event_id) DO UPDATE SET battles = excluded.battles, trophies = excluded.trophies, "
        "matching_streak = excluded.matching_streak",
        {playerId, eventId, int64_t{record.battles}, int64_t{record.trophies}, int64_t{record.matchingStreak}});
}

std::optional<int32_t> EventBattleLimit(Transaction& tx, const std::string& eventId) {
    auto rows = tx.Query("SELECT max_battles FROM event_battle_limits WHERE event_id = ?", {eventId});
    if (rows.empty()) return std::nullopt;
    return static_cast<int32_t>(rows[0].Int(0));
}

void SetEventBattleLimit(Transaction& tx, const std::string& eventId, std::optional<int32_t> most) {
    // No limit is stored as no row, which EventBattleLimit reads back as none.
    if (!most) {
        tx.Execute("DELETE FROM event_battle_limits WHERE event_id = ?", {eventId});
        return;
    }
    if (*most < 1) throw std::invalid_argument("an event allows at least one battle, not " + std::to_string(*most));
    tx.Execute(
        "INSERT INTO event_battle_limits (event_id, max_battles) VALUES (?, ?) ON CONFLICT (event_id) DO UPDATE SET "
        "max_battles = excluded.max_battles",
        {eventId, int64_t{*most}});
}

bool EventBattlesUsedUp(Transaction& tx, const std::string& playerId, const std::string& eventId) {
    const std::optional<int32_t> most = EventBattleLimit(tx, eventId);
    // Without a limit the player's record is not read. With a limit of 3, two battles leave room
    // and the third uses it up.
    return most && ReadPlayerEvent(tx, playerId, eventId).battles >= *most;
}

}  // namespace Server
