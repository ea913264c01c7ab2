// Parties and the matchmaking queue through the router: real SQLite store, sessions that record what they get.
#include "server/backend/party/party_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "protocol/party_records.h"
#include "protocol/records.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/battle/battle_store.h"
#include "server/backend/events/event_records.h"
#include "server/backend/events/event_schedule.h"
#include "server/backend/matchmaking/matchmaking_queue.h"
#include "server/backend/matchmaking/realtime_nodes.h"
#include "server/backend/party/party_rules.h"
#include "tests/server/backend/backend_support.h"

namespace Server {
namespace {

using Message = std::variant<Protocol::Reply, Protocol::Push>;

class Parties : public ::testing::Test {
protected:
    struct Player {
        std::unique_ptr<BackendHarness::Client> client;
        std::string id;
        std::vector<Protocol::Push> pushes;
    };

    Player& Join(const std::string& device) {
        auto& p = players[device];
        p.client = backend.Connect();
        p.id = backend.LogIn(*p.client, device).Find("userId")->AsString();
        return p;
    }
    // Moves every client's pushes into its list.
    void Collect() {
        for (auto& [name, p] : players)
            for (auto& m : backend.Take(*p.client))
                if (auto* push = std::get_if<Protocol::Push>(&m)) p.pushes.push_back(*push);
    }
    Message Ask(Player& p, const std::string& key, const std::string& attributes, const std::string& kind = "") {
        backend.clock.Advance(50);
        const std::string frame = kind.empty()
                                      ? R"({"id": 5, "key": ")" + key + R"(", "attributes": )" + attributes + "}"
                                      : R"({"id": 5, "kind": ")" + kind + R"(", "attributes": )" + attributes + "}";
        backend.Send(*p.client, frame);
        std::optional<Message> reply;
        for (auto& m : backend.Take(*p.client)) {
            if (auto* push = std::get_if<Protocol::Push>(&m))
                p.pushes.push_back(*push);
            else
                reply = m;
        }
        Collect();
        EXPECT_TRUE(reply) << frame;
        return reply ? *reply : Message{};
    }
    // The error's message under `name` ("" when the reply succeeded).
    static std::string Code(const Message& reply, std::string_view name) {
        const auto* r = std::get_if<Protocol::Reply>(&reply);
        if (!r || !r->Error.IsObject()) return "";
        const auto* code = r->Error.Find(name);
        return code && code->IsString() ? code->AsString() : "(" + r->Error.ToText() + ")";
    }
    static std::vector<Protocol::Push> Take(Player& p, std::string_view code) {
        std::vector<Protocol::Push> out;
        std::erase_if(p.pushes, [&](const Protocol::Push& push) {
            if (push.Code != code) return false;
            out.push_back(push);
            return true;
        });
        return out;
    }
    std::string Create(Player& p, const std::string& mode = "RANKED") {
        auto reply = Ask(p, "CreateParty", R"({"isTestMode": 0, "gameMode": ")" + mode + R"(", "region": 1})");
        return ScriptData(reply).Find("teamId")->AsString();
    }
    void Ready(Player& p, const std::string& party) {
        EXPECT_EQ(ErrorName(Ask(p, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 1})")), "");
    }
    Message Queue(Player& host, int typeMatch) {
        return Ask(host, "MMTeam",
                   R"({"data": {"data": {"listUser": [], "regions": [1, 2], "trophie": 0, "typeMatch": )" +
                       std::to_string(typeMatch) + "}}}");
    }
    void Round() {
        backend.router->RunPeriodic();
        backend.Settle();
        Collect();
    }

    BackendHarness backend;
    std::map<std::string, Player> players;
};

TEST_F(Parties, AnInvitedPlayerJoinsAndTheHostMarkMovesWhenTheHostLeaves) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    const std::string party = Create(ann);
    EXPECT_TRUE(std::regex_match(party, std::regex("[0-9a-f]{24}"))) << party;

    ASSERT_EQ(ErrorName(Ask(
                  ann, "InviteParty",
                  R"({"teamId": ")" + party + R"(", "otherId": ")" + bo.id + R"(", "gameMode": 4, "inGameMode": 0})")),
              "");
    auto invites = Take(bo, "InviteParty");
    ASSERT_EQ(invites.size(), 1u);
    // The push carries the party's own mode, not what the inviter claimed.
    EXPECT_EQ(invites[0].Data.Find("from")->AsString(), ann.id);
    EXPECT_EQ(invites[0].Data.Find("teamId")->AsString(), party);
    EXPECT_EQ(invites[0].Data.Find("gameMode")->AsInt(), 0);
    EXPECT_EQ(invites[0].Data.Find("teamType")->AsString(), "RANKED");

    auto joined = Protocol::ReadRecord<Protocol::PartyRecord>(
        ScriptData(Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"(", "regions": {}})")));
    EXPECT_EQ(joined.owner, ann.id);
    ASSERT_EQ(joined.members.size(), 2u);
    EXPECT_EQ(joined.members[0].id, ann.id);
    EXPECT_EQ(joined.members[1].scriptData.Find("currentPartyId")->AsString(), party);
    auto joins = Take(ann, "JoinParty");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].Data.Find("playerId")->AsString(), bo.id);
    EXPECT_TRUE(Take(bo, "JoinParty").empty()) << "the joiner is not told of itself";

    // bo picks a hero, skin and skills it owns: the others hear it, and whoever joins later sees it with the
    // levels and streak of bo's store.
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("INSERT INTO player_heroes (player_id, hero_type, level, state) VALUES (?, 3, 7, 1)", {bo.id});
        tx.Execute("INSERT INTO player_skins (player_id, skin_id) VALUES (?, 301)", {bo.id});
        for (int64_t skill : {4, 5})
            tx.Execute("INSERT INTO player_skills (player_id, skill_type, level, state) VALUES (?, ?, ?, 1)",
                       {bo.id, skill, skill - 1});
        tx.Execute("INSERT INTO player_match_stats (player_id, cur_win_streak) VALUES (?, 4)", {bo.id});
    });
    EXPECT_EQ(ErrorName(Ask(bo, "ChangeInfoParty",
                            R"({"teamId": ")" + party + R"(", "hero": 3, "s1": 4, "s2": 5, "skin": 301})")),
              "");
    auto info = Take(ann, "ChangeInfoParty");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Data.Find("skin")->AsInt(), 301);
    Player& cy = Join("cy");
    auto later = Protocol::ReadRecord<Protocol::PartyRecord>(
        ScriptData(Ask(cy, "JoinParty", R"({"teamId": ")" + party + R"(", "regions": {}})")));
    ASSERT_EQ(later.members.size(), 3u);
    const Base::JsonValue& seen = later.members[1].scriptData;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int64_t>>{{"heroUsing", 3},
                                                                                           {"skinUsing", 301},
                                                                                           {"skillOne", 4},
                                                                                           {"skillTwo", 5},
                                                                                           {"heroUsingLevel", 7},
                                                                                           {"skill1Level", 3},
                                                                                           {"skill2Level", 4},
                                                                                           {"streakWin", 4}})
        EXPECT_EQ(seen.Find(key)->AsInt(), value) << key;
    Take(ann, "JoinParty");
    Take(bo, "JoinParty");

    // The host leaves naming no party (after a switch of lobby): its real party is left.
    EXPECT_EQ(ErrorName(Ask(ann, "LeaveParty", R"({"teamId": ""})")), "");
    auto left = Take(bo, "LeaveParty");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Data.Find("playerId")->AsString(), ann.id);
    EXPECT_EQ(left[0].Data.Find("owner")->AsString(), bo.id);
    // The new host may now do what only the host does.
    EXPECT_EQ(ErrorName(Ask(bo, "ChangePartyRegion", R"({"teamId": ")" + party + R"(", "regionCode": 2})")), "");
}

