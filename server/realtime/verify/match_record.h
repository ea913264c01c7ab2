// What the backend decided of a match it placed: its mode, its players, their parties and the levels their heroes
// may play at. The master builds the match's configuration, and may lie in it; a configuration that disagrees with
// the backend's record in what the backend knows is refused, and the match is then verified for nobody.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/realtime/verify/verified_match.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {
class Frame;
}

namespace Server {

struct MatchRecord {
    int32_t inGameMode = 0;
    bool custom = false;                         // a custom battle: its members choose their sides
    std::map<std::string, std::string> partyOf;  // each player's party, by player id
    // The level of each hero a player owns, by player id and hero type (a hero not owned, lent by an event,
    // plays at level 1).
    std::map<std::string, std::map<int32_t, int32_t>> heroLevels = {};
    // The same of each skill a player owns, by skill type (a skill not owned plays at level 1).
    std::map<std::string, std::map<int32_t, int32_t>> skillLevels = {};
    // The battles each player had played when the match began, by player id.
    std::map<std::string, int64_t> battles = {};
};

// Why the match as configured is not the one the backend matched, by the mode it plays: nothing when it is.
std::optional<std::string> ModeRefusal(Lockstep::InGameMode played, const MatchRecord& record);

// Why the ended match's line-up is not the backend's: a player it did not match, a party split between teams
// (but a custom battle's members take their own sides), a team past its mode's size, more teams or heroes than
// the mode has, a player's hero or skill above the level the player owns it at (but a custom battle plays every
// hero and skill at its top), a bot's hero or skill above what the bots' rows give any bot, or, when every player
// is past its first battles with bots, a bot whose brain plays below the bronze level (custom battles aside: their
// members choose their bots). Nothing when it agrees.
std::optional<std::string> LineUpRefusal(Lockstep::Frame& frame, const VerifiedMatch& outcome,
                                         const MatchRecord& record);

}  // namespace Server
