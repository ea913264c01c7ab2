/*
 * Checks how players are spread over teams before a match. Parties go in as lists of players under
 * a key, and TeamArrangeUtils answers with a MatchingTeamResult that can be asked for a team or
 * for a player's team. With two sides, a first arrangement is scored and then improved by swapping
 * lone players, and the lower score is the better one. With many teams they are filled in turn,
 * and in custom rooms the end of the key names the team.
 */
#include "client/social/matchmaking/team_arrange_utils.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Lockstep::TeamId;

// Only the id and the range are set. The other fields keep their defaults, so two such players
// differ in nothing else that could move a score.
PlayerTeamInfo Player(const std::string& id, float range = 1.0f) {
    PlayerTeamInfo p;
    p.playerId = id;
    p.heroRange = range;
    return p;
}

// Parties of the given sizes, each under its own key; players are named by party letter and number.
PartyPlayers Parties(std::initializer_list<int> sizes) {
    PartyPlayers parties;
    char party = 'a';
    for (int size : sizes) {
        // The letter keeps parties of equal size apart: sizes {2, 2} give PPa_2 with a0 and a1,
        // and PPb_2 with b0 and b1.
        std::vector<PlayerTeamInfo>& members = parties[std::string("PP") + party + "_" + std::to_string(size)];
        for (int i = 0; i < size; ++i) members.push_back(Player(std::string(1, party) + std::to_string(i)));
        ++party;
    }
    return parties;
}

// A team without a record counts as 0, like an empty one, so the tables can compare plain numbers.
int TeamSize(const MatchingTeamResult& r, TeamId team) {
    const TeamInfo* info = r.Team(team);
    return info ? static_cast<int>(info->listPlayerId.size()) : 0;
}

TEST(TeamArrangement, PartiesStayTogetherAndTheTeamsFillEvenly) {
    struct Case {
        std::initializer_list<int> sizes;
        bool local;
        int blue, red;
    };
    // The local flag changes the filling: three lone players all go to blue instead of being
    // spread, and a party of three leaves the fourth player to red.
    for (const Case& c : {Case{{3, 1, 1, 1}, false, 3, 3}, Case{{2, 2, 1, 1}, false, 3, 3}, Case{{1, 1, 1}, true, 3, 0},
                          Case{{3, 1}, true, 3, 1}}) {
        const MatchingTeamResult r = TeamArrangeUtils::MatchingTeam(Parties(c.sizes), c.local, 3);
        EXPECT_EQ(TeamSize(r, TeamId::BLUE), c.blue) << c.sizes.size() << (c.local ? " local" : "");
        EXPECT_EQ(TeamSize(r, TeamId::RED), c.red) << c.sizes.size() << (c.local ? " local" : "");
    }
    // The party of three is one side; the lone players the other.
    const MatchingTeamResult r = TeamArrangeUtils::MatchingTeam(Parties({1, 3, 1, 1}), false, 3);
    // The letters follow the order of the sizes, so the party of three is b and the lone players
    // are a, c and d.
    const TeamId party = r.CheckTeamIdForPlayer("b0");
    EXPECT_EQ(r.CheckTeamIdForPlayer("b1"), party);
    EXPECT_EQ(r.CheckTeamIdForPlayer("b2"), party);
    EXPECT_NE(r.CheckTeamIdForPlayer("a0"), party);
    EXPECT_EQ(r.CheckTeamIdForPlayer("nobody"), TeamId::NONE);
}

TEST(TeamArrangement, OnlyAStrictlyBetterSwapOfLonePlayersIsTaken) {
    // A gets a and c (range 8), B gets b and d (range 2), all alike otherwise.
    PartyPlayers parties;
    // Four parties of one, because a larger party has to stay together and could not be split by a
    // swap.
    parties["PPa_1"] = {Player("a", 8)};
    parties["PPb_1"] = {Player("b", 2)};
    parties["PPc_1"] = {Player("c", 8)};
    parties["PPd_1"] = {Player("d", 2)};
    MatchingTeamResult first;
    first.ParseMatchDataFromParty(parties, false, 3);
    // This is the arrangement before any swap. The averages are 8 and 2, so the range costs 9 * 6
    // = 54, and the rest costs 2.6 * 134 = 348.4, together 402.4.
    EXPECT_NEAR(first.matchingScore, 9 * 6 + 2.6 * 134, 1e-3);
    const MatchingTeamResult best = TeamArrangeUtils::MatchingTeam(parties, false, 3);
    // Swapping a and b gives both sides an average range of (8 + 2) / 2 = 5. The 54 falls away and
    // 348.4 is left.
    EXPECT_NEAR(best.matchingScore, 348.4, 1e-3);
    // The first pair tried wins; the later ones only tie.
    EXPECT_EQ(best.CheckTeamIdForPlayer("b"), TeamId::BLUE);
    EXPECT_EQ(best.CheckTeamIdForPlayer("c"), TeamId::BLUE);
    EXPECT_EQ(best.CheckTeamIdForPlayer("a"), TeamId::RED);
    EXPECT_EQ(best.CheckTeamIdForPlayer("d"), TeamId::RED);
}