TEST_F(Parties, RefusalsLeaveThePartyAsItWas) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    const std::string party = Create(ann);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Create(cy);
    for (auto& [name, p] : players) p.pushes.clear();

    struct Case {
        Player* who;
        std::string key, attributes, errorName, code;
    };
    const std::vector<Case> cases = {
        {&bo, "JoinParty", R"({"teamId": "nosuchparty"})", "error", "-4"},
        {&bo, "KickPlayerFromParty", R"({"kickedPlayerId": ")" + ann.id + R"(", "partyId": ")" + party + R"("})",
         "notHost", ""},
        {&cy, "ChangeInfoParty", R"({"teamId": ")" + party + R"(", "hero": 1})", "notInParty", ""},
        // A member shows only what it owns: the starter hero 0 with its skills 1 and 2 and its default skin.
        {&bo, "ChangeInfoParty", R"({"teamId": ")" + party + R"(", "hero": 3, "s1": 1, "s2": 2, "skin": 300})",
         "notAllowed", ""},
        {&bo, "ChangeInfoParty", R"({"teamId": ")" + party + R"(", "hero": 0, "s1": 1, "s2": 2, "skin": 1})",
         "notAllowed", ""},
        {&bo, "ChangeInfoParty", R"({"teamId": ")" + party + R"(", "hero": 0, "s1": 1, "s2": 2, "skin": 100})",
         "badAttributes", ""},
        {&bo, "ChangeInfoParty", R"({"teamId": ")" + party + R"(", "hero": 0, "s1": 1, "s2": 9, "skin": 0})",
         "notAllowed", ""},
        {&cy, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 1})", "notInParty", ""},
        {&ann, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 7})", "badAttributes", ""},
        {&bo, "ChangePartyRegion", R"({"teamId": ")" + party + R"(", "regionCode": 2})", "notHost", ""},
        {&cy, "InviteParty", R"({"teamId": ")" + party + R"(", "otherId": ")" + bo.id + R"("})", "error_code", "-2"},
        {&ann, "InviteParty", R"({"teamId": ")" + party + R"(", "otherId": "nobody"})", "error_code", "-1"},
        {&ann, "SendPartyInvitationReply", R"({"invitorId": ")" + cy.id + R"(", "replyCode": 0})", "notAllowed", ""},
        {&bo, "CallForMatchmaking", R"({"partyId": ")" + party + R"("})", "notHost", ""},
        {&ann, "CallForMatchmaking", R"({"partyId": ")" + party + R"("})", "notReady", ""},
        {&ann, "MMTeam", R"({"data": {"data": {"typeMatch": 0}}})", "notReady", ""},
        {&cy, "MMTeam", R"({"data": {"data": {"typeMatch": 1}}})", "badAttributes", ""},
        {&cy, "MMTeam", R"({"data": {"typeMatch": 0}})", "badAttributes", ""},
        {&cy, "CreateParty", R"({"gameMode": "TUTORIAL"})", "badAttributes", ""},
        {&cy, "BlockPlayer", R"({"blockId": ")" + cy.id + R"(", "timeExpired": 99999999999})", "badAttributes", ""},
    };
    for (const Case& c : cases) {
        const Message reply = Ask(*c.who, c.key, c.attributes);
        EXPECT_EQ(ErrorName(reply), c.errorName) << c.key << " " << c.attributes;
        if (!c.code.empty()) {
            EXPECT_EQ(Code(reply, c.errorName), c.code) << c.key;
        }
    }
    // Nothing was relayed to anyone by a refused request, and both parties stand.
    for (auto& [name, p] : players) EXPECT_TRUE(p.pushes.empty()) << name << " got " << p.pushes.front().Code;
    auto again = Protocol::ReadRecord<Protocol::PartyRecord>(
        ScriptData(Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})")));
    EXPECT_EQ(again.members.size(), 2u);
    EXPECT_EQ(again.owner, ann.id);
}

// A region is one of the realtime service's codes, 0 to 13, wherever a request names one; a party or a member
// may say "none" (4), a host moves its party only to a real region, and a queue keeps only real ones.
TEST_F(Parties, EveryRequestTakesTheRealtimeRegionsAndNoOther) {
    Player& ann = Join("ann");
    for (const int code : {0, 3, 4, 5, 13, -1, 14}) {
        SCOPED_TRACE(code);
        const bool region = code >= 0 && code <= 13;
        const Message made =
            Ask(ann, "CreateParty", R"({"gameMode": "RANKED", "region": )" + std::to_string(code) + "}");
        EXPECT_EQ(ErrorName(made), region ? "" : "badAttributes");
        if (!region) continue;
        const std::string party = ScriptData(made).Find("teamId")->AsString();
        const Message moved = Ask(ann, "ChangePartyRegion",
                                  R"({"teamId": ")" + party + R"(", "regionCode": )" + std::to_string(code) + "}");
        EXPECT_EQ(ErrorName(moved), code == 4 ? "badAttributes" : "");
        const Message called = Ask(ann, "ChangeReadyParty",
                                   R"({"teamId": ")" + party + R"(", "status": 99, "matchId": "room", "bestRegion": )" +
                                       std::to_string(code) + "}");
        EXPECT_EQ(ErrorName(called), "");
    }
    for (const char* beyond : {"-1", "14"})
        EXPECT_EQ(ErrorName(Ask(ann, "ChangePartyRegion", std::string(R"({"regionCode": )") + beyond + "}")),
                  "badAttributes");
    ASSERT_EQ(ErrorName(Ask(ann, "MMTeam",
                            R"({"data": {"data": {"listUser": [], "regions": [9, 4, 14, -1, 2], "trophie": 0,
                                "typeMatch": 0}}})")),
              "");
    backend.store->Run([&](Transaction& tx) {
        const auto rows = tx.Query("SELECT regions FROM matchmaking_tickets");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Text(0), "[9,2]");
    });
}

// The host's call into its realtime room reaches every other member as a change of the party's info: joined, with
// the room and the region, or failed, with neither. Only the host calls, and a joined call names its room.
TEST_F(Parties, TheHostsRoomCallReachesTheMembers) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    const std::string party = Create(ann);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Take(ann, "JoinParty");
    struct Case {
        const char* attributes;
        bool findMatch;
        const char* matchId;
        int bestRegion;
    };
    for (const Case& c : {Case{R"("status": 99, "matchId": "CustomModeR1", "bestRegion": 2)", true, "CustomModeR1", 2},
                          Case{R"("status": -99, "matchId": "ignored", "bestRegion": 3)", false, "", 4}}) {
        SCOPED_TRACE(c.attributes);
        ASSERT_EQ(ErrorName(Ask(ann, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", )" + c.attributes + "}")),
                  "");
        const auto calls = Take(bo, "ChangeInfoParty");
        ASSERT_EQ(calls.size(), 1u);
        const auto call = Protocol::ReadRecord<Protocol::HostRoomPush>(calls[0].Data);
        EXPECT_EQ(call.partyId, party);
        EXPECT_EQ(call.findMatch, c.findMatch);
        EXPECT_EQ(call.matchId, c.matchId);
        EXPECT_EQ(call.bestRegion, c.bestRegion);
        EXPECT_TRUE(Take(ann, "ChangeInfoParty").empty()) << "the host hears nothing back";
    }
    EXPECT_EQ(ErrorName(Ask(bo, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 99, "matchId": "r"})")),
              "notHost");
    EXPECT_EQ(ErrorName(Ask(ann, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 99, "matchId": ""})")),
              "badAttributes");
    EXPECT_TRUE(Take(bo, "ChangeInfoParty").empty());
}

TEST_F(Parties, AFullPartyABlockAndAStartedSearchRefuseTheirCodes) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    Player& dee = Join("dee");
    const std::string party = Create(ann, "SURVIVAL");  // two places
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    EXPECT_EQ(Code(Ask(cy, "JoinParty", R"({"teamId": ")" + party + R"("})"), "error"), "-2");

    // dee blocks ann: ann's invitations to dee are refused until the block ends, capped at five minutes.
    const int64_t now = backend.clock.NowSeconds();
    Ask(dee, "BlockPlayer", R"({"blockId": ")" + ann.id + R"(", "timeExpired": )" + std::to_string(now + 86400) + "}");
    EXPECT_EQ(Code(Ask(ann, "InviteParty", R"({"teamId": ")" + party + R"(", "otherId": ")" + dee.id + R"("})"),
                   "error_code"),
              "-100");
    backend.clock.Advance(301 * 1000);
    EXPECT_EQ(ErrorName(Ask(ann, "InviteParty", R"({"teamId": ")" + party + R"(", "otherId": ")" + dee.id + R"("})")),
              "");
    ASSERT_EQ(Take(dee, "InviteParty").size(), 1u);
    Ask(dee, "SendPartyInvitationReply", R"({"invitorId": ")" + ann.id + R"(", "replyCode": 0})");
    auto replies = Take(ann, "InvitationReply");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].Data.Find("replyCode")->AsInt(), 0);
    // An invitation is answered once.
    EXPECT_EQ(ErrorName(Ask(dee, "SendPartyInvitationReply", R"({"invitorId": ")" + ann.id + R"(", "replyCode": 1})")),
              "notAllowed");
    EXPECT_TRUE(Take(ann, "InvitationReply").empty());

    Ready(bo, party);
    EXPECT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", R"({"partyId": ")" + party + R"("})")), "");
    EXPECT_EQ(Take(bo, "StartMatchmaking").size(), 1u);
    // Once the search began: no ready change, no hero change, no joining.
    EXPECT_EQ(Code(Ask(bo, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 0})"), "error"), "-10");
    EXPECT_EQ(Code(Ask(bo, "ChangeInfoParty", R"({"teamId": ")" + party + R"(", "hero": 2})"), "error"), "-10");
    EXPECT_EQ(Code(Ask(cy, "JoinParty", R"({"teamId": ")" + party + R"("})"), "error"), "-10");
    // A member leaving ends the search: the host hears both, and the party takes a joiner again.
    Ask(bo, "LeaveParty", R"({"teamId": ")" + party + R"("})");
    EXPECT_EQ(Take(ann, "LeaveParty").size(), 1u);
    EXPECT_EQ(Take(ann, "CancelMatchmaking").size(), 1u);
    EXPECT_EQ(ErrorName(Ask(cy, "JoinParty", R"({"teamId": ")" + party + R"("})")), "");
}

