/*
 * Keeps the roles of players as rows of player_roles, one for each player and role, which are
 * added, deleted and looked up in the caller's transaction.
 */
#include "server/backend/admin/roles.h"

#include <stdexcept>

#include "server/backend/accounts/players.h"

namespace Server {

void GrantRole(Transaction& tx, const std::string& playerId, const std::string& role, int64_t nowSeconds) {
    if (!PlayerExists(tx, playerId)) throw std::invalid_argument("no player " + playerId);
    // A repeated grant keeps the first granted_at.
    tx.Execute(
        "INSERT INTO player_roles (player_id, role, granted_at) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, role) DO NOTHING",
        {playerId, role, nowSeconds});
}

void RevokeRole(Transaction& tx, const std::string& playerId, const std::string& role) {
    // Revoking a role the player does not hold deletes nothing and is no error.
    tx.Execute("DELETE FROM player_roles WHERE player_id = ? AND role = ?", {playerId, role});
}

bool HasRole(Transaction& tx, const std::string& playerId, const std::string& role) {
    return !tx.Query("SELECT 1 FROM player_roles WHERE player_id = ? AND role = ?", {playerId, role}).empty();
}

}  // namespace Server