TEST(TeamArrangement, ScoresRewardVarietyAndEqualAverages) {
    MatchingTeamResult r;
    PlayerTeamInfo p = Player("x");
    // Skills that differ lower only the term weighted 0.5, from 134 to 68. The total is 160.8 +
    // 120.6 + 34 = 315.4, against 348.4 for sides whose players are all defaults. Both sides are
    // alike, so no difference of averages is added.
    p.skill2 = 2;
    r.teamA.AddListPlayer({p});
    p.playerId = "y";
    r.teamB.AddListPlayer({p});
    // Each side is calculated before the score is taken, as the score compares the results of the
    // two sides.
    r.teamA.CalculateTeam();
    r.teamB.CalculateTeam();
    r.CalculatorMatchingScore();
    EXPECT_NEAR(r.matchingScore, 1.2 * 134 + 0.9 * 134 + 0.5 * 68, 1e-3);
    // An empty side scores with averages of 0.
    MatchingTeamResult empty;
    empty.teamA.AddListPlayer({Player("z", 3)});
    empty.teamA.CalculateTeam();
    // The empty side is calculated too. Its average range is 0, so the range alone costs 9 * 3 =
    // 27, and the whole score is about 1112.68.
    empty.teamB.CalculateTeam();
    empty.CalculatorMatchingScore();
    EXPECT_NEAR(empty.matchingScore, 9 * 3 + 6 * 100 + 2.6 * (67 + 100 + 0.6 * 33), 1e-2);
}

TEST(TeamArrangement, ATeamNamesTheRolesItLacks) {
    TeamInfo team;
    PlayerTeamInfo p = Player("x");
    p.heroRole = static_cast<int32_t>(EHeroFilter::ASSASSIN);
    // Both skills have the same role, so one player still leaves two skill roles open. The hero
    // covers one role and leaves two as well.
    p.skill1 = static_cast<int32_t>(ESkillFilter::SUPPORT);
    p.skill2 = static_cast<int32_t>(ESkillFilter::SUPPORT);
    team.AddListPlayer({p});
    team.CalculateTeam();
    // The lists are compared in order, so the order in which the lacking roles are named is part
    // of the check.
    EXPECT_EQ(team.ListHeroRoleRequire(), (std::vector{EHeroFilter::MASKSMAN, EHeroFilter::TANK}));
    EXPECT_EQ(team.ListSkillRoleRequire(), (std::vector{ESkillFilter::DAMAGE, ESkillFilter::EFFECT}));
}

TEST(TeamArrangement, ManyTeamsFillInTurnAndCustomKeysNameTheirTeam) {
    const MatchingTeamResult solo = TeamArrangeUtils::MatchingMultiTeams(Parties({1, 1, 1, 1, 1}), 12, 1);
    ASSERT_EQ(solo.teamInfoDict.size(), 5u) << "teams 6 to 12 are never made";
    // Team ids count from 1, so k can be cast straight to a team: 1 is BLUE, 2 is RED and 3 is
    // YELLOW.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(TeamSize(solo, static_cast<TeamId>(k)), 1) << k;
    // Duos: the party of two fills team 1; the lone players share team 2, then 3.
    const MatchingTeamResult duo = TeamArrangeUtils::MatchingMultiTeams(Parties({1, 2, 1, 1}), 6, 2);
    // The party of two comes second in the list but is placed first. Put in after a lone player,
    // it would not fit into a team of 2.
    EXPECT_EQ(duo.CheckTeamIdForPlayer("b0"), TeamId::BLUE);
    EXPECT_EQ(duo.CheckTeamIdForPlayer("b1"), TeamId::BLUE);
    EXPECT_EQ(TeamSize(duo, TeamId::RED), 2);
    EXPECT_EQ(TeamSize(duo, TeamId::YELLOW), 1);

    PartyPlayers custom;
    // The part after the underscore is a number or a team's name, so 2 and RED lead to the same
    // team. A number of 0 or an unknown word leaves the player without one.
    custom["PPp_2"] = {Player("p")};
    custom["PPq_0"] = {Player("q")};
    custom["PPr_RED"] = {Player("r")};
    custom["PPs_x"] = {Player("s")};
    const MatchingTeamResult teams = TeamArrangeUtils::MatchingTeamCustom(custom, 2);
    EXPECT_EQ(teams.CheckTeamIdForPlayer("p"), TeamId::RED);
    EXPECT_EQ(teams.CheckTeamIdForPlayer("r"), TeamId::RED);
    EXPECT_EQ(teams.CheckTeamIdForPlayer("q"), TeamId::NONE) << "team 0 is no team";
    EXPECT_EQ(teams.CheckTeamIdForPlayer("s"), TeamId::NONE);
    EXPECT_EQ(TeamSize(teams, TeamId::BLUE), 0) << "the asked-for teams exist, empty or not";
}

}  // namespace
}  // namespace Game