TEST_F(Parties, AKickTellsTheKickedAndTheRest) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    const std::string party = Create(ann);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Ask(cy, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Collect();
    for (auto& [n, p] : players) p.pushes.clear();
    EXPECT_EQ(ErrorName(Ask(ann, "KickPlayerFromParty",
                            R"({"kickedPlayerId": ")" + bo.id + R"(", "partyId": ")" + party + R"("})")),
              "");
    EXPECT_EQ(Take(bo, "KickPlayer").size(), 1u);
    EXPECT_TRUE(Take(bo, "LeaveParty").empty());
    // Everyone left in the party hears of it, the host too: its lobby shows the place free.
    for (Player* rest : {&cy, &ann}) {
        auto left = Take(*rest, "LeaveParty");
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].Data.Find("playerId")->AsString(), bo.id);
        EXPECT_EQ(left[0].Data.Find("owner")->AsString(), ann.id);
    }
    EXPECT_TRUE(ann.pushes.empty());
    // The kicked player is in no party now.
    EXPECT_EQ(ErrorName(Ask(bo, "ChangeReadyParty", R"({"teamId": ")" + party + R"(", "status": 1})")), "notInParty");
}

// A node that starts again holds no sessions: the players it held before are offline and leave their parties,
// and their mates hear it; a player whose session is on another node now keeps its place.
TEST_F(Parties, ARestartedNodesPlayersLeaveTheirPartiesAndOtherNodesKeepTheirs) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    const std::string party = Create(ann);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    backend.store->Run([&](Transaction& tx) {
        tx.Execute(
            "UPDATE player_presence SET node = 'node-other', session_number = session_number + 1 WHERE "
            "player_id = ?",
            {bo.id});
    });
    Collect();
    for (auto& [n, p] : players) p.pushes.clear();

    backend.router->Start();
    backend.Settle();
    Collect();
    backend.store->Run([&](Transaction& tx) {
        EXPECT_FALSE(IsOnline(tx, ann.id));
        EXPECT_TRUE(IsOnline(tx, bo.id));
        EXPECT_FALSE(PartyOf(tx, ann.id));
        EXPECT_EQ(PartyOf(tx, bo.id), party);
        EXPECT_EQ(FindParty(tx, party)->HostId, bo.id) << "the host mark moved to the one left";
    });
    const auto left = Take(bo, "LeaveParty");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Data.Find("playerId")->AsString(), ann.id);
}

TEST_F(Parties, ThreePartiesMakeOneMatchWithTheSameNewsForEveryone) {
    // Team star, six places: parties of 2, 2 and 1 fit (2+1 against 2); bots take the sixth place.
    std::vector<std::string> hosts = {"h1", "h2", "h3"};
    std::vector<std::string> parties;
    for (const std::string& h : hosts) parties.push_back(Create(Join(h)));
    for (int i = 0; i < 2; ++i) {
        Player& m = Join("m" + std::to_string(i));
        Ask(m, "JoinParty", R"({"teamId": ")" + parties[i] + R"("})");
        Ready(m, parties[i]);
    }
    // A second queue request replaces the ticket rather than adding one.
    for (const std::string& h : hosts) EXPECT_EQ(ErrorName(Queue(players[h], 0)), "");
    EXPECT_EQ(ErrorName(Queue(players["h1"], 0)), "");
    auto updates = Take(players["m0"], "MatchUpdated");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].Data.Find("participants")->AsArray().size(), 2u);

    // Two hosts whose names the game would write alike into the match's room keys.
    backend.store->Run([&](Transaction& tx) {
        for (const auto& [who, name] : {std::pair{"h1", "a_b"}, std::pair{"h2", "a-b"}})
            tx.Execute("UPDATE party_members SET display_name = ? WHERE player_id = ?", {name, players[who].id});
    });
    Round();
    for (auto& [n, p] : players) EXPECT_TRUE(Take(p, "MatchFound").empty()) << "no match before the wait";
    // Waiting, each party hears the others the queue found with it: all five players, three of them new to m0.
    auto gathered = Take(players["m0"], "MatchUpdated");
    ASSERT_EQ(gathered.size(), 1u);
    EXPECT_EQ(gathered[0].Data.Find("participants")->AsArray().size(), 5u);
    EXPECT_EQ(gathered[0].Data.Find("addedPlayers")->AsArray().size(), 3u);
    EXPECT_TRUE(gathered[0].Data.Find("removedPlayers")->AsArray().empty());
    auto lone = Take(players["h3"], "MatchUpdated");
    ASSERT_EQ(lone.size(), 2u) << "its own party at the queue request, then the others";
    EXPECT_EQ(lone[0].Data.Find("participants")->AsArray().size(), 1u);
    EXPECT_EQ(lone[1].Data.Find("participants")->AsArray().size(), 5u);
    for (auto& [n, p] : players) Take(p, "MatchUpdated");
    Round();
    for (auto& [n, p] : players) EXPECT_TRUE(Take(p, "MatchUpdated").empty()) << n << " is told only of a change";
    backend.clock.Advance(10000);
    Round();
    std::set<std::string> told;
    std::optional<Base::JsonValue> first;
    for (auto& [n, p] : players) {
        auto found = Take(p, "MatchFound");
        ASSERT_EQ(found.size(), 1u) << n;
        if (!first) first = found[0].Data;
        EXPECT_EQ(found[0].Data, *first) << "every member hears the same match in the same order";
        told.insert(p.id);
    }
    auto match = Protocol::ReadRecord<Protocol::MatchFoundPush>(*first);
    EXPECT_TRUE(std::regex_match(match.matchId, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(match.room, "CrossLobbyTEAM_COLLECT_STAR" + match.matchId);
    ASSERT_EQ(match.participants.size(), 5u);
    std::set<std::string> inMatch;
    for (const auto& p : match.participants) inMatch.insert(p.id);
    EXPECT_EQ(inMatch, told);
    std::set<std::string> written;
    for (auto p : match.participants) {
        std::replace(p.displayName.begin(), p.displayName.end(), '_', '-');
        written.insert(p.displayName);
    }
    EXPECT_EQ(written.size(), match.participants.size()) << "names differ in the match, '_' read as '-'";
    EXPECT_EQ(match.matchData.hostId, match.participants[0].id);
    EXPECT_EQ(match.matchData.curRegion, std::vector<int32_t>{1});
    // Nobody is matched twice: the tickets are gone, and a party whose match runs queues no second one.
    EXPECT_EQ(ErrorName(Queue(players["h1"], 0)), "matched");
    EXPECT_EQ(ErrorName(Ask(players["h2"], "CallForMatchmaking", R"({"partyId": ")" + parties[1] + R"("})")),
              "matched");
    backend.clock.Advance(20000);
    Round();
    for (auto& [n, p] : players) EXPECT_TRUE(Take(p, "MatchFound").empty());

    // Only the match's players get tickets for its room; a cancel now fails, the match was found.
    const std::string ticket = R"({"room": ")" + match.room + R"("})";
    EXPECT_EQ(ErrorName(Ask(players["m1"], "", ticket, "ticket")), "");
    Player& outsider = Join("outsider");
    EXPECT_EQ(ErrorName(Ask(outsider, "", ticket, "ticket")), "notAllowed");
    EXPECT_EQ(ErrorName(Ask(outsider, "", R"({"room": "CrossLobbyKINGforged"})", "ticket")), "notAllowed");
    EXPECT_EQ(ErrorName(Ask(players["m0"], "", R"({"action": "cancel", "matchShortCode": "PM"})", "matchmaking")),
              "matched");

    // Before the outcome lands, the sides the relay saw the match start on decide: m1 started red.
    const std::string again = R"({"partyId": ")" + match.room + R"(-BLUE", "teamType": "RANKED"})";
    backend.store->Run([&](Transaction& tx) {
        StoreMatchTeams(tx, match.room, {{players["m1"].id, 2}, {"nobody-matched", 1}});
        EXPECT_TRUE(tx.Query("SELECT 1 FROM match_players WHERE player_id = 'nobody-matched'").empty());
    });
    EXPECT_EQ(Code(Ask(players["m1"], "PlayFindMatchAgain", again), "errorCode"), "-12")
        << "a player who started on the other side does not regroup with blue";
    // The relay's verified outcome tells the sides: m0 and h3 played blue, m1 red.
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("INSERT INTO verified_matches VALUES (?, 0, 100, 60, 1, 0, 0)", {match.room});
        for (const auto& [who, team] : {std::pair{"m0", 1}, std::pair{"h3", 1}, std::pair{"m1", 2}})
            tx.Execute("INSERT INTO verified_players VALUES (?, ?, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                       {match.room, players[who].id, int64_t{team}});
    });
    // Play again: the match's players regroup under the room's name and the team, the first one back hosting.
    EXPECT_EQ(Code(Ask(players["m1"], "PlayFindMatchAgain", again), "errorCode"), "-12")
        << "a player of the other side does not regroup with blue";
    auto creator = Ask(players["m0"], "PlayFindMatchAgain", again);
    EXPECT_TRUE(ScriptData(creator).Find("isCreator")->AsBool());
    auto second = ScriptData(Ask(players["h3"], "PlayFindMatchAgain", again));
    EXPECT_FALSE(second.Find("isCreator")->AsBool());
    EXPECT_EQ(second.Find("owner")->AsString(), players["m0"].id);
    EXPECT_EQ(second.Find("members")->AsArray().size(), 2u);
    // A leave of the match's party that reaches the backend after the regroup leaves the regrouped party be.
    EXPECT_EQ(ErrorName(Ask(players["h3"], "LeaveParty", R"({"teamId": ")" + parties[2] + R"("})")), "");
    EXPECT_TRUE(Take(players["m0"], "LeaveParty").empty());
    EXPECT_EQ(ScriptData(Ask(players["h3"], "JoinParty", R"({"teamId": ")" + match.room + R"(-BLUE"})"))
                  .Find("members")
                  ->AsArray()
                  .size(),
              2u);
    EXPECT_EQ(Code(Ask(outsider, "PlayFindMatchAgain", again), "errorCode"), "-12");
    // A play again into an event that is over makes no party.
    EXPECT_EQ(Code(Ask(players["m1"], "PlayFindMatchAgain",
                       R"({"partyId": ")" + match.room +
                           R"(-RED", "teamType": "SPECIAL_EVENT", "eventId": "gone", "eventType": "esport"})"),
                   "errorCode"),
              "-11");
}

