// How the queue forms matches: a plain function of the waiting tickets and the time. A ticket is one party;
// parties are never split. The trophy window around the longest-waiting party widens with its waiting time,
// and once it has waited long enough it takes whoever fits and the free places go to bots. A set of parties
// is taken only when the game's own team arrangement (largest party first, each into the team the game
// would pick) places them without passing a team's size: three parties of two never meet in a three-a-side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Server {

struct ModePlaces {
    int32_t Places = 6;    // players and bots of a match
    int32_t TeamSize = 3;  // places of a team
    int32_t Teams() const { return Places / TeamSize; }
};

// The places of an in-game mode (its number), or Places 0 for a mode no queue serves.
ModePlaces PlacesOf(int32_t inGameMode);

struct QueueTicket {
    std::string PartyId;
    int32_t Size = 1;
    int32_t Trophie = 0;
    int64_t EnqueuedMs = 0;
};

struct MatchSettings {
    int32_t BaseWindow = 100;             // trophies either side at once
    int32_t WidenPerSecond = 40;          // trophies more for each second waited
    int64_t FillWithBotsAfterMs = 10000;  // then a match is made with whoever fits
};

// Whether the game's arrangement of parties of these sizes into the mode's teams keeps every team within its size.
bool ArrangementFits(const std::vector<int32_t>& sizes, ModePlaces places);

// The names a match's participants play under, in their order. The game writes names into its room keys with
// every '_' as '-', so "a_b" and "a-b" would show alike and the game could take one for the other: a name whose
// form so written an earlier participant's already has gets " 2" (" 3"...) until it differs.
std::vector<std::string> MatchNames(const std::vector<std::string>& names);

// The matches to make now: each a list of indexes into `tickets` (which are in the order they were queued).
// Every ticket is in at most one match. `waiting`, when given, gets for every ticket left waiting the tickets
// found with it so far (itself first): the group that would become its match, as the search's wait shows it.
std::vector<std::vector<std::size_t>> FormMatches(const std::vector<QueueTicket>& tickets, ModePlaces places,
                                                  int64_t nowMs, const MatchSettings& settings = {},
                                                  std::vector<std::vector<std::size_t>>* waiting = nullptr);

}  // namespace Server
