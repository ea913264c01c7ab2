#include "client/party/party_requests.h"

#include <gtest/gtest.h>

#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

Backend::Reply Ok(const std::string& json) { return Backend::Reply::Success(Base::ParseJson(json)); }
Backend::Reply Refused(const std::string& json) { return Backend::Reply::Error(Base::ParseJson(json)); }

class PartyRequestsTest : public ::testing::Test {
protected:
    PartyRequestsTest() {
        me.id = "me";
        requests.notice = [this](ELZel key) { notices.push_back(key); };
        requests.inMenu = [this] { return inMenu; };
        // The lobby draws the party it joined or made at once.
        requests.onJoinOrCreateCallback = [this](const std::string&) { LobbyShown(); };
    }
    void LobbyShown() {
        party.IsLoading = false;
        party.IsDoneLoading = true;
    }
    Base::JsonValue Sent(std::size_t i) const { return service.sent.at(i).ToJson(); }
    // In party P1 of host H with member M (ready).
    void Joined() {
        requests.JoinParty(me, "P1", {{.region = 1, .count = 3, .ping = 40}}, {});
        service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "H", "teamRegion": 1, "members": [
            {"id": "H", "displayName": "Host", "scriptData": {"heroUsing": 3, "status": 3, "regions": [
                {"region": 1, "count": 3, "ping": 40}, {"region": 4, "count": 1, "ping": 20},
                {"region": 2, "count": 0, "ping": 1000}, {"region": 99, "ping": 30}]}},
            {"id": "me", "displayName": "Me", "scriptData": {}},
            {"id": "M", "displayName": "Mate", "scriptData": {"status": 4}}]})"));
    }
    void Push(const std::string& code, const std::string& data) {
        EXPECT_TRUE(requests.OnMessage({code, Base::ParseJson(data)})) << code;
    }

    GameTest::HeldService service;
    RankedBattlePartyController party;
    PartyRequests requests{service, party};
    PartyMember me;
    std::vector<ELZel> notices;
    bool inMenu = true;
};

TEST_F(PartyRequestsTest, CreateAndJoinTakeTheBackendsParty) {
    std::string created;
    requests.onJoinOrCreateCallback = [&](const std::string& id) {
        created = id;
        LobbyShown();
    };
    bool failed = true;
    requests.CreateParty(me, 2, {{.region = 2, .count = 7, .ping = 64}, {.region = 1, .count = 2, .ping = 120}},
                         [&](bool hasErrors) { failed = hasErrors; });
    const Base::JsonValue create = Sent(0);
    EXPECT_EQ(create.Find("key")->AsString(), "CreateParty");
    const Base::JsonValue& a = *create.Find("attributes");
    EXPECT_EQ(a.Find("gameMode")->AsString(), "RANKED");
    EXPECT_EQ(a.Find("region")->AsInt(), 2);
    // The regions list sits two levels down, each with the ping this device measured.
    const auto& sentRegions = a.Find("regions")->Find("regions")->Find("regions")->AsArray();
    ASSERT_EQ(sentRegions.size(), 2u);
    EXPECT_EQ(sentRegions[0].Find("region")->AsInt(), 2);
    EXPECT_EQ(sentRegions[0].Find("count")->AsInt(), 7);
    EXPECT_EQ(sentRegions[0].Find("ping")->AsInt(), 64);
    EXPECT_EQ(sentRegions[1].Find("ping")->AsInt(), 120);
    service.AnswerNext(Ok(R"({"teamId": "T9", "owner": "me"})"));
    EXPECT_FALSE(failed);
    EXPECT_EQ(created, "T9");
    EXPECT_TRUE(party.CheckIsHost("me"));

    Joined();
    EXPECT_EQ(party.PartyId(), "P1");
    EXPECT_EQ(party.HostId(), "H");
    EXPECT_EQ(party.GetPlayersCount(), 3);
    EXPECT_EQ(party.GetOtherPlayers().at("H").heroUsing, static_cast<Lockstep::HeroType>(3));
    // Of a member's regions only a measured ping to a real region counts: "none", 1000 and no region are left out.
    const std::vector<RegionDataInfo>& hostRegions = party.GetOtherPlayers().at("H").regions;
    ASSERT_EQ(hostRegions.size(), 1u);
    EXPECT_EQ(hostRegions[0].region, 1);
    EXPECT_EQ(hostRegions[0].ping, 40);
    EXPECT_EQ(party.GetReadyPlayers(), std::vector<std::string>{"M"});
}

