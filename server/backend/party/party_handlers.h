// The party and matchmaking requests, the matchmaking rounds, and what a player's leaving session ends.
#pragma once

#include "server/backend/core/router.h"

namespace Server {

void RegisterPartyHandlers(Router& router);

// A fresh unguessable id of hex digits (party and match ids).
std::string NewRandomId(std::size_t bytes);

}  // namespace Server
