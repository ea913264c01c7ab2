// How a match ended, read from its final frame the way the result screen reads it: team star by the team
// scores, survival by the place of the player's team (the upper half of the teams wins), king by the crown and
// then the crowns carried (the upper half of the heroes wins).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/realtime/verify/verified_match.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {
class Frame;
}

namespace Server {

// Each player slot's kills in quick succession, counted frame by frame the way the kill notices count them: a
// kill within six seconds of the one before goes on with the run, any later one starts a new run.
class KillRuns {
public:
    static constexpr int32_t kWindowSeconds = 6;

    // After each simulated frame.
    void Count(Lockstep::Frame& frame, int32_t tickRate);
    // The slot's hero has made `kills` in all by `tick`.
    void Saw(int32_t slot, int32_t kills, int32_t tick, int32_t tickRate);
    int32_t Longest(int32_t slot) const;

private:
    struct Run {
        int32_t kills = 0;
        int32_t lastKillTick = 0;
        int32_t current = 0;
        int32_t longest = 0;
    };
    std::map<int32_t, Run> bySlot_;
};

// `slotPlayers` names the account of each runner slot (empty for a slot nobody drove); heroes of no slot (the
// bots) are ranked but not listed.
VerifiedMatch OutcomeOf(Lockstep::Frame& frame, Lockstep::InGameMode mode, const std::vector<std::string>& slotPlayers);

}  // namespace Server
