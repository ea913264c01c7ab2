// A player's boosted battles left of each kind (player_boosts): earned by a video's boost gift, used by the
// battle ends they double. One row a player, made at the first boost. Each function runs inside the caller's
// transaction.
#pragma once

#include <string>

#include "protocol/player_requests.h"
#include "server/backend/store/store.h"

namespace Server {

Protocol::BoostData ReadBoosts(Transaction& tx, const std::string& playerId);
void WriteBoosts(Transaction& tx, const std::string& playerId, const Protocol::BoostData& boosts);

}  // namespace Server
