// The home screen's requests: "ChangeStatusPlaying", the free daily keys ("ClaimDailyBattleKey",
// "ClaimDailyPigKey"), a mode's video bonus ("AddWatchAdMaxBattleKeys"), the streamer gift
// ("ViewerClaimStreamerGift"), the mailbox ("GetMailBox", "SaveMailAction", the pushed "Mail") and the
// leaderboard page ("LeaderboardData").
#pragma once

#include "protocol/home_records.h"
#include "server/backend/core/router.h"
#include "server/backend/home/home_rules.h"

namespace Server {

void RegisterHomeHandlers(Router& router, const HomeLimits& limits = {});

// Stores a mail for the player and pushes it, as stored (its time stamp may have moved on past another mail's),
// to the player's sessions once the call commits; false (nothing pushed) when the player holds that mail already.
bool SendMail(Call& call, Transaction& tx, const std::string& playerId, const Protocol::LogActionItem& entry);

}  // namespace Server
