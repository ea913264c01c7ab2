// The party store, presence, the matchmaking queue and the held battle ends on each store: the same rules, the
// same rows.
#include <algorithm>

#include "server/backend/battle/battle_store.h"
#include "server/backend/matchmaking/matchmaking_queue.h"
#include "server/backend/party/party_rules.h"
#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

Protocol::CreatePartyAttributes Ranked() {
    Protocol::CreatePartyAttributes a;
    a.gameMode = "RANKED";
    a.region = 1;
    return a;
}

Protocol::JoinPartyAttributes Into(const std::string& party) {
    Protocol::JoinPartyAttributes a;
    a.teamId = party;
    return a;
}

// Flattens the pushes to "player:code " in list order, trailing space included, so one string
// comparison checks the recipients, the codes and their order.
std::string Pushed(const std::vector<PlayerPush>& pushes) {
    std::string out;
    for (const auto& p : pushes) out += p.PlayerId + ":" + p.Code + " ";
    return out;
}

// The table name is joined into the SQL because a placeholder can bind a value but not an
// identifier; pass only fixed names from the tests.
int64_t Count(Transaction& tx, const std::string& table) { return tx.Query("SELECT COUNT(*) FROM " + table)[0].Int(0); }

}  // namespace

TEST_P(StoreContract, PartiesKeepOneAPlayerAndPassTheHostOn) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        ASSERT_TRUE(CreateParty(tx, "ann", Ranked(), "P1", 10).IsOk());
        ASSERT_TRUE(JoinParty(tx, "bo", Into("P1"), 10).IsOk());
        ASSERT_TRUE(CreateParty(tx, "cy", Ranked(), "P2", 10).IsOk());
        // Joining another party leaves the first: P2 loses its only member and is gone.
        auto moved = JoinParty(tx, "cy", Into("P1"), 11);
        ASSERT_TRUE(moved.IsOk());
        // Those already in P1 hear of the newcomer, in the order they joined; cy gets no push
        // about the move.
        EXPECT_EQ(Pushed(moved.Pushes), "ann:JoinParty bo:JoinParty ");
        EXPECT_FALSE(FindParty(tx, "P2"));
        EXPECT_EQ(PartyMembers(tx, "P1").size(), 3u);
        // P1 holds ann, bo and cy by now, so dee would be a fourth member; the refusal comes back
        // in Message, as text.
        EXPECT_EQ(JoinParty(tx, "dee", Into("P1"), 12).Message, "-2");

        // An empty party id still finds the party ann is in; the later calls name P1 outright.
        auto left = LeaveParty(tx, "ann", "", 13);
        EXPECT_EQ(Pushed(left.Pushes), "bo:LeaveParty cy:LeaveParty ");
        // The host passes to bo, who joined at 10, before cy at 11. The push and the stored row
        // must agree on it.
        EXPECT_EQ(left.Pushes[0].Data.Find("owner")->AsString(), "bo");
        EXPECT_EQ(FindParty(tx, "P1")->HostId, "bo");
        LeaveParty(tx, "bo", "P1", 14);
        LeaveParty(tx, "cy", "P1", 14);
        EXPECT_FALSE(FindParty(tx, "P1"));
        EXPECT_EQ(Count(tx, "party_members"), 0);
    });
}

TEST_P(StoreContract, TheQueueFormsEachMatchOnceAndNamesItsRoster) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        for (int i = 0; i < 7; ++i) {
            // Each player queues alone in a party of their own, so the match has to be put
            // together from seven tickets, queued at times 0 to 6.
            const std::string p = "s" + std::to_string(i);
            Protocol::CreatePartyAttributes king = Ranked();
            king.gameMode = "KING";
            ASSERT_TRUE(CreateParty(tx, p, king, "K" + std::to_string(i), 0).IsOk());
            Protocol::DataMatchMaking wanted;
            wanted.typeMatch = 5;
            wanted.regions = {2, 1};
            ASSERT_TRUE(QueueParty(tx, p, wanted, i).IsOk());
        }
    });
    // The counter shows how many ids were taken: the room below ends in m0, so the first pass,
    // which formed nothing, used none.
    int next = 0;
    auto ids = [&] { return "m" + std::to_string(next++); };
    store->Run([&](Transaction& tx) {
        std::vector<PlayerPush> pushes;
        EXPECT_TRUE(RunMatching(tx, 5000, ids, pushes).empty()) << "seven of eight, before the wait";
        // Waiting, each hears of the seven found together.
        ASSERT_EQ(pushes.size(), 7u);
        for (const PlayerPush& push : pushes) {
            EXPECT_EQ(push.Code, "MatchUpdated");
            EXPECT_EQ(push.Data.Find("participants")->AsArray().size(), 7u);
        }
        // Emptied so that the count below is of the second pass alone.
        pushes.clear();
        // At 10006 even the last ticket, queued at 6, has waited 10000, and the match starts one
        // player short of eight.
        auto formed = RunMatching(tx, 10006, ids, pushes);
        ASSERT_EQ(formed.size(), 1u);
        EXPECT_EQ(formed[0].Players.size(), 7u);
        EXPECT_EQ(formed[0].Room, "CrossLobbyKINGm0");
        EXPECT_EQ(pushes.size(), 7u);
        // Each ticket lists region 2 before 1, while the parties were created with region 1, so
        // the match's region follows the tickets.
        EXPECT_EQ(pushes[0].Data.Find("matchData")->Find("curRegion")->AsArray().at(0).AsInt(), 2);
        EXPECT_TRUE(RunMatching(tx, 20000, ids, pushes).empty());
        EXPECT_EQ(Count(tx, "matchmaking_tickets"), 0);
        EXPECT_EQ(Count(tx, "match_players"), 7);
        // An empty result lets the player in; otherwise it holds the reason. The roster rows
        // outlive the tickets and decide this.
        EXPECT_FALSE(MatchRoomRefusal(tx, "CrossLobbyKINGm0", "s3"));
        EXPECT_TRUE(MatchRoomRefusal(tx, "CrossLobbyKINGm0", "intruder"));
        EXPECT_TRUE(MatchRoomRefusal(tx, "SomeCustomRoom", "intruder")) << "no other room is open through the gate";
        VerifiedMatch ended;
        ended.room = "CrossLobbyKINGm0";
        StoreVerifiedMatch(tx, ended, 30);
        auto refused = MatchRoomRefusal(tx, "CrossLobbyKINGm0", "s3");
        ASSERT_TRUE(refused) << "a player coming back rejoins only a running match";
        EXPECT_EQ(*refused, "the match in room CrossLobbyKINGm0 has ended");
    });
}