// The game sends the queue request again after a failed reply: the ticket is replaced, the wait kept, so a lone
// searcher still gets its bots ten seconds after it first queued. A search stopped and begun again waits anew.
TEST_F(Parties, AQueueRequestSentAgainKeepsTheWaitOfTheFirst) {
    Player& ann = Join("ann");
    Create(ann);
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    backend.clock.Advance(6000);
    Round();
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    backend.clock.Advance(4000);
    Round();
    EXPECT_EQ(Take(ann, "MatchFound").size(), 1u);

    Player& bo = Join("bo");
    Create(bo);
    ASSERT_EQ(ErrorName(Queue(bo, 0)), "");
    backend.clock.Advance(6000);
    Ask(bo, "", R"({"action": "cancel"})", "matchmaking");
    ASSERT_EQ(ErrorName(Queue(bo, 0)), "");
    backend.clock.Advance(4000);
    Round();
    EXPECT_TRUE(Take(bo, "MatchFound").empty()) << "its wait began again with the new search";
    backend.clock.Advance(6000);
    Round();
    EXPECT_EQ(Take(bo, "MatchFound").size(), 1u);
}

// The party's trophy value is the mean of the host's matchmaking value (its trophies moved by its matching count
// and its collection) and the other members' trophies.
TEST_F(Parties, TheHostsMatchingCountAndCollectionMoveThePartysTrophyValue) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    const std::string party = Create(ann);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Ready(bo, party);
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("UPDATE player_profiles SET total_trophie = 500 WHERE player_id = ?", {ann.id});
        tx.Execute("UPDATE player_profiles SET total_trophie = 301 WHERE player_id = ?", {bo.id});
        for (const Player* p : {&ann, &bo})
            tx.Execute("INSERT INTO player_match_stats (player_id, cur_wsm_rank) VALUES (?, 5)", {p->id});
        // 40 trophies of the starter hero count two more.
        tx.Execute(
            "INSERT INTO player_heroes (player_id, hero_type, level, state, trophie) VALUES (?, 0, 1, 1, 40) "
            "ON CONFLICT (player_id, hero_type) DO UPDATE SET trophie = 40",
            {ann.id});
    });
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    backend.store->Run([&](Transaction& tx) {
        // ann: 500 + (5 + 2 - 1) = 506; bo counts 301 as it stands; the mean 403.5 goes to the even 404.
        EXPECT_EQ(tx.Query("SELECT trophie FROM matchmaking_tickets WHERE party_id = ?", {party}).at(0).Int(0), 404);
    });
}

// An event party queues only while its event runs with more than its last five minutes left; ranked, survival
// and king parties pause in the last five minutes of their season. The boundaries are the game's own: a battle
// needs more than 300 s of the event, and the season's search stops at 299 s.
TEST_F(Parties, QueuesOpenOnlyWhileTheEventOrTheSeasonLeavesTimeForAMatch) {
    const int64_t start = backend.clock.NowSeconds() + 600;
    Protocol::DTSpecialEventModel event;
    event.id = "cup7";
    event.generatorId = "cup";
    event.eventType = "esport";
    event.startTime = static_cast<double>(start);
    event.expireTime = static_cast<double>(start + 3600);
    backend.store->Run([&](Transaction& tx) { ScheduleEvent(tx, event); });

    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& fay = Join("fay");
    auto eventParty = [&](Player& p, const std::string& id) {
        return Ask(p, "CreateParty",
                   R"({"gameMode": "SPECIAL_EVENT", "region": 1, "eventType": "esport", "eventId": ")" + id + R"("})");
    };
    // Every request moves the clock on by 50 ms: a request "at" a second is sent just so.
    auto at = [&](int64_t seconds) { backend.clock.Set(seconds * 1000 - 50); };
    // An event's party is made and joined only while the event takes battles.
    at(start - 1);
    EXPECT_EQ(Code(eventParty(ann, "cup7"), "error"), "-11") << "before the event begins";
    EXPECT_EQ(Code(eventParty(bo, "cup6"), "error"), "-11") << "an event not on the schedule";
    at(start);
    const std::string cup = ScriptData(eventParty(ann, "cup7")).Find("teamId")->AsString();
    // bo's event is taken off the schedule once its party stands.
    Protocol::DTSpecialEventModel dropped = event;
    dropped.id = "cup6";
    backend.store->Run([&](Transaction& tx) { ScheduleEvent(tx, dropped); });
    EXPECT_EQ(ErrorName(eventParty(bo, "cup6")), "");
    backend.store->Run([&](Transaction& tx) { EXPECT_TRUE(UnscheduleEvent(tx, "cup6")); });
    at(start + 3600 - 300);
    const std::string joinCup = R"({"teamId": ")" + cup + R"(", "eventId": "cup7"})";
    EXPECT_EQ(Code(Ask(fay, "JoinParty", joinCup), "error"), "-11") << "in the event's last battles";
    at(start + 3600 - 301);
    EXPECT_EQ(ErrorName(Ask(fay, "JoinParty", joinCup)), "");
    Ask(fay, "LeaveParty", R"({"teamId": ""})");
    const int64_t seasonEnd = static_cast<int64_t>(CurrentSeason(start).seasonTimeExpire);
    ASSERT_GT(seasonEnd - start, 3600 + 600) << "the test's event lies within one season";

    struct Case {
        const char* what;
        Player* who;
        int64_t when;
        std::string errorName, code;
    };
    const std::vector<Case> cases = {
        {"before the event begins", &ann, start - 1, "error", "-11"},
        {"as it begins", &ann, start, "", ""},
        {"with 301 s left", &ann, start + 3600 - 301, "", ""},
        {"with 300 s left", &ann, start + 3600 - 300, "error", "-11"},
        {"after it ended", &ann, start + 3600, "error", "-11"},
        {"an event not on the schedule", &bo, start + 60, "error", "-11"},
    };
    auto check = [&](const Case& c, int typeMatch) {
        at(c.when);
        const Message reply = Queue(*c.who, typeMatch);
        EXPECT_EQ(ErrorName(reply), c.errorName) << c.what;
        if (!c.code.empty()) {
            EXPECT_EQ(Code(reply, c.errorName), c.code) << c.what;
        }
        // A refused queue leaves no ticket behind: the next request starts from the lobby again.
        if (!c.errorName.empty()) {
            backend.store->Run([&](Transaction& tx) {
                EXPECT_TRUE(tx.Query("SELECT 1 FROM matchmaking_tickets JOIN party_members ON "
                                     "party_members.party_id = matchmaking_tickets.party_id WHERE player_id = ?",
                                     {c.who->id})
                                .empty())
                    << c.what;
            });
        }
        Ask(*c.who, "", R"({"action": "cancel"})", "matchmaking");
    };
    for (const Case& c : cases) check(c, 0);
    // The members' search is refused alike, and a log-in is told of the event until it is over.
    at(start - 1);
    EXPECT_EQ(Code(Ask(ann, "CallForMatchmaking", R"({"partyId": ")" + cup + R"("})"), "error"), "-11");
    // A log-in moves no clock.
    backend.clock.Set((start + 3599) * 1000);
    auto dee = backend.Connect(), eve = backend.Connect();
    auto events = backend.LogIn(*dee, "dee").Find("specialEvents")->AsArray();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Find("id")->AsString(), "cup7");
    backend.clock.Set((start + 3600) * 1000);
    EXPECT_TRUE(backend.LogIn(*eve, "eve").Find("specialEvents")->AsArray().empty());

    at(seasonEnd - 400);
    Player& cy = Join("cy");
    Create(cy, "KING");
    for (const Case& c : std::vector<Case>{
             {"king with 300 s of the season left", &cy, seasonEnd - 300, "", ""},
             {"king with 299 s of the season left", &cy, seasonEnd - 299, "seasonEnding", ""},
             {"king in the next season", &cy, seasonEnd, "", ""},
         })
        check(c, 5);
}

