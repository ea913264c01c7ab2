// The adverts' rewards the server pays. No proof of viewing reaches it, so it bounds them by what it knows: the
// coins of a forced interstitial ("ClaimForceReward") come only while the forced-ads setting is on, to a player
// past its threshold of battles, and at most once every two finished matches (the interstitial shows after
// every second match of the day at the most).
#pragma once

#include <cstdint>

#include "protocol/remote_config_records.h"
#include "server/backend/core/router.h"
#include "server/backend/store/store.h"

namespace Server {

inline constexpr int32_t kMatchesBetweenForcedAds = 2;

// The forced-ads setting the clients are sent: the operator's remote value, else the game's default.
Protocol::ForceAdsSetting ReadForceAdsSetting(Transaction& tx);

void RegisterForcedAdHandlers(Router& router);

}  // namespace Server
