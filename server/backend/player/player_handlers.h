// The player-data requests: the loaded-scene data, the social data, another player's profile, and the
// player's own changes (name, rename card, skin, gem exchange, profile items, season reward). Each decodes,
// asks a rule of player_rules.h and writes what it answers in the request's one transaction; every spend and
// grant is the server's, priced by its tables.
#pragma once

#include <cstdint>

#include "server/backend/core/router.h"

namespace Server {

// When the shop's offers told at `nowSeconds` (UTC) end: the week's at the next Monday, 00:00 UTC, the month's at
// the next month's first day; and the month, 0 for January.
struct OfferWindow {
    int64_t weekEnd = 0, monthEnd = 0;
    int32_t month = 0;
};
OfferWindow OfferWindowAt(int64_t nowSeconds);

void RegisterPlayerHandlers(Router& router);

}  // namespace Server
