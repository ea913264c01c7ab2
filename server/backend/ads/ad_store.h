// A player's ad counters in the store (player_ad_counters): one row a player, made at the first video. Each
// function runs inside the caller's transaction.
#pragma once

#include <string>

#include "server/backend/ads/ad_rules.h"
#include "server/backend/store/store.h"

namespace Server {

AdCounters ReadAdCounters(Transaction& tx, const std::string& playerId);
void WriteAdCounters(Transaction& tx, const std::string& playerId, const AdCounters& counters);

}  // namespace Server
