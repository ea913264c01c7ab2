/*
 * Shares a room's parties out among teams by three routes: a two-team split improved by trial
 * swaps, a team read out of each party's key, or numbered teams filled in turn. Each route puts
 * parties into a TeamInfo with AddListPlayer and then runs CalculateTeam, which rebuilds the sums
 * and distinct lists that scoring, player lookup and the room check read. Parties are taken
 * largest first, with ties in key order, so the same input gives the same split.
 */
#include "client/social/matchmaking/team_arrange_utils.h"

#include <algorithm>
#include <cmath>

#include "platform/base/enum_names.h"

namespace Game {
namespace {

using Lockstep::TeamId;

// Each distinct role, hero or skill counts this much towards a team's variety.
constexpr float kPercentPerKind = 33.0f;

// Keeps the list free of duplicates, so its size is the number of distinct kinds met so far.
template <class T>
bool AddNew(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) return false;
    list.push_back(value);
    return true;
}

// The parties, largest first: parties are placed before the lone players that can even the teams out.
std::vector<const std::vector<PlayerTeamInfo>*> PartyOrder(const PartyPlayers& parties) {
    std::vector<const std::vector<PlayerTeamInfo>*> order;
    for (const auto& [key, players] : parties)
        if (!players.empty()) order.push_back(&players);
    // Parties of one size keep the map's key order. The pointers lead into the caller's map, which
    // must outlive them.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->size() > b->size(); });
    return order;
}

std::vector<std::pair<const std::string*, const std::vector<PlayerTeamInfo>*>> KeyedPartyOrder(
    const PartyPlayers& parties) {
    std::vector<std::pair<const std::string*, const std::vector<PlayerTeamInfo>*>> order;
    for (const auto& [key, players] : parties)
        if (!players.empty()) order.emplace_back(&key, &players);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->size() > b.second->size(); });
    return order;
}

// The pointer leads into the vector, so adding a team may invalidate it; callers look the team up
// again for each party.
TeamInfo* Find(std::vector<std::pair<TeamId, TeamInfo>>& teams, TeamId id) {
    for (auto& [team, info] : teams)
        if (team == id) return &info;
    return nullptr;
}

}  // namespace

// Updates the member lists and playersCount only. listPlayerId and the totals stay as they were
// until CalculateTeam runs.
void TeamInfo::AddListPlayer(const std::vector<PlayerTeamInfo>& list) {
    std::vector<PlayerTeamInfo>& into = list.size() == 1 ? listPlayerAlones : listPremadeTeams;
    into.insert(into.end(), list.begin(), list.end());
    playersCount += static_cast<int32_t>(list.size());
}

void TeamInfo::CalculateTeam() {
    totalTrohie = 0;
    percentHeroRole = percentSkillRole = totalPing = totalRange = 0;
    listHeroRoles.clear(), listSkillRoles.clear(), listHeroTypes.clear(), listPlayerId.clear();
    CaclateTeamByList(listPremadeTeams);
    CaclateTeamByList(listPlayerAlones);
}

// The percentages follow the number of distinct kinds, not of players: hero roles 1, 1 and 2 are
// two kinds and give 66. Both skills of a player go into one list, so skills 1, 2 and 2, 3 are
// three kinds and give 99.
void TeamInfo::CaclateTeamByList(const std::vector<PlayerTeamInfo>& list) {
    for (const PlayerTeamInfo& p : list) {
        listPlayerId.push_back(p.playerId);
        totalPing += static_cast<float>(p.ping);
        totalRange += p.heroRange;
        totalTrohie += p.trophie;
        AddNew(listHeroRoles, p.heroRole);
        percentHeroRole = kPercentPerKind * static_cast<float>(listHeroRoles.size());
        AddNew(listSkillRoles, p.skill1);
        AddNew(listSkillRoles, p.skill2);
        percentSkillRole = kPercentPerKind * static_cast<float>(listSkillRoles.size());
        AddNew(listHeroTypes, p.heroType);
        percentHeroType = kPercentPerKind * static_cast<float>(listHeroTypes.size());
    }
}

// The old player is found by comparing every field of the record, not just the id. playersCount
// stays right because one leaves as one comes.
void TeamInfo::SwapPlayer(const PlayerTeamInfo& old, const PlayerTeamInfo& replacement) {
    if (auto it = std::find(listPlayerAlones.begin(), listPlayerAlones.end(), old); it != listPlayerAlones.end())
        listPlayerAlones.erase(it);
    listPlayerAlones.push_back(replacement);
    CalculateTeam();
}

