// What the server itself saw of a finished match, re-simulated from the relay's own record of its configuration
// and inputs: who drove which slot, and how each of them ended. The backend pays a battle end by this, never by
// the client's report of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Server {

struct VerifiedPlayer {
    int32_t slot = 0;
    std::string playerId;  // the account whose ticket drove the slot
    int32_t team = 0;
    // The final place in survival (teams count) and king mode, from 1; 0 in team star.
    int32_t place = 0;
    int32_t result = 0;  // -1 lose, 0 draw, 1 win
    int32_t hero = 0;
    int32_t kills = 0;
    int32_t deaths = 0;
    int32_t assists = 0;
    int32_t stars = 0;
    // The longest run of kills each within the quick-succession window of the one before (the triple and mega
    // kill titles).
    int32_t maxConsecutiveKill = 0;
    bool superStar = false;  // held the super star (the crown in king mode) at the end
    bool mvp = false;        // the best score of the side the result names, as the result screen awards it
};

struct VerifiedMatch {
    std::string room;
    int32_t inGameMode = 0;
    int32_t endTick = 0;
    int32_t tickRate = 60;
    int32_t scoreBlue = 0;
    int32_t scoreRed = 0;
    std::vector<VerifiedPlayer> players;  // the slots that people drove, in slot order
};

}  // namespace Server
