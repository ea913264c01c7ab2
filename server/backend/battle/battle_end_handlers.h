// "BattleEndNew2" pays a player's battle end once, by the server's own verified outcome of the match, and
// "LBTrackBattleEndEvent" counts the titles of the battle just paid as far as that outcome bears them out.
#pragma once

#include "server/backend/core/router.h"

namespace Server {

void RegisterBattleEndHandlers(Router& router);

// The room a battle end's match id names: the id is the room's name, "-" and the second the room was made.
std::string RoomOfMatchId(const std::string& matchId);

}  // namespace Server