// The operator moves the running season's end: log-ins are told it, the queues pause before it as before the
// calendar's, and the next season runs from it to its own end on the calendar.
// An event allows a player so many battles: one who played them all makes no party of the event, joins none and
// holds back its party's search (-8). An event party queues with what its members won in the event.
TEST_F(Parties, AnEventsBattlesUsedUpRefuseItsPartiesAndItsTrophiesAreQueuedWith) {
    Protocol::DTSpecialEventModel event;
    event.id = "cup7";
    event.generatorId = "cup";
    event.eventType = "esport";
    event.startTime = static_cast<double>(backend.clock.NowSeconds());
    event.expireTime = event.startTime + 3600;
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    backend.store->Run([&](Transaction& tx) {
        ScheduleEvent(tx, event);
        SetEventBattleLimit(tx, "cup7", 2);
        RecordEventBattle(tx, ann.id, "cup7", 40, 1);
        RecordEventBattle(tx, bo.id, "cup7", 20, 1);
        RecordEventBattle(tx, bo.id, "cup7", 20, 1);
        EXPECT_THROW(SetEventBattleLimit(tx, "cup7", 0), std::invalid_argument);
    });
    auto eventParty = [&](Player& p) {
        return Ask(p, "CreateParty",
                   R"({"gameMode": "SPECIAL_EVENT", "region": 1, "eventType": "esport", "eventId": "cup7"})");
    };
    const std::string join = R"({"eventId": "cup7", "regions": {}, "teamId": ")";
    EXPECT_EQ(Code(eventParty(bo), "error"), "-8") << "bo played both battles";
    const std::string cup = ScriptData(eventParty(ann)).Find("teamId")->AsString();
    EXPECT_EQ(Code(Ask(bo, "JoinParty", join + cup + R"("})"), "error"), "-8");
    ASSERT_EQ(ErrorName(Ask(cy, "JoinParty", join + cup + R"("})")), "");
    Ready(cy, cup);
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    backend.store->Run([&](Transaction& tx) {
        // ann's 40 event trophies, its event streak of one win moving nothing, beside cy's none.
        EXPECT_EQ(tx.Query("SELECT trophie FROM matchmaking_tickets WHERE party_id = ?", {cup}).at(0).Int(0), 20);
    });
    ASSERT_EQ(ErrorName(Ask(ann, "CallToCancelMatchmaking", R"({"partyId": ")" + cup + R"("})")), "");
    // cy's last battle of the event came meanwhile: the party searches no more.
    backend.store->Run([&](Transaction& tx) {
        RecordEventBattle(tx, cy.id, "cup7", 0, 0);
        RecordEventBattle(tx, cy.id, "cup7", 0, 0);
    });
    EXPECT_EQ(Code(Queue(ann, 0), "error"), "-8");
    EXPECT_EQ(Code(Ask(ann, "CallForMatchmaking", R"({"partyId": ")" + cup + R"("})"), "error"), "-8");
    // The limit goes with the event.
    backend.store->Run([&](Transaction& tx) {
        EXPECT_TRUE(UnscheduleEvent(tx, "cup7"));
        EXPECT_FALSE(EventBattleLimit(tx, "cup7"));
    });
}

TEST_F(Parties, AMovedSeasonEndIsToldAndPausesTheQueues) {
    const int64_t now = backend.clock.NowSeconds();
    const auto calendar = CurrentSeason(now);
    const int64_t end = now + 1000;
    backend.store->Run([&](Transaction& tx) {
        EXPECT_THROW(SetSeasonEnd(tx, now, now), std::invalid_argument);
        EXPECT_THROW(SetSeasonEnd(tx, now, now + kSeasonSeconds + 1), std::invalid_argument);
        SetSeasonEnd(tx, now, end);
    });
    auto told = [&](const std::string& device) {
        auto c = backend.Connect();
        return Protocol::ReadRecord<Protocol::DTSeasonInfoModel>(*backend.LogIn(*c, device).Find("seasonInfo"));
    };
    const auto moved = told("dee");
    EXPECT_EQ(moved.id, calendar.id);
    EXPECT_EQ(moved.seasonTimeExpire, static_cast<double>(end));

    Player& ann = Join("ann");
    Create(ann);
    backend.clock.Set((end - 300) * 1000 - 50);
    EXPECT_EQ(ErrorName(Queue(ann, 0)), "");
    Ask(ann, "", R"({"action": "cancel"})", "matchmaking");
    backend.clock.Set((end - 299) * 1000 - 50);
    EXPECT_EQ(ErrorName(Queue(ann, 0)), "seasonEnding");
    backend.clock.Set(end * 1000 - 50);
    EXPECT_EQ(ErrorName(Queue(ann, 0)), "") << "the next season has begun";
    const auto next = told("eve");
    EXPECT_EQ(next.id, std::to_string(std::stoll(calendar.id) + 1));
    EXPECT_EQ(next.seasonTimeExpire, calendar.seasonTimeExpire + static_cast<double>(kSeasonSeconds));

    // Moved again, the season that began early ends early too, and the seasons' numbers still go up.
    const int64_t early = backend.clock.NowSeconds() + 600;
    backend.store->Run([&](Transaction& tx) {
        SetSeasonEnd(tx, backend.clock.NowSeconds(), early);
        EXPECT_EQ(SeasonOf(tx, backend.clock.NowSeconds()).beganAt, end);
    });
    EXPECT_EQ(told("gil").id, next.id);
    backend.clock.Set(early * 1000);
    EXPECT_EQ(told("hal").id, std::to_string(std::stoll(next.id) + 1));

    backend.store->Run([&](Transaction& tx) { ClearSeasonEnd(tx); });
    EXPECT_EQ(told("fay").seasonTimeExpire, CurrentSeason(backend.clock.NowSeconds()).seasonTimeExpire);
}

TEST(EventSchedule, AnEventMustBeWellFormedAndAnIdIsKeptOnce) {
    BackendHarness backend;
    Protocol::DTSpecialEventModel event;
    event.id = event.generatorId = "cup";
    event.eventType = "hero_challenge";
    event.startTime = 100;
    event.expireTime = 200;
    backend.store->Run([&](Transaction& tx) {
        ScheduleEvent(tx, event);
        event.expireTime = 300;
        ScheduleEvent(tx, event);
        ASSERT_EQ(ScheduledEvents(tx).size(), 1u);
        EXPECT_EQ(ScheduledEvents(tx)[0].expireTime, 300);
        for (auto bad : {std::pair{"id", "a_b"},
                         {"id", ""},
                         {"type", "party"},
                         {"times", ""},
                         {"arena", "-1"},
                         {"arena", "10"},
                         {"restriction", "99"},
                         {"restriction of an esport", "12"}}) {
            Protocol::DTSpecialEventModel wrong = event;
            const std::string what = bad.first;
            if (what == "id") wrong.id = bad.second;
            if (what == "type") wrong.eventType = bad.second;
            if (what == "times") wrong.expireTime = wrong.startTime;
            if (what == "arena") wrong.eventArena = std::stoi(bad.second);
            if (what.starts_with("restriction"))
                wrong.heroAndSkillRestriction =
                    static_cast<Protocol::EventHeroAndSkillRestrictionType>(std::stoi(bad.second));
            if (what == "restriction of an esport") wrong.eventType = "esport";
            EXPECT_THROW(ScheduleEvent(tx, wrong), std::invalid_argument) << bad.first << " " << bad.second;
        }
        EXPECT_TRUE(UnscheduleEvent(tx, "cup"));
        EXPECT_FALSE(UnscheduleEvent(tx, "cup"));
        EXPECT_TRUE(ScheduledEvents(tx).empty());
    });
}

// Two parties whose members measured asia near and eu far meet in asia, on its node with room to spare; the
// tickets of the match's room name that node. A node that fell silent is passed over.
TEST_F(Parties, AMatchIsPlacedOnALiveNodeOfTheRegionItsPlayersPingBest) {
    const std::string near =
        R"({"regions": {"regions": [{"region": 0, "count": 3, "ping": 150, "listPingUnsual": []},
                                    {"region": 2, "count": 3, "ping": 40, "listPingUnsual": []}]}})";
    const std::string far =
        R"({"regions": {"regions": [{"region": 2, "count": 1, "ping": 90, "listPingUnsual": []}]}})";
    std::vector<std::string> parties;
    for (const auto& [host, regions] : {std::pair{"p1", near}, std::pair{"p2", far}}) {
        Player& p = Join(host);
        auto reply = Ask(p, "CreateParty",
                         R"({"isTestMode": 0, "gameMode": "RANKED", "region": 0, "regions": )" + regions + "}");
        parties.push_back(ScriptData(reply).Find("teamId")->AsString());
        EXPECT_EQ(ErrorName(Queue(p, 0)), "");
    }
    backend.clock.Advance(10000);
    const int64_t now = backend.clock.NowMs();
    backend.store->Run([&](Transaction& tx) {
        RegisterNode(tx, {"127.0.0.1:7001", 0, 0, 100, 0}, now);          // eu
        RegisterNode(tx, {"127.0.0.1:7002", 2, 90, 100, 0}, now);         // asia, nearly full
        RegisterNode(tx, {"127.0.0.1:7003", 2, 10, 100, 0}, now);         // asia
        RegisterNode(tx, {"127.0.0.1:7004", 2, 0, 100, 0}, now - 60000);  // asia, silent for a minute
    });
    Round();
    auto found = Take(players["p1"], "MatchFound");
    ASSERT_EQ(found.size(), 1u);
    auto match = Protocol::ReadRecord<Protocol::MatchFoundPush>(found[0].Data);
    // asia scores 40 + 90 + 25 + 25; eu, unmeasured by p2, 150 + 1000 + 425 + 425.
    EXPECT_EQ(match.matchData.curRegion, std::vector<int32_t>{2});
    auto ticket = ScriptData(Ask(players["p2"], "", R"({"room": ")" + match.room + R"("})", "ticket"));
    EXPECT_EQ(ticket.Find("server")->AsString(), "127.0.0.1:7003");
    // A player back after a restart asks again for the room it kept: let in, on the same node, while the match
    // runs; once the relay has reported the match's outcome the room is closed to it.
    const std::string kept = R"({"room": ")" + match.room + R"("})";
    EXPECT_EQ(ScriptData(Ask(players["p1"], "", kept, "ticket")).Find("server")->AsString(), "127.0.0.1:7003");
    backend.store->Run([&](Transaction& tx) {
        VerifiedMatch ended;
        ended.room = match.room;
        StoreVerifiedMatch(tx, ended, now / 1000);
    });
    EXPECT_EQ(ErrorName(Ask(players["p1"], "", kept, "ticket")), "notAllowed");
    // A player's own room is played wherever its client already is.
    EXPECT_EQ(ScriptData(Ask(players["p2"], "", R"({"room": ""})", "ticket")).Find("server")->AsString(), "");
}