TEST_F(PartyRequestsTest, RefusalsShowTheirNotices) {
    JoinPartyErrors got = JoinPartyErrors::SUCCESS;
    requests.JoinParty(me, "gone", {}, [&](JoinPartyErrors e) { got = e; });
    service.AnswerNext(Refused(R"({"error": "-4"})"));
    EXPECT_EQ(got, JoinPartyErrors::INVALID_TEAM_ID);
    EXPECT_FALSE(party.IsLoading);
    EXPECT_EQ(notices.back(), ELZel::PARTY_JOIN_ERROR_DISBANNED);

    Joined();
    struct Case {
        const char* error;
        ELZel notice;
    };
    for (const Case& c : {Case{R"({"error_code": "-1"})", ELZel::PARTY_INVITE_ERROR_OFFLINE},
                          Case{R"({"error_code": -100})", ELZel::PARTY_INVITE_ERROR_BLOCKED},
                          Case{R"({"unavailable": "lost"})", ELZel::PARTY_ERROR_UNKNOWN}}) {
        requests.InviteToParty("friend", Lockstep::InGameMode::TEAM_COLLECT_STAR);
        service.AnswerNext(Refused(c.error));
        EXPECT_EQ(notices.back(), c.notice) << c.error;
    }
    EXPECT_EQ(party.PartyId(), "P1");
    // An offline player is said to be so, once, with its id.
    std::vector<std::string> offline;
    requests.onInvitedOffline = [&](const std::string& id) { offline.push_back(id); };
    requests.InviteToParty("gone-home", Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Refused(R"({"error_code": "-1"})"));
    requests.InviteToParty("friend", Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Refused(R"({"error_code": -100})"));
    EXPECT_EQ(offline, std::vector<std::string>{"gone-home"});
    // An invitation from a party the backend no longer has ends the party, and the player goes home.
    int home = 0;
    requests.onLeftForHome = [&] { ++home; };
    requests.InviteToParty("friend", Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Refused(R"({"error_code": "-2"})"));
    EXPECT_TRUE(party.PartyId().empty()) << "an invitation from no party resets it";
    EXPECT_EQ(notices.back(), ELZel::PARTY_ERROR_UNKNOWN);
    EXPECT_EQ(home, 1);
    // So does a leave of a party of local play, which asks the backend nothing.
    party.CreateParty(me);
    const std::size_t sent = service.sent.size();
    requests.LeaveParty();
    EXPECT_EQ(service.sent.size(), sent);
    EXPECT_TRUE(party.PartyId().empty());
    EXPECT_EQ(home, 2);
}

// Member messages wait while the lobby builds the party, and then go by the party it built; in the menu with no
// lobby built they are dropped; in a match they change the party and tell nobody.
TEST_F(PartyRequestsTest, MemberMessagesWaitForTheLobbyAndTellNobodyInAMatch) {
    std::vector<std::string> told;
    requests.onAnotherJoinsCallback = [&](const PartyMember& m) { told.push_back("joined " + m.id); };
    requests.onAnotherLeavesCallback = [&](const std::string& id) { told.push_back("left " + id); };
    requests.onJoinOrCreateCallback = {};  // no lobby draws the party
    requests.JoinParty(me, "P1", {}, {});
    // The backend's word of the party comes before the join's own reply.
    Push("JoinParty", R"({"partyId": "P1", "playerId": "N", "displayName": "New", "data": {}})");
    Push("JoinParty", R"({"partyId": "OLD", "playerId": "X", "displayName": "x", "data": {}})");
    service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "H", "members": [
        {"id": "H", "displayName": "Host", "scriptData": {}}, {"id": "me", "displayName": "Me", "scriptData": {}}]})"));
    EXPECT_EQ(party.GetPlayersCount(), 2) << "held while the lobby builds the party";
    LobbyShown();
    requests.ReleaseHeldMessages();
    EXPECT_EQ(party.GetPlayersCount(), 3);
    EXPECT_EQ(told, std::vector<std::string>{"joined N"}) << "another party's message is dropped";

    inMenu = false;
    Push("LeaveParty", R"({"partyId": "P1", "playerId": "N", "owner": "H"})");
    EXPECT_FALSE(party.CheckIsInMyParty("N"));
    EXPECT_EQ(told.size(), 1u) << "nothing is told in a match";

    inMenu = true;
    party.IsDoneLoading = false;
    Push("JoinParty", R"({"partyId": "P1", "playerId": "Q", "displayName": "Q", "data": {}})");
    EXPECT_FALSE(party.CheckIsInMyParty("Q")) << "no lobby built the party";
}