// A node that starts again clears the presence it kept and no other node's: a player that moved on to another
// node stays online there.
TEST_P(StoreContract, ARestartedNodeClearsItsOwnPresenceAlone) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        SetOnline(tx, "ann", 1, "node-a");
        SetOnline(tx, "bo", 1, "node-a");
        SetOnline(tx, "cy", 2, "node-b");
        SetOnline(tx, "bo", 2, "node-b");  // logged in again on the other node
        SetOnline(tx, "cy", 1, "node-a");  // an older session's word comes late and changes nothing
        // The call returns the players it took offline. The row of bo moved to node-b with session
        // 2, so ann alone is left here.
        EXPECT_EQ(ClearNodePresence(tx, "node-a"), std::vector<std::string>{"ann"});
        EXPECT_FALSE(IsOnline(tx, "ann"));
        EXPECT_TRUE(IsOnline(tx, "bo"));
        EXPECT_TRUE(IsOnline(tx, "cy"));
        EXPECT_TRUE(ClearNodePresence(tx, "node-a").empty());
        // Finding cy here shows that the late session 1 did not pull the row back to node-a. The
        // list is compared unsorted, so its order counts too.
        EXPECT_EQ(ClearNodePresence(tx, "node-b"), (std::vector<std::string>{"bo", "cy"}));
        EXPECT_EQ(Count(tx, "player_presence"), 0);
    });
}

// A battle end held for its match's outcome is settleable once the outcome or the match's failure is stored, or
// once it expired, and is taken by one caller only.
TEST_P(StoreContract, AHeldBattleEndIsSettledOnceItsMatchHasAnOutcome) {
    auto store = Open();
    store->Run([](Transaction& tx) {
        for (const char* id : {"ann", "bo", "cy"})
            tx.Execute("INSERT INTO players (player_id, created_at) VALUES (?, ?)", {std::string(id), int64_t{0}});
        auto held = [&](const std::string& player, const std::string& room, int64_t at) {
            return HoldBattleEnd(tx,
                                 {.playerId = player, .room = room, .grantKey = "g", .report = "{}", .receivedAt = at});
        };
        EXPECT_TRUE(held("ann", "R1", 100));
        EXPECT_FALSE(held("ann", "R1", 101)) << "one a player and room";
        EXPECT_TRUE(held("bo", "R1", 100));
        EXPECT_TRUE(held("cy", "R2", 100));
        EXPECT_TRUE(held("cy", "R3", 50));
        // The cutoff 50 is inclusive: the end received at 50 counts as expired, those at 100 do
        // not. The last argument caps the rows returned. Sorting keeps the comparisons free of the
        // store's order.
        auto settleable = [&] {
            std::vector<std::string> out;
            for (const HeldBattleEnd& h : SettleableBattleEnds(tx, 50, 10)) out.push_back(h.playerId + "/" + h.room);
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(settleable(), std::vector<std::string>{"cy/R3"}) << "only the expired one";
        VerifiedMatch match;
        match.room = "R1";
        // One stored outcome frees every end held for the room, here those of both ann and bo.
        StoreVerifiedMatch(tx, match, 120);
        StoreUnverifiableMatch(tx, "R2", "the verifier fell behind", 120);
        // The first reason stored for a room stays; a later one does not replace it.
        StoreUnverifiableMatch(tx, "R2", "a second reason", 121);
        EXPECT_EQ(UnverifiableReason(tx, "R2"), "the verifier fell behind");
        EXPECT_EQ(settleable(), (std::vector<std::string>{"ann/R1", "bo/R1", "cy/R2", "cy/R3"}));
        EXPECT_EQ(SettleableBattleEnds(tx, 50, 2).size(), 2u);
        // The refused second hold at 101 left the first row as it was.
        EXPECT_EQ(FindHeldBattleEnd(tx, "ann", "R1")->receivedAt, 100);
        // True goes to the call that removed the row, so a caller can settle on that answer
        // without paying twice.
        EXPECT_TRUE(ReleaseBattleEnd(tx, "ann", "R1"));
        EXPECT_FALSE(ReleaseBattleEnd(tx, "ann", "R1")) << "taken once";
        EXPECT_FALSE(FindHeldBattleEnd(tx, "ann", "R1"));
    });
}

}  // namespace Server