TEST(RealtimeNodes, PlacementFallsBackToTheQueuedRegionThenAnyNodeThenNone) {
    const std::vector<RealtimeNode> live = {{"a:1", 0, 5, 10, 0}, {"b:1", 1, 1, 10, 0}, {"c:1", 1, 0, 0, 0}};
    struct Case {
        std::vector<std::vector<Rules::RegionPing>> players;
        std::vector<RealtimeNode> live;
        int32_t fallback;
        Placement wanted;
    };
    const std::vector<Case> cases = {
        // Measured regions without a node are passed over for the next one that has one.
        {{{{3, 20}, {0, 80}}}, live, 1, {0, "a:1"}},
        // Nobody measured a region with a node: the parties' order decides, on its least loaded node.
        {{{{3, 20}}}, live, 1, {1, "c:1"}},
        // The parties' region has no node either: any live node.
        {{}, {live[0]}, 6, {0, "a:1"}},
        // No node is live: the region alone, and the client dials what it knows.
        {{{{0, 30}}}, {}, 0, {0, ""}},
    };
    for (const Case& c : cases) {
        const Placement got = PlaceMatch(c.players, c.live, c.fallback);
        EXPECT_EQ(got.Region, c.wanted.Region) << c.wanted.Node;
        EXPECT_EQ(got.Node, c.wanted.Node);
    }
}

TEST(RealtimeNodes, StoredRegionsKeepOnlyWhatAMeasureGives) {
    const std::string text =
        R"({"regions": [{"region": 2, "ping": 64}, {"region": 4, "ping": 10}, {"region": 14, "ping": 10},
                        {"region": 0, "ping": 0}, {"region": 1, "ping": "fast"}, {"region": 2, "ping": 5},
                        {"region": 3, "ping": 1000}]})";
    const auto pings = StoredRegionPings(text);
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].region, 2);
    EXPECT_EQ(pings[0].ping, 64);
    EXPECT_EQ(pings[1].region, 3);
    EXPECT_TRUE(StoredRegionPings("not json").empty());
    EXPECT_TRUE(StoredRegionPings("{}").empty());
}

TEST_F(Parties, CancelAndDisconnectEmptyTheQueue) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    const std::string party = Create(ann);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Ready(bo, party);
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    // A member stops the party's search as the host would; the host hears it.
    EXPECT_EQ(ErrorName(Ask(bo, "CallToCancelMatchmaking", R"({"partyId": ")" + party + R"("})")), "");
    EXPECT_EQ(Take(ann, "CancelMatchmaking").size(), 1u);
    backend.clock.Advance(60000);
    Round();
    EXPECT_TRUE(Take(ann, "MatchFound").empty());
    Ready(bo, party);
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    // Any member cancels by itself, whatever code it sends; the search is over for the whole party.
    EXPECT_EQ(
        ErrorName(Ask(bo, "", R"({"action": "cancel", "matchShortCode": "KING_MATCH", "skill": 0})", "matchmaking")),
        "");
    EXPECT_EQ(ErrorName(Ask(bo, "", R"({"action": "join"})", "matchmaking")), "badAttributes");
    backend.clock.Advance(60000);
    Round();
    EXPECT_TRUE(Take(ann, "MatchFound").empty());

    // Queued again, then the host's link drops: bo is host of a party with no ticket.
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    ann.client->session->OnClosed();
    backend.Settle();
    Collect();
    auto left = Take(bo, "LeaveParty");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Data.Find("owner")->AsString(), bo.id);
    EXPECT_EQ(Take(bo, "CancelMatchmaking").size(), 1u);
    backend.clock.Advance(60000);
    Round();
    EXPECT_TRUE(Take(bo, "MatchFound").empty());
    // bo alone may search again, and is matched with bots after the wait.
    ASSERT_EQ(ErrorName(Queue(bo, 0)), "");
    backend.clock.Advance(10000);
    Round();
    auto found = Take(bo, "MatchFound");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Data.Find("participants")->AsArray().size(), 1u);
}

// What friends and inviters see of a player follows its party: in it, ready, searching, playing, out of it.
TEST_F(Parties, PartyEventsStoreThePlayersStatusAndItsProfileShowsIt) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    // The status cy sees in a player's profile.
    auto seen = [&](const Player& p) {
        const Message reply = Ask(cy, "GetPlayerProfile", R"({"id": ")" + p.id + R"(", "isFullProfile": 0})");
        return ScriptData(reply).Find("playerProfile")->Find("profile")->Find("statusPlaying")->AsInt();
    };
    const std::string party = Create(ann);
    EXPECT_EQ(seen(ann), kStatusInParty);
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"(", "regions": {}})");
    EXPECT_EQ(seen(bo), kStatusInParty);
    Ready(bo, party);
    EXPECT_EQ(seen(bo), kStatusInPartyReady);
    EXPECT_EQ(seen(ann), kStatusInParty) << "the host has no ready state";
    ASSERT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", R"({"partyId": ")" + party + R"("})")), "");
    EXPECT_EQ(seen(ann), kStatusFindingBattle);
    EXPECT_EQ(seen(bo), kStatusFindingBattle);
    ASSERT_EQ(ErrorName(Ask(bo, "CallToCancelMatchmaking", R"({"partyId": ")" + party + R"("})")), "");
    EXPECT_EQ(seen(ann), kStatusInParty);
    EXPECT_EQ(seen(bo), kStatusInPartyReady) << "a cancel leaves the member's ready as the store has it";
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    EXPECT_EQ(seen(bo), kStatusFindingBattle) << "the queue request of a party searches as its call does";
    backend.clock.Advance(10000);
    Round();
    ASSERT_EQ(Take(bo, "MatchFound").size(), 1u);
    EXPECT_EQ(seen(ann), kStatusInBattle);
    EXPECT_EQ(seen(bo), kStatusInBattle);
    // Nobody is put out of the party whose match it plays.
    EXPECT_EQ(ErrorName(Ask(ann, "KickPlayerFromParty",
                            R"({"kickedPlayerId": ")" + bo.id + R"(", "partyId": ")" + party + R"("})")),
              "matched");
    EXPECT_TRUE(Take(bo, "KickPlayer").empty());
    // Leaving the played match's party keeps the battle told; leaving a lobby is being back online, and a
    // player gone from every node is offline.
    Ask(bo, "LeaveParty", R"({"teamId": ""})");
    EXPECT_EQ(seen(bo), kStatusInBattle);
    EXPECT_EQ(seen(ann), kStatusInBattle) << "the one left behind still plays";
    Player& dee = Join("dee");
    Player& eve = Join("eve");
    const std::string lobby = Create(dee);
    Ask(eve, "JoinParty", R"({"teamId": ")" + lobby + R"(", "regions": {}})");
    Ask(eve, "LeaveParty", R"({"teamId": ""})");
    EXPECT_EQ(seen(eve), kStatusOnline);
    Ask(eve, "JoinParty", R"({"teamId": ")" + lobby + R"(", "regions": {}})");
    Ready(eve, lobby);
    dee.client->session->OnClosed();
    backend.Settle();
    Collect();
    EXPECT_EQ(seen(dee), kStatusOffline);
    EXPECT_EQ(seen(eve), kStatusInParty) << "the member left behind hosts the party now, with no ready state";
}