TEST_F(PartyRequestsTest, MessagesOfAnotherPartyAreDroppedAndOursApplied) {
    Joined();
    std::vector<std::string> order;
    requests.onChangeReadyCallback = [&](bool ready) { order.push_back(ready ? "ready" : "unready"); };
    requests.onChangeHostCallback = [&](const std::string& id) { order.push_back("host " + id); };
    requests.onAnotherLeavesCallback = [&](const std::string& id) { order.push_back("left " + id); };

    Push("JoinParty", R"({"partyId": "OTHER", "playerId": "X", "displayName": "x", "data": {}})");
    EXPECT_EQ(party.GetPlayersCount(), 3);
    Push("JoinParty", R"({"partyId": "P1", "playerId": "N", "displayName": "New", "data": {"level": 7}})");
    EXPECT_EQ(party.GetOtherPlayers().at("N").level, 7);
    Push("ChangeInfoParty", R"({"partyId": "P1", "playerId": "N", "ready": true})");
    EXPECT_EQ(party.GetReadyPlayers().size(), 2u);

    // The host leaves and names the local player: its ready state goes before the host mark moves.
    Push("LeaveParty", R"({"partyId": "P1", "playerId": "H", "owner": "me"})");
    EXPECT_EQ(order, (std::vector<std::string>{"unready", "host me", "left H"}));
    EXPECT_TRUE(party.CheckIsHost("me"));
    EXPECT_FALSE(party.CheckIsInMyParty("H"));

    // The host's room call: a joined one names the room and its region to the member, a failed one sends the
    // member out of the party.
    std::vector<std::pair<std::string, int32_t>> calls;
    requests.onHostJoinedRoom = [&](const std::string& room, int32_t region) { calls.emplace_back(room, region); };
    Push("ChangeInfoParty", R"({"partyId": "P1", "findMatch": true, "matchId": "CustomModeR1", "bestRegion": 2})");
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int32_t>>{{"CustomModeR1", 2}}));
    Push("ChangeInfoParty", R"({"partyId": "P1", "findMatch": false, "matchId": "", "bestRegion": 4})");
    ASSERT_EQ(service.sent.back().EventKey(), "LeaveParty");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(requests.OnMessage({"Unrelated", Base::JsonValue::MakeObject()}));
}

TEST_F(PartyRequestsTest, WhatIsRefusedLocallySendsNothing) {
    Joined();
    const std::size_t sent = service.sent.size();
    requests.KickPlayer("M");  // not the host
    requests.ChangeReady(true);
    ASSERT_EQ(service.sent.size(), sent + 1);
    requests.LeaveParty();  // ready: refused here
    EXPECT_EQ(service.sent.size(), sent + 1);
    EXPECT_EQ(notices.back(), ELZel::PARTY_ACTIONS_ERROR_READY);

    // The host's room call goes as a ready change of status 99 with the room and region, or -99 with neither.
    for (const bool joined : {true, false}) {
        requests.CallToJoinRealtimeRoom("CustomModeR1", joined, 2);
        const Base::JsonValue call = *Sent(service.sent.size() - 1).Find("attributes");
        EXPECT_EQ(call.Find("teamId")->AsString(), "P1");
        EXPECT_EQ(call.Find("status")->AsInt(), joined ? 99 : -99);
        EXPECT_EQ(call.Find("matchId")->AsString(), joined ? "CustomModeR1" : "");
        EXPECT_EQ(call.Find("bestRegion")->AsInt(), joined ? 2 : 4);
    }

    requests.CancelMatchmaking("PM", 1200, Lockstep::InGameMode::TEAM_COLLECT_STAR, {});
    const Base::JsonValue cancel = Sent(service.sent.size() - 1);
    EXPECT_EQ(cancel.Find("kind")->AsString(), "matchmaking");
    EXPECT_EQ(cancel.Find("attributes")->Find("action")->AsString(), "cancel");
    EXPECT_EQ(cancel.Find("attributes")->Find("matchGroup")->AsString(), "0");

    // A removal is the lobby's to tell; the leave that follows only resets the party, sending nothing.
    int kicked = 0;
    requests.onKicked = [&] { ++kicked; };
    Push("KickPlayer", "{}");
    EXPECT_EQ(kicked, 1);
    EXPECT_TRUE(requests.WasKicked());
    EXPECT_FALSE(requests.IsReady());
    const std::size_t after = service.sent.size();
    requests.LeaveParty();
    EXPECT_EQ(service.sent.size(), after);
    EXPECT_TRUE(party.PartyId().empty());
}

}  // namespace
}  // namespace Game
