// How the master of a match's room shares the parties out among the teams: two balanced teams for the team
// modes (parties stay together, one pair of lone players may swap to even the teams out), the team a custom
// battle's party key names, or many small teams filled in turn for survival and king. The result says each
// player's team and, for the bot filling, which hero and skill roles a team still lacks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/social/matchmaking/bot_profiles.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// One player as the team arrangement weighs it.
struct PlayerTeamInfo {
    std::string playerId;
    int32_t trophie = 100;
    float heroRange = 1.0f;
    int32_t heroType = 0;
    int32_t heroRole = 1;  // EHeroFilter
    int32_t skill1 = 1;    // ESkillFilter of each skill
    int32_t skill2 = 1;
    int32_t ping = 100;
    friend bool operator==(const PlayerTeamInfo&, const PlayerTeamInfo&) = default;
};

// The parties of a room: party key ("PP<party id>_<count>") to the records of its players there.
using PartyPlayers = std::map<std::string, std::vector<PlayerTeamInfo>>;

class TeamInfo {
public:
    // One player came alone; more came as a party.
    void AddListPlayer(const std::vector<PlayerTeamInfo>& list);
    void CalculateTeam();
    // Lone player `old` leaves, `replacement` comes in.
    void SwapPlayer(const PlayerTeamInfo& old, const PlayerTeamInfo& replacement);
    // The roles nobody of the team plays, in ascending order.
    std::vector<EHeroFilter> ListHeroRoleRequire() const;
    std::vector<ESkillFilter> ListSkillRoleRequire() const;

    int32_t playersCount = 0;
    int32_t totalTrohie = 0;
    float percentHeroRole = 0;
    float percentSkillRole = 0;
    float percentHeroType = 0;
    float totalPing = 0;
    float totalRange = 0;
    std::vector<int32_t> listHeroRoles, listSkillRoles, listHeroTypes;
    std::vector<std::string> listPlayerId;
    std::vector<PlayerTeamInfo> listPremadeTeams, listPlayerAlones;

private:
    void CaclateTeamByList(const std::vector<PlayerTeamInfo>& list);
};

struct MatchingTeamResult {
    // Lower is better.
    float matchingScore = 0;
    // Teams in the order they were made.
    std::vector<std::pair<Lockstep::TeamId, TeamInfo>> teamInfoDict;
    // The two teams of a two-team arrangement.
    TeamInfo teamA, teamB;

    // The first team that lists the player; NONE when none does.
    Lockstep::TeamId CheckTeamIdForPlayer(const std::string& playerId) const;
    const TeamInfo* Team(Lockstep::TeamId team) const;
    // Lets two teams trade their numbers (a development option: playing from the other side).
    void SwapTeamIds(Lockstep::TeamId a, Lockstep::TeamId b);

    void ParseMatchDataFromParty(const PartyPlayers& parties, bool playingDataLocal, int32_t maxPlayerInTeam);
    void CalculatorMatchingScore();
    static float CalculateDiffScore(float a, float b);
    void ParseCustomTeamFromParty(const PartyPlayers& parties, int32_t teamsCount);
    void ParseMultiTeamsDataFromParty(const PartyPlayers& parties, int32_t teamsCount, int32_t maxPlayerInTeam);
};

namespace TeamArrangeUtils {

// BLUE and RED. On local data the parties fill BLUE up to a team first, and no one swaps.
MatchingTeamResult MatchingTeam(const PartyPlayers& parties, bool playingDataLocal, int32_t maxPlayerInTeam);
// Each party on the team its key names; keys naming no team are left out.
MatchingTeamResult MatchingTeamCustom(const PartyPlayers& parties, int32_t teamsCount);
// Teams 1 .. teamsCount, each party in the first team with room for it.
MatchingTeamResult MatchingMultiTeams(const PartyPlayers& parties, int32_t teamsCount, int32_t maxPlayerInTeam);

}  // namespace TeamArrangeUtils

}  // namespace Game