std::vector<EHeroFilter> TeamInfo::ListHeroRoleRequire() const {
    std::vector<EHeroFilter> missing;
    for (EHeroFilter role : {EHeroFilter::MASKSMAN, EHeroFilter::ASSASSIN, EHeroFilter::TANK})
        if (std::find(listHeroRoles.begin(), listHeroRoles.end(), static_cast<int32_t>(role)) == listHeroRoles.end())
            missing.push_back(role);
    return missing;
}

std::vector<ESkillFilter> TeamInfo::ListSkillRoleRequire() const {
    std::vector<ESkillFilter> missing;
    for (ESkillFilter role : {ESkillFilter::DAMAGE, ESkillFilter::SUPPORT, ESkillFilter::EFFECT})
        if (std::find(listSkillRoles.begin(), listSkillRoles.end(), static_cast<int32_t>(role)) == listSkillRoles.end())
            missing.push_back(role);
    return missing;
}

// Searches teamInfoDict, not teamA and teamB, and relies on the ids that CalculateTeam collected.
TeamId MatchingTeamResult::CheckTeamIdForPlayer(const std::string& playerId) const {
    for (const auto& [team, info] : teamInfoDict)
        if (std::find(info.listPlayerId.begin(), info.listPlayerId.end(), playerId) != info.listPlayerId.end())
            return team;
    return TeamId::NONE;
}

const TeamInfo* MatchingTeamResult::Team(TeamId team) const {
    for (const auto& [id, info] : teamInfoDict)
        if (id == team) return &info;
    return nullptr;
}

// Only the labels change; the teams keep their contents and their places in the list. The else
// matters: without it an entry renamed from a to b would be renamed straight back.
void MatchingTeamResult::SwapTeamIds(TeamId a, TeamId b) {
    for (auto& [team, info] : teamInfoDict) {
        if (team == a) {
            team = b;
        } else if (team == b) {
            team = a;
        }
    }
}

// Off local data a party goes to the side with fewer players, and to A on a tie: sizes 3, 2, 1 put
// 3 on A, then 2 and 1 on B. On local data with teams of 3, sizes 3 and 1 put the first on A, and
// the second on B because 3 + 1 is over the limit.
void MatchingTeamResult::ParseMatchDataFromParty(const PartyPlayers& parties, bool playingDataLocal,
                                                 int32_t maxPlayerInTeam) {
    teamA = TeamInfo{};
    teamB = TeamInfo{};
    int32_t countA = 0, countB = 0;
    for (const std::vector<PlayerTeamInfo>* party : PartyOrder(parties)) {
        const auto size = static_cast<int32_t>(party->size());
        // On local data one room holds one team's players: they all play together while the team has room.
        const bool toA = playingDataLocal ? countA + size <= maxPlayerInTeam : countA <= countB;
        (toA ? teamA : teamB).AddListPlayer(*party);
        (toA ? countA : countB) += size;
    }
    teamA.CalculateTeam();
    teamB.CalculateTeam();
    CalculatorMatchingScore();
}

// Charges each side for what it lacks to 100, and both for being unequal. For 66 and 99 that is 34
// + 1 + 0.6 * 33 = 54.8, while 99 and 99 cost only 2.
float MatchingTeamResult::CalculateDiffScore(float a, float b) {
    return (100 - a) + (100 - b) + 0.6f * std::fabs((100 - a) - (100 - b));
}

void MatchingTeamResult::CalculatorMatchingScore() {
    auto averages = [](const TeamInfo& t) {
        const auto n = static_cast<float>(t.listPlayerId.size());
        // An empty team averages zero, which avoids a division by zero.
        return n == 0 ? std::pair{0.0f, 0.0f} : std::pair{static_cast<float>(t.totalTrohie) / n, t.totalRange / n};
    };
    const auto [trophyA, rangeA] = averages(teamA);
    const auto [trophyB, rangeB] = averages(teamB);
    matchingScore = 9 * std::fabs(rangeA - rangeB) + 6 * std::fabs(trophyA - trophyB) +
                    1.2f * CalculateDiffScore(teamA.percentHeroRole, teamB.percentHeroRole) +
                    0.9f * CalculateDiffScore(teamA.percentHeroType, teamB.percentHeroType) +
                    0.5f * CalculateDiffScore(teamA.percentSkillRole, teamB.percentSkillRole);
}

