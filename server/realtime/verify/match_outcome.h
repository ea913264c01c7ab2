// How a match ended, read from its final frame the way the result screen reads it: team star by the team
// scores, survival by the place of the player's team (the upper half of the teams wins), king by the crown and
// then the crowns carried (the upper half of the heroes wins).
#pragma once

#include <string>
#include <vector>

#include "server/realtime/verify/verified_match.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {
class Frame;
}

namespace Server {

// `slotPlayers` names the account of each runner slot (empty for a slot nobody drove); heroes of no slot (the
// bots) are ranked but not listed.
VerifiedMatch OutcomeOf(Lockstep::Frame& frame, Lockstep::InGameMode mode, const std::vector<std::string>& slotPlayers);

}  // namespace Server
