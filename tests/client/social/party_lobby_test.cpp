#include "client/social/party/party_lobby.h"

#include <gtest/gtest.h>

#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

Backend::Reply Ok(const std::string& json) { return Backend::Reply::Success(Base::ParseJson(json)); }

class PartyLobbyTest : public ::testing::Test {
protected:
    PartyLobbyTest()
        : lobby(PartyLobbyNeeds{
              .service = &service,
              .parties = &parties,
              .localMember =
                  [] {
                      PartyMember me;
                      me.id = "me";
                      me.displayName = "Me";
                      return me;
                  },
              .battles = [this] { return battles; },
              .trophies = [] { return 100; },
              .playLocal = [this](Lockstep::InGameMode) { ++localMatches; },
              .playOnline = [this](const OnlineParty& party, Lockstep::InGameMode) { online.push_back(party); },
              .notice = [this](ELZel key) { notices.push_back(key); },
              .playerOffline = [this](const std::string& id) { offline.push_back(id); }}) {}

    std::string Key(std::size_t i) const { return service.sent.at(i).EventKey(); }
    bool Push(const std::string& code, const std::string& data) {
        return lobby.OnMessage({code, Base::ParseJson(data)});
    }
    // The lobby of team star, hosted by the local player; `mates` join it.
    void Hosting(const std::vector<std::pair<std::string, int>>& mates = {}) {
        lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
        service.AnswerNext(Ok(R"({"teamId": "A", "owner": "me"})"));
        for (const auto& [id, trophies] : mates) {
            Push("JoinParty", R"({"partyId": "A", "playerId": ")" + id + R"(", "displayName": ")" + id +
                                  R"(", "data": {"totalTrophie": )" + std::to_string(trophies) + "}}");
            Push("ChangeInfoParty", R"({"partyId": "A", "playerId": ")" + id + R"(", "ready": true})");
        }
    }

    GameTest::HeldService service;
    NewPartyManager parties;
    int32_t battles = 10;
    int localMatches = 0;
    std::vector<OnlineParty> online;
    std::vector<ELZel> notices;
    std::vector<std::string> offline;
    PartyLobby lobby;
};

TEST_F(PartyLobbyTest, ANewPlayerAlonePlaysLocally) {
    battles = 2;
    Hosting();
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    const std::size_t sent = service.sent.size();
    lobby.FindBattle(0);
    EXPECT_EQ(localMatches, 1);
    EXPECT_EQ(service.sent.size(), sent);

    EXPECT_EQ(PartyLobby::AverageTrophies(100, {200, 300}), 200);
    EXPECT_EQ(PartyLobby::AverageTrophies(100, {}), 100);
}

// With members, however few battles the player has, the backend finds the match.
TEST_F(PartyLobbyTest, TheHostQueuesTheReadyPartyAndCancelTakesEveryoneBack) {
    battles = 0;
    Hosting({{"B", 200}, {"C", 300}});
    ASSERT_EQ(parties.GetCurrentPartyController()->GetPlayersCount(), 3);
    const std::size_t first = service.sent.size();
    lobby.FindBattle(5);
    ASSERT_EQ(Key(first), "CallForMatchmaking");
    ASSERT_EQ(Key(first + 1), "MMTeam");
    const Base::JsonValue queued = service.sent.at(first + 1).ToJson();
    const Base::JsonValue& record = *queued.Find("attributes")->Find("data")->Find("data");
    EXPECT_EQ(record.Find("trophie")->AsInt(), 200);
    EXPECT_EQ(record.Find("listUser")->AsArray().size(), 2u);
    service.AnswerNext(Ok("{}"));  // the search started
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    lobby.CancelFindBattle();
    EXPECT_EQ(Key(service.sent.size() - 1), "CallToCancelMatchmaking");
    service.AnswerNext(Ok("{}"));  // the queue ticket
    service.AnswerNext(Ok("{}"));  // the cancel
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
}

TEST_F(PartyLobbyTest, AMatchFoundTakesATicketForItsRoomAndSetsOutWithTheOwnParty) {
    Hosting({{"B", 0}});
    lobby.FindBattle(0);
    service.AnswerNext(Ok("{}"));
    service.AnswerNext(Ok("{}"));
    ASSERT_TRUE(Push("MatchFound", R"({"matchId": "m1", "room": "CrossLobbyTEAM_COLLECT_STARm1", "inGameMode": 0,
        "matchData": {"curRegion": [1], "hostId": "me"}, "participants": [
        {"id": "me", "displayName": "Me", "scriptData": {"currentPartyId": "A"}},
        {"id": "B", "displayName": "Bee", "scriptData": {"currentPartyId": "A"}},
        {"id": "X", "displayName": "Ex", "scriptData": {"currentPartyId": "Z"}}]})"));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Starting);
    const Base::JsonValue ticket = service.sent.back().ToJson();
    EXPECT_EQ(ticket.Find("kind")->AsString(), "ticket");
    EXPECT_EQ(ticket.Find("attributes")->Find("room")->AsString(), "CrossLobbyTEAM_COLLECT_STARm1");
    service.AnswerNext(Ok(R"({"ticket": "fr1.t", "expiresAt": 9, "server": "127.0.0.1:5055"})"));
    ASSERT_EQ(online.size(), 1u);
    const OnlineParty& party = online[0];
    EXPECT_EQ(party.server.Host, "127.0.0.1");
    EXPECT_EQ(party.server.Port, 5055);
    EXPECT_EQ(party.name, "CrossLobbyTEAM_COLLECT_STARm1");
    EXPECT_EQ(party.partyId, "A");
    EXPECT_EQ(party.matchPlayers, 3);
    EXPECT_EQ(party.size, 2);
    ASSERT_EQ(party.members.size(), 1u);
    EXPECT_EQ(party.members[0].id, "B");
}