// A player in a running match, or in a search, comes into no party and no queue by any road: it would be placed
// twice. The match ends for it with its verified outcome, its own battle end, or the time a match can last.
TEST_F(Parties, APlayerInAMatchOrASearchIsPlacedNowhereElse) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    const std::string annParty = Create(ann);
    ASSERT_EQ(ErrorName(Queue(ann, 0)), "");
    const std::string cyParty = Create(cy);
    // Searching: neither a new party nor another's.
    EXPECT_EQ(Code(Ask(ann, "CreateParty", R"({"gameMode": "KING", "region": 1})"), "error"), "-10");
    EXPECT_EQ(Code(Ask(ann, "JoinParty", R"({"teamId": ")" + cyParty + R"("})"), "error"), "-10");
    backend.clock.Advance(10000);
    Round();
    auto found = Take(ann, "MatchFound");
    ASSERT_EQ(found.size(), 1u);
    const std::string room = found[0].Data.Find("room")->AsString();

    // In the match: ann leaves its party (the game lets it), and every way back in is refused.
    EXPECT_EQ(ErrorName(Ask(ann, "LeaveParty", R"({"teamId": ")" + annParty + R"("})")), "");
    EXPECT_EQ(Code(Ask(ann, "CreateParty", R"({"gameMode": "RANKED", "region": 1})"), "error"), "-10");
    EXPECT_EQ(Code(Ask(ann, "JoinParty", R"({"teamId": ")" + cyParty + R"("})"), "error"), "-10");
    // A party that holds her all the same (a member row put there by other means) neither searches nor queues.
    backend.store->Run([&](Transaction& tx) {
        tx.Execute(
            "INSERT INTO party_members (player_id, party_id, display_name, ready, regions, joined_seq) "
            "VALUES (?, ?, 'ann', 1, '{}', 9)",
            {ann.id, cyParty});
    });
    EXPECT_EQ(ErrorName(Ask(cy, "CallForMatchmaking", R"({"partyId": ")" + cyParty + R"("})")), "matched");
    EXPECT_EQ(ErrorName(Queue(cy, 0)), "matched");
    backend.store->Run([&](Transaction& tx) {
        tx.Execute("DELETE FROM party_members WHERE player_id = ?", {ann.id});
        EXPECT_TRUE(tx.Query("SELECT 1 FROM matchmaking_tickets").empty()) << "a refused queue leaves no ticket";
    });
    // Others are not held back by her match.
    EXPECT_EQ(ErrorName(Ask(bo, "JoinParty", R"({"teamId": ")" + cyParty + R"("})")), "");

    // Ended, by its verified outcome: she is free again.
    backend.store->Run(
        [&](Transaction& tx) { tx.Execute("INSERT INTO verified_matches VALUES (?, 0, 100, 60, 1, 0, 0)", {room}); });
    EXPECT_EQ(ErrorName(Ask(ann, "CreateParty", R"({"gameMode": "RANKED", "region": 1})")), "");

    // A match nobody ends holds its players only as long as a match can last.
    Player& dee = Join("dee");
    Create(dee);
    ASSERT_EQ(ErrorName(Queue(dee, 0)), "");
    backend.clock.Advance(10000);
    Round();
    ASSERT_EQ(Take(dee, "MatchFound").size(), 1u);
    Ask(dee, "LeaveParty", R"({"teamId": ""})");
    EXPECT_EQ(Code(Ask(dee, "CreateParty", R"({"gameMode": "RANKED", "region": 1})"), "error"), "-10");
    backend.clock.Advance(kPlayingSeconds * 1000);
    EXPECT_EQ(ErrorName(Ask(dee, "CreateParty", R"({"gameMode": "RANKED", "region": 1})")), "");

    // A search whose queue request was refused (no ticket) is over with the typed cancel all the same.
    Player& eve = Join("eve");
    const std::string eveParty = Create(eve);
    ASSERT_EQ(ErrorName(Ask(eve, "CallForMatchmaking", R"({"partyId": ")" + eveParty + R"("})")), "");
    EXPECT_EQ(ErrorName(Queue(eve, 5)), "badAttributes") << "a ranked party does not queue for king";
    EXPECT_EQ(ErrorName(Ask(eve, "", R"({"action": "cancel", "matchShortCode": "PM"})", "matchmaking")), "");
    EXPECT_EQ(ErrorName(Ask(eve, "CreateParty", R"({"gameMode": "RANKED", "region": 1})")), "");
}

TEST_F(Parties, ACustomBattleSeatsEachJoinerAndRelaysSidesBotsAndArenaToTheOthersOnly) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    const std::string party = Create(ann, "CUSTOM_MODE");
    const std::string named = R"("partyId": ")" + party + R"(")";
    auto join = [&](Player& p) {
        return Protocol::ReadRecord<Protocol::CustomPartyRecord>(
            ScriptData(Ask(p, "JoinParty", R"({"teamId": ")" + party + R"("})")));
    };

    // The host plays blue; the first joiner goes to the emptier side.
    auto boJoined = join(bo);
    EXPECT_EQ(boJoined.team, Protocol::kRedTeam);
    EXPECT_EQ(boJoined.blueTeamMembers, std::vector<std::string>{ann.id});
    EXPECT_EQ(boJoined.redTeamMembers, std::vector<std::string>{bo.id});
    auto joins = Take(ann, "JoinParty");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].Data.Find("team")->AsInt(), Protocol::kRedTeam);

    // Two bots a side fill every place; the host is not told of its own fill.
    ASSERT_EQ(ErrorName(Ask(ann, "FillBotsCustomBattle", "{" + named + R"(, "blueBotsCount": 2, "redBotsCount": 2})")),
              "");
    auto filled = Take(bo, "FilledAllBots");
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].Data.Find("blueBotsCount")->AsInt(), 2);
    EXPECT_TRUE(Take(ann, "FilledAllBots").empty());

    // A joiner into a party whose places are all taken displaces a bot; the host's kick then removes it once.
    auto cyJoined = join(cy);
    EXPECT_EQ(cyJoined.team, Protocol::kBlueTeam);
    EXPECT_EQ(cyJoined.blueTeamBotsCount, 2);
    EXPECT_EQ(cyJoined.redTeamBotsCount, 2);
    ASSERT_EQ(ErrorName(Ask(ann, "KickBotCustomBattle",
                            "{" + named + R"(, "botTeam": 1, "slotIndex": 2, "hasUIUpdate": 0})")),
              "");
    for (Player* p : {&bo, &cy}) {
        auto removed = Take(*p, "RemoveBot");
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].Data.Find("slotIndex")->AsInt(), 2);
        EXPECT_EQ(removed[0].Data.Find("hasUIUpdate")->AsInt(), 0);
    }

    ASSERT_EQ(ErrorName(Ask(ann, "ChangeCustomBattleMap", "{" + named + R"(, "mapId": 7})")), "");
    EXPECT_EQ(Take(bo, "ChangeMap").at(0).Data.Find("mapId")->AsInt(), 7);
    EXPECT_EQ(Take(cy, "ChangeMap").size(), 1u);

    // Blue holds ann, cy and a bot: bo cannot cross. Red holds bo and two bots until one is kicked.
    EXPECT_EQ(Code(Ask(bo, "ChangeCustomModeTeam", "{" + named + "}"), "error"), "-2");
    EXPECT_EQ(Code(Ask(cy, "ChangeCustomModeTeam", "{" + named + "}"), "error"), "-2");
    Ask(ann, "KickBotCustomBattle", "{" + named + R"(, "botTeam": 2, "slotIndex": 0, "hasUIUpdate": 1})");
    const Message crossed = Ask(cy, "ChangeCustomModeTeam", "{" + named + "}");
    ASSERT_EQ(ErrorName(crossed), "");
    EXPECT_EQ(ScriptData(crossed).Find("team")->AsInt(), Protocol::kRedTeam);
    for (Player* p : {&ann, &bo}) {
        auto moved = Take(*p, "ChangeCustomTeam");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].Data.Find("playerId")->AsString(), cy.id);
        EXPECT_EQ(moved[0].Data.Find("team")->AsInt(), Protocol::kRedTeam);
    }
    EXPECT_TRUE(Take(cy, "ChangeCustomTeam").empty());

    // A rejoin shows the sides as they stand now.
    auto again = join(bo);
    EXPECT_EQ(again.blueTeamMembers, std::vector<std::string>{ann.id});
    EXPECT_EQ(again.redTeamMembers, (std::vector<std::string>{bo.id, cy.id}));
    EXPECT_EQ(again.blueTeamBotsCount, 1);
    EXPECT_EQ(again.redTeamBotsCount, 1);
}

