// The player-data requests: the loaded-scene data, the social data, another player's profile, and the
// player's own changes (name, rename card, skin, gem exchange, profile items, season reward). Each decodes,
// asks a rule of player_rules.h and writes what it answers in the request's one transaction; every spend and
// grant is the server's, priced by its tables.
#pragma once

#include "server/backend/core/router.h"

namespace Server {

void RegisterPlayerHandlers(Router& router);

}  // namespace Server