void MatchingTeamResult::ParseCustomTeamFromParty(const PartyPlayers& parties, int32_t teamsCount) {
    teamInfoDict.clear();
    // The numbered teams are made first, so a team that no party names is still in the result,
    // empty.
    for (int32_t k = 1; k <= teamsCount; ++k) teamInfoDict.emplace_back(static_cast<TeamId>(k), TeamInfo{});
    for (const auto& [key, party] : KeyedPartyOrder(parties)) {
        const size_t sep = key->find('_');
        if (sep == std::string::npos) continue;
        // Takes the text between the first and second underscore: "PP12_BLUE_3" gives "BLUE".
        // Without a second underscore the length comes out huge and substr stops at the key's end.
        const std::string piece = key->substr(sep + 1, key->find('_', sep + 1) - sep - 1);
        const std::optional<TeamId> team = Base::EnumFromString<TeamId>(piece);
        if (!team || *team == TeamId::NONE) continue;
        TeamInfo* info = Find(teamInfoDict, *team);
        // A key may name a team beyond teamsCount; it is added then.
        if (!info) info = &teamInfoDict.emplace_back(*team, TeamInfo{}).second;
        info->AddListPlayer(*party);
        info->CalculateTeam();
    }
}

// A new team is made only when those before it are full. With teams of 2, sizes 2, 1, 1 give the
// party team 1 and both lone players team 2.
void MatchingTeamResult::ParseMultiTeamsDataFromParty(const PartyPlayers& parties, int32_t teamsCount,
                                                      int32_t maxPlayerInTeam) {
    teamInfoDict.clear();
    for (const std::vector<PlayerTeamInfo>* party : PartyOrder(parties)) {
        for (int32_t k = 1; k <= teamsCount; ++k) {
            TeamInfo* info = Find(teamInfoDict, static_cast<TeamId>(k));
            if (!info) {
                TeamInfo made;
                made.AddListPlayer(*party);
                made.CalculateTeam();
                teamInfoDict.emplace_back(static_cast<TeamId>(k), std::move(made));
                break;
            }
            // A party goes in whole, even where it makes the team larger than a team.
            if (static_cast<int32_t>(info->listPlayerId.size()) < maxPlayerInTeam) {
                info->AddListPlayer(*party);
                // The room check above counts listPlayerId, so the team is recalculated before the
                // next party is placed.
                info->CalculateTeam();
                break;
            }
        }
    }
}

namespace TeamArrangeUtils {

MatchingTeamResult MatchingTeam(const PartyPlayers& parties, bool playingDataLocal, int32_t maxPlayerInTeam) {
    MatchingTeamResult first;
    first.ParseMatchDataFromParty(parties, playingDataLocal, maxPlayerInTeam);
    MatchingTeamResult best = first;
    // Every trial starts from the first split, so at most one pair of lone players changes sides, and parties
    // never move. Only a strictly better score replaces the best.
    if (!playingDataLocal && !first.teamA.listPlayerAlones.empty() && !first.teamB.listPlayerAlones.empty()) {
        for (const PlayerTeamInfo& a : first.teamA.listPlayerAlones)
            for (const PlayerTeamInfo& b : first.teamB.listPlayerAlones) {
                // a and b refer to the lists of first, which no trial changes, so they stay valid
                // while the trial's own lists are edited.
                MatchingTeamResult trial = first;
                trial.teamA.SwapPlayer(a, b);
                trial.teamB.SwapPlayer(b, a);
                trial.CalculatorMatchingScore();
                if (trial.matchingScore < best.matchingScore) best = trial;
            }
    }
    // Filled only now, from the winning split, since lookups by team or player read this list.
    // These are copies: later changes to teamA or teamB do not reach them.
    best.teamInfoDict = {{TeamId::BLUE, best.teamA}, {TeamId::RED, best.teamB}};
    return best;
}

MatchingTeamResult MatchingTeamCustom(const PartyPlayers& parties, int32_t teamsCount) {
    MatchingTeamResult result;
    result.ParseCustomTeamFromParty(parties, teamsCount);
    return result;
}

MatchingTeamResult MatchingMultiTeams(const PartyPlayers& parties, int32_t teamsCount, int32_t maxPlayerInTeam) {
    MatchingTeamResult result;
    result.ParseMultiTeamsDataFromParty(parties, teamsCount, maxPlayerInTeam);
    return result;
}

}  // namespace TeamArrangeUtils

}  // namespace Game