TEST_F(Parties, CustomBattleRefusalsChangeNothingAndTellNobody) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& dee = Join("dee");
    const std::string party = Create(ann, "CUSTOM_MODE");
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    const std::string ranked = Create(dee);
    const std::string named = R"("partyId": ")" + party + R"(")";
    for (auto& [name, p] : players) p.pushes.clear();

    struct Case {
        Player* who;
        std::string key, attributes, errorName, code;
    };
    const std::vector<Case> cases = {
        {&bo, "ChangeCustomBattleMap", "{" + named + R"(, "mapId": 4})", "notHost", ""},
        {&ann, "ChangeCustomBattleMap", "{" + named + R"(, "mapId": 10})", "badAttributes", ""},
        {&ann, "ChangeCustomBattleMap", "{" + named + R"(, "mapId": 0})", "badAttributes", ""},
        {&dee, "ChangeCustomBattleMap", R"({"partyId": ")" + ranked + R"(", "mapId": 4})", "badAttributes", ""},
        {&bo, "FillBotsCustomBattle", "{" + named + R"(, "blueBotsCount": 2, "redBotsCount": 2})", "notHost", ""},
        {&ann, "FillBotsCustomBattle", "{" + named + R"(, "blueBotsCount": 3, "redBotsCount": 0})", "badAttributes",
         ""},
        {&ann, "FillBotsCustomBattle", "{" + named + R"(, "blueBotsCount": -1, "redBotsCount": 2})", "badAttributes",
         ""},
        {&ann, "KickBotCustomBattle", "{" + named + R"(, "botTeam": 1, "slotIndex": 0, "hasUIUpdate": 1})",
         "notAllowed", ""},
        {&ann, "KickBotCustomBattle", "{" + named + R"(, "botTeam": 3, "slotIndex": 0, "hasUIUpdate": 1})",
         "badAttributes", ""},
        {&ann, "KickBotCustomBattle", "{" + named + R"(, "botTeam": 1, "slotIndex": 5, "hasUIUpdate": 1})",
         "badAttributes", ""},
        {&ann, "AddOrRemoveBotsCustomParty", "{" + named + R"(, "teamId": 2, "amount": -1})", "badAttributes", ""},
        {&ann, "AddOrRemoveBotsCustomParty", "{" + named + R"(, "teamId": 2, "amount": 3})", "badAttributes", ""},
        // A room found by its name from a lobby of another mode is none.
        {&dee, "JoinParty", R"({"teamId": ")" + party + R"(", "gameMode": "RANKED"})", "error", "-4"},
        // A party the sender is not in: the game leaves it.
        {&dee, "ChangeCustomModeTeam", "{" + named + "}", "error", "-100"},
        {&dee, "FillBotsCustomBattle", "{" + named + R"(, "blueBotsCount": 1, "redBotsCount": 1})", "error", "-100"},
    };
    for (const Case& c : cases) {
        const Message reply = Ask(*c.who, c.key, c.attributes);
        EXPECT_EQ(ErrorName(reply), c.errorName) << c.key << " " << c.attributes;
        if (!c.code.empty()) {
            EXPECT_EQ(Code(reply, c.errorName), c.code) << c.key;
        }
    }
    // A ready member keeps its side, and once the search began nothing changes.
    Ready(bo, party);
    EXPECT_EQ(ErrorName(Ask(bo, "ChangeCustomModeTeam", "{" + named + "}")), "notAllowed");
    ASSERT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", "{" + named + "}")), "");
    EXPECT_EQ(Code(Ask(ann, "ChangeCustomBattleMap", "{" + named + R"(, "mapId": 4})"), "error"), "-10");
    for (auto& [name, p] : players) {
        std::erase_if(p.pushes, [](const Protocol::Push& push) {
            return push.Code == "ChangeInfoParty" || push.Code == "MatchFound";
        });
        EXPECT_TRUE(p.pushes.empty()) << name << " got " << p.pushes.front().Code;
    }
    auto record = Protocol::ReadRecord<Protocol::CustomPartyRecord>(
        ScriptData(Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})")));
    EXPECT_EQ(record.blueTeamBotsCount + record.redTeamBotsCount, 0);
    EXPECT_EQ(record.redTeamMembers, std::vector<std::string>{bo.id});
}

TEST_F(Parties, ACustomBattleStartsAtOnceWithEachPlayersSideAndTheBotsOfEach) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    const std::string party = Create(ann, "CUSTOM_MODE");
    const std::string named = R"("partyId": ")" + party + R"(")";
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    // A custom battle offers every hero, owned or not; the match found shows it.
    ASSERT_EQ(ErrorName(Ask(bo, "ChangeInfoParty",
                            R"({"teamId": ")" + party + R"(", "hero": 5, "s1": 1, "s2": 2, "skin": 500})")),
              "");
    // Blue: ann; red: bo. Not before bo is ready, nor with a side empty.
    EXPECT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", "{" + named + "}")), "notReady");
    Ready(bo, party);
    ASSERT_EQ(ErrorName(Ask(ann, "FillBotsCustomBattle", "{" + named + R"(, "blueBotsCount": 2, "redBotsCount": 2})")),
              "");
    EXPECT_EQ(ErrorName(Ask(bo, "CallForMatchmaking", "{" + named + "}")), "notHost");
    ASSERT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", "{" + named + "}")), "");

    // Both are told, the host too, in one order; nobody queued.
    auto forAnn = Take(ann, "MatchFound");
    auto forBo = Take(bo, "MatchFound");
    ASSERT_EQ(forAnn.size(), 1u);
    ASSERT_EQ(forBo.size(), 1u);
    EXPECT_EQ(forAnn[0].Data, forBo[0].Data);
    auto match = Protocol::ReadRecord<Protocol::MatchFoundPush>(forAnn[0].Data);
    EXPECT_TRUE(std::regex_match(match.matchId, std::regex("[0-9a-f]{32}"))) << match.matchId;
    EXPECT_EQ(match.room, "CrossLobbyTEAM_COLLECT_STAR" + match.matchId);
    EXPECT_EQ(match.matchData.hostId, ann.id);
    EXPECT_EQ(match.matchData.blueBots, 2);
    EXPECT_EQ(match.matchData.redBots, 2);
    ASSERT_EQ(match.participants.size(), 2u);
    std::map<std::string, int64_t> sides;
    for (const auto& p : match.participants) sides[p.id] = p.scriptData.Find("team")->AsInt();
    EXPECT_EQ(sides, (std::map<std::string, int64_t>{{ann.id, 1}, {bo.id, 2}}));
    EXPECT_EQ(match.participants[1].scriptData.Find("heroUsing")->AsInt(), 5);
    backend.store->Run([&](Transaction& tx) {
        EXPECT_FALSE(MatchRoomRefusal(tx, match.room, ann.id));
        EXPECT_FALSE(MatchRoomRefusal(tx, match.room, bo.id));
        EXPECT_TRUE(MatchRoomRefusal(tx, match.room, "someone-else"));
    });
    // Playing: the lobby's controls are refused, and a second start forms no second match.
    EXPECT_EQ(Code(Ask(ann, "CallForMatchmaking", "{" + named + "}"), "error"), "-10");
    EXPECT_EQ(
        Code(Ask(ann, "KickBotCustomBattle", "{" + named + R"(, "botTeam": 1, "slotIndex": 0, "hasUIUpdate": 1})"),
             "error"),
        "-10");
    EXPECT_TRUE(Take(bo, "MatchFound").empty());
}

// Back from a custom battle: a member looks its party up, and once a member's battle end comes in the party is
// in its lobby again, each member to ready again, and the host sets up and starts the next match.
TEST_F(Parties, ACustomPartyIsLookedUpByItsMembersAndPlaysAgainAfterItsBattleEnd) {
    Player& ann = Join("ann");
    Player& bo = Join("bo");
    Player& cy = Join("cy");
    const std::string party = Create(ann, "CUSTOM_MODE");
    const std::string named = "{" + std::string(R"("partyId": ")") + party + R"("})";
    Ask(bo, "JoinParty", R"({"teamId": ")" + party + R"("})");
    Ready(bo, party);
    ASSERT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", named)), "");
    auto found = Take(bo, "MatchFound");
    ASSERT_EQ(found.size(), 1u);
    const auto match = Protocol::ReadRecord<Protocol::MatchFoundPush>(found[0].Data);

    const std::string team = R"({"teamId": ")" + party + R"("})";
    const Base::JsonValue looked = ScriptData(Ask(bo, "GetTeam", team));
    EXPECT_EQ(looked.Find("teamId")->AsString(), party);
    EXPECT_EQ(looked.Find("owner")->AsString(), ann.id);
    EXPECT_EQ(looked.Find("members")->AsArray().size(), 2u);
    EXPECT_EQ(looked.Find("team")->AsInt(), 2) << "bo's side";
    EXPECT_EQ(ErrorName(Ask(cy, "GetTeam", team)), "notInParty") << "nobody else's party";
    EXPECT_EQ(ErrorName(Ask(bo, "GetTeam", R"({"teamId": ""})")), "badAttributes");

    const std::string mapTo2 = "{" + std::string(R"("partyId": ")") + party + R"(", "mapId": 2})";
    EXPECT_EQ(Code(Ask(ann, "ChangeCustomBattleMap", mapTo2), "error"), "-10") << "still playing";
    // The battle end of somebody who did not play the match changes nothing.
    auto battleEnd = [&](Player& p) {
        backend.clock.Advance(50);
        backend.Send(*p.client, R"({"id": 7, "key": "BattleEndNew2", "grantKey": "end-)" + p.id +
                                    R"(", "attributes": {"heroId": 3, "s1": 1, "s2": 2, "data": {"matchId": ")" +
                                    match.room + R"(-1767225600", "result": 1}}})");
        backend.Take(*p.client);
        Collect();
    };
    battleEnd(cy);
    EXPECT_EQ(Code(Ask(ann, "ChangeCustomBattleMap", mapTo2), "error"), "-10");
    battleEnd(bo);
    EXPECT_EQ(ErrorName(Ask(ann, "ChangeCustomBattleMap", mapTo2)), "") << "the lobby again";
    EXPECT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", named)), "notReady") << "bo readies again";
    Ready(bo, party);
    backend.clock.Advance(2000);
    ASSERT_EQ(ErrorName(Ask(ann, "CallForMatchmaking", named)), "");
    EXPECT_EQ(Take(bo, "MatchFound").size(), 1u) << "a second match of the same party";
    // The host's battle end of the first match, coming late, leaves the second one playing.
    battleEnd(ann);
    EXPECT_EQ(Code(Ask(ann, "ChangeCustomBattleMap", mapTo2), "error"), "-10");
}

}  // namespace
}  // namespace Server
