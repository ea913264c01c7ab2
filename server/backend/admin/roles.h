// Roles of players. Only the server's own command grants one (`fracas-server admin grant USER`); nothing on
// the wire can. The router checks the role inside each admin request's transaction, so a grant made while the
// server runs holds from the next request on.
#pragma once

#include <cstdint>
#include <string>

#include "server/backend/store/store.h"

namespace Server {

inline constexpr const char* kAdminRole = "admin";

// Throws std::invalid_argument for a player that does not exist. Granting twice is no change.
void GrantRole(Transaction& tx, const std::string& playerId, const std::string& role, int64_t nowSeconds);
void RevokeRole(Transaction& tx, const std::string& playerId, const std::string& role);
bool HasRole(Transaction& tx, const std::string& playerId, const std::string& role);

}  // namespace Server
