/*
 * Keeps a player's five boost counts in one row that is read whole and written whole. To change
 * one count, read the row, alter it and write it back in the same transaction, since a write
 * replaces all five.
 */
#include "server/backend/player/boost_store.h"

#include <limits>

namespace Server {

namespace {
int32_t Battles(const SqlRow& row, std::size_t column) {
    const int64_t v = row.Int(column);
    // Checked before the cast: a stored 2147483648 would otherwise turn into a negative count.
    if (v < 0 || v > std::numeric_limits<int32_t>::max())
        throw StoreError(StoreFault::Statement, "a stored boost is out of range: " + std::to_string(v));
    return static_cast<int32_t>(v);
}
}  // namespace

Protocol::BoostData ReadBoosts(Transaction& tx, const std::string& playerId) {
    const auto rows = tx.Query(
        "SELECT battle_key, exp, season_point, clan_quest, glory FROM player_boosts WHERE player_id = ?", {playerId});
    // A player without a row gets a default BoostData, not an error.
    if (rows.empty()) return {};
    const SqlRow& row = rows[0];
    return Protocol::BoostData{.boostBattleKey = Battles(row, 0),
                               .boostExp = Battles(row, 1),
                               .boostSeasonPoint = Battles(row, 2),
                               .boostClanQuest = Battles(row, 3),
                               .boostGlory = Battles(row, 4)};
}

void WriteBoosts(Transaction& tx, const std::string& playerId, const Protocol::BoostData& b) {
    // The values are new totals, not amounts to add, and their order must follow the column list.
    tx.Execute(
        "INSERT INTO player_boosts (player_id, battle_key, exp, season_point, clan_quest, glory) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET battle_key = excluded.battle_key, "
        "exp = excluded.exp, season_point = excluded.season_point, clan_quest = excluded.clan_quest, "
        "glory = excluded.glory",
        {playerId, int64_t{b.boostBattleKey}, int64_t{b.boostExp}, int64_t{b.boostSeasonPoint},
         int64_t{b.boostClanQuest}, int64_t{b.boostGlory}});
}

}  // namespace Server
