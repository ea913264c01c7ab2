/*
 * Checks how a party for an online match is read from text arguments and then joined.
 * StandIn::Read validates the server, the ticket, the party size and the mode, fills a
 * StandInParty and answers with an empty string, or else with the text of the problem.
 * JoinOnlineParty then takes that party into a RankedBattlePartyController, so a party has to be
 * read or completed before it is joined.
 */
#include "client/social/party/stand_in_party.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

constexpr const char* kTicket = "fr1.YXlsYQoKOTk.c2ln";  // user "ayla", any room; the server checks the rest

TEST(StandInParty, ReadsTheServerTheTicketsUserAndAPartyOfAtMostATeam) {
    StandInParty party;
    // The first 3 is the size of the party and the last one the size of a team, which is the upper
    // limit for the first.
    EXPECT_EQ(StandIn::Read("127.0.0.1:5055", kTicket, "p", 3, Lockstep::InGameMode::TEAM_COLLECT_STAR, 3, party), "");
    EXPECT_EQ(party.server.Host, "127.0.0.1");
    EXPECT_EQ(party.server.Port, 5055);
    EXPECT_EQ(party.userId, "ayla");

    struct Case {
        const char* server;
        const char* ticket;
        int32_t size;
        Lockstep::InGameMode mode;
        const char* problem;
    };
    // Each row breaks a single rule and keeps the other arguments valid, so the expected message
    // can only come from that rule. The ports cover both ends of the range: 0 is too low and 70000
    // is above the 65535 a port can hold. Sizes 0 and 4 lie just outside 1 to 3.
    const Case cases[] = {
        {"127.0.0.1", kTicket, 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--server wants HOST:PORT"},
        {":5055", kTicket, 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--server wants HOST:PORT"},
        {"host:0", kTicket, 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--server wants HOST:PORT"},
        {"host:70000", kTicket, 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--server wants HOST:PORT"},
        {"host:5055x", kTicket, 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--server wants HOST:PORT"},
        {"host:5055", "ayla", 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--ticket is no ticket"},
        {"host:5055", "fr1.YSB5Cgo5.c2ln", 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--ticket is no ticket"},
        {"host:5055", "fr1.Y*lsYQoKOTk.c2ln", 1, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--ticket is no ticket"},
        {"host:5055", kTicket, 0, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--party-size is 1 to 3"},
        {"host:5055", kTicket, 4, Lockstep::InGameMode::TEAM_COLLECT_STAR, "--party-size is 1 to 3"},
        {"host:5055", kTicket, 1, Lockstep::InGameMode::KING, "a party plays team-star, duo or squad"},
        {"host:5055", kTicket, 1, Lockstep::InGameMode::SOLO_SURVIVAL, "a party plays team-star, duo or squad"},
    };
    for (const Case& c : cases) {
        // A new party for each row, so nothing read for one row is left for the next.
        StandInParty wrong;
        const std::string problem = StandIn::Read(c.server, c.ticket, "p", c.size, c.mode, 3, wrong);
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix and the message may go on with details.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.server << " " << c.ticket << " " << c.size << ": " << problem;
    }
}

TEST(StandInParty, TheTeamWaitsForEveryMemberOfTheParty) {
    StandInParty party;
    ASSERT_EQ(StandIn::Read("h:1", kTicket, "night-owls", 3, Lockstep::InGameMode::TEAM_COLLECT_STAR, 3, party), "");
    RankedBattlePartyController controller;
    // The player brings no name and the party lists no members. The count of 3 below therefore
    // comes from the party's size, and the user id of the ticket serves as both id and display
    // name.
    ASSERT_TRUE(JoinOnlineParty(controller, PartyMember{}, party));
    EXPECT_EQ(controller.PartyId(), "night-owls");
    EXPECT_EQ(controller.GetPlayersCount(), 3);
    EXPECT_EQ(controller.LocalMember()->id, "ayla");
    EXPECT_EQ(controller.LocalMember()->displayName, "ayla");
    // The controller already holds a party, so a second join is refused, even with the same one.
    EXPECT_FALSE(JoinOnlineParty(controller, PartyMember{}, party)) << "one party at a time";

    // A party the backend made: its own id, its members by their records, the player by its own name.
    party.partyId = "A";
    PartyMember mate;
    mate.id = "brann";
    // The list names only the other members: brann and the player together make the size of 2.
    party.members = {mate};
    party.size = 2;
    // A second controller is needed because the first one is still in its party.
    RankedBattlePartyController backed;
    PartyMember me;
    me.displayName = "Ayla";
    ASSERT_TRUE(JoinOnlineParty(backed, me, party));
    EXPECT_EQ(backed.PartyId(), "A");
    EXPECT_TRUE(backed.CheckIsInMyParty("brann"));
    EXPECT_EQ(backed.GetPlayersCount(), 2);
    EXPECT_EQ(backed.LocalMember()->displayName, "Ayla");
}

}  // namespace
}  // namespace Game