TEST_F(PartyLobbyTest, ATicketWithoutARoomServerLeavesThePartyInTheLobby) {
    Hosting();
    lobby.FindBattle(0);
    service.AnswerNext(Ok("{}"));
    service.AnswerNext(Ok("{}"));
    Push("MatchFound", R"({"matchId": "m1", "room": "r", "participants": [{"id": "me", "scriptData": {}}]})");
    service.AnswerNext(Ok(R"({"ticket": "fr1.t", "expiresAt": 9})"));
    EXPECT_TRUE(online.empty());
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_EQ(notices.back(), ELZel::PARTY_ERROR_UNKNOWN);
}

// Before any party was opened there is no current controller: the party messages are dropped, and an accepted
// invitation joins its party.
TEST_F(PartyLobbyTest, WithoutAControllerMemberMessagesAreDroppedAndAnAcceptedInvitationJoins) {
    ASSERT_EQ(parties.GetCurrentPartyController(), nullptr);
    EXPECT_FALSE(Push("JoinParty", R"({"partyId": "P", "playerId": "x", "data": {}})"));
    // Accepting joins the invitation's party in its mode.
    PartyInvitationInfo invitation;
    invitation.partyId = "P";
    invitation.invitorId = "h";
    lobby.Accept(invitation);
    EXPECT_EQ(Key(service.sent.size() - 1), "JoinParty");
    service.AnswerNext(Ok(R"({"teamId": "P", "owner": "h", "members": [
        {"id": "h", "displayName": "Host", "scriptData": {"heroUsing": 2}},
        {"id": "me", "displayName": "Me", "scriptData": {}}]})"));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_EQ(parties.GetCurrentPartyController()->HostId(), "h");
    EXPECT_FALSE(lobby.IsHost());
}

// An invitation refused because its player is offline says so, and the run hears who is offline.
TEST_F(PartyLobbyTest, AnInvitedPlayerFoundOfflineIsReported) {
    Hosting();
    lobby.Invite("gone");
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"error_code": "-1"})")));
    EXPECT_EQ(notices.back(), ELZel::PARTY_INVITE_ERROR_OFFLINE);
    EXPECT_EQ(offline, std::vector<std::string>{"gone"});
}

// A ready member played a live match: going on from its results leaves the match's party at once, ready or
// not, and names the party to regroup into; the backend's late answer to the leave keeps the play-again asked
// for meanwhile, and the regrouped party becomes the lobby's, members and host as the backend has them.
TEST_F(PartyLobbyTest, AfterAMatchThePartyIsLeftAndTheRegroupedOneIsTheLobbys) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "h"})"));
    lobby.SetReady(true);
    Push("MatchFound", R"({"matchId": "m1", "room": "r1", "participants": [{"id": "me", "scriptData": {}}]})");
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Starting);
    PartyController& party = *parties.GetCurrentPartyController();

    lobby.LeaveAfterMatch("r1-BLUE", 17);
    const std::size_t leave = service.sent.size() - 1;
    ASSERT_EQ(Key(leave), "LeaveParty");
    EXPECT_EQ(service.sent.at(leave).ToJson().Find("attributes")->Find("teamId")->AsString(), "A");
    EXPECT_TRUE(party.PartyId().empty());
    EXPECT_EQ(party.playAgainPartyId, "r1-BLUE");
    EXPECT_EQ(party.waitingForPartyTimeLeft, 17);
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed);
    party.IsPlayAgain = true;
    service.Answer(leave, Ok("{}"));
    EXPECT_TRUE(party.IsPlayAgain) << "the leave's answer does not undo the play-again";

    party.startPlayAgainTimer = true;
    party.JoinPlayAgainParty(party.playAgainPartyId, GameMode::RANKED, service, {});
    service.Answer(service.sent.size() - 1, Ok(R"({"isCreator": false, "teamId": "r1-BLUE", "owner": "h",
        "members": [{"id": "h", "displayName": "Host", "scriptData": {"heroUsing": 2}},
                    {"id": "me", "displayName": "Me", "scriptData": {}}]})"));
    lobby.TakeRegrouped();
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_FALSE(lobby.IsReady());
    EXPECT_FALSE(lobby.IsHost());
    EXPECT_TRUE(party.IsDoneLoading);
    ASSERT_EQ(party.GetOtherPlayers().size(), 1u);
    EXPECT_EQ(party.GetOtherPlayers().at("h").heroUsing, static_cast<Lockstep::HeroType>(2));
    // The regrouped party's messages are the lobby's.
    EXPECT_TRUE(Push("LeaveParty", R"({"partyId": "r1-BLUE", "playerId": "h", "owner": "me"})"));
    EXPECT_TRUE(lobby.IsHost());

    // The find battle waits out the seconds left for the others to come back.
    EXPECT_EQ(lobby.PlayAgainWaitLeft(), 17);
    const std::size_t sent = service.sent.size();
    lobby.FindBattle(0);
    EXPECT_EQ(service.sent.size(), sent);
    EXPECT_EQ(notices.back(), ELZel::PARTY_FIND_ERROR_READY);
    for (int second = 0; second < 18; ++second) party.UpdatePlayAgain(1.0f);
    EXPECT_EQ(lobby.PlayAgainWaitLeft(), 0);
    lobby.FindBattle(0);
    EXPECT_EQ(Key(sent), "CallForMatchmaking");
}

}  // namespace
}  // namespace Game
