#include "client/party/lobby/party_lobby.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/base/enum_names.h"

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
              // 100 in every mode; an event's own trophies in its party.
              .trophies =
                  [](GameMode mode, const std::string& event) {
                      return mode == GameMode::SPECIAL_EVENT ? eventTrophies(event) : 100;
                  },
              .playLocal = [this](Lockstep::InGameMode) { ++localMatches; },
              .playOnline = [this](const OnlineParty& party, Lockstep::InGameMode) { online.push_back(party); },
              .notice = [this](ELZel key) { notices.push_back(key); },
              .toast = [this](const std::string& text) { toasts.push_back(text); },
              .bestRegions = [this] { return regions; },
              .drawSeconds = [](double lo, double) { return lo; },
              .playerOffline = [this](const std::string& id) { offline.push_back(id); },
              .changeStatus = [this](PlayerStatus status) { statuses.push_back(status); },
              .seasonSecondsLeft = [this] { return seasonLeft; },
              .eventSecondsLeft = [this](const std::string&) { return eventLeft; },
              .formatDuration = [](int32_t seconds) { return std::to_string(seconds) + "s"; },
              .dialog =
                  [this](EDialogType type, const std::vector<std::string>& params, std::function<void()> ok) {
                      dialogs.emplace_back(type, params);
                      dialogOk = std::move(ok);
                  },
              .sound = [this](LobbySound sound) { sounds.push_back(sound); },
              .question =
                  [this](EDialogType type, const std::vector<std::string>& params, std::function<void()> yes,
                         std::function<void()> no) {
                      dialogs.emplace_back(type, params);
                      answerYes = std::move(yes);
                      answerNo = std::move(no);
                  },
              .regionPing = [](int32_t region) { return region == 2 ? 85 : 0; },
              .changeRegion = [this](int32_t region) { regionsMovedTo.push_back(region); },
              .realtimeSettled = [this] { return linkReady; },
              .playingDataLocal = [this] { return localData; },
              .connectedRegion = [this] { return linkedRegion; },
              .errorOccurred = [this] { ++errors; },
              .inMenu = [this] { return inMenu; },
              .goHome = [this] { ++homes; }}) {}

    static int32_t eventTrophies(const std::string& event) { return event == "ev1" ? 640 : 0; }
    std::string Key(std::size_t i) const { return service.sent.at(i).EventKey(); }
    // The record of the queue request sent `i`-th.
    Base::JsonValue Queued(std::size_t i) const {
        EXPECT_EQ(Key(i), "MMTeam");
        return *service.sent.at(i).ToJson().Find("attributes")->Find("data")->Find("data");
    }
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
    // The local player's best regions as the connection monitor measured them.
    std::vector<RegionDataInfo> regions;
    int localMatches = 0;
    std::vector<OnlineParty> online;
    std::vector<ELZel> notices;
    std::vector<std::string> toasts;
    std::vector<LobbySound> sounds;
    // The answers of the last question, and the regions the realtime link was moved to.
    std::function<void()> answerYes, answerNo;
    std::vector<int32_t> regionsMovedTo;
    bool linkReady = true;
    // The region the realtime link is on, and the generic error dialogs shown.
    int32_t linkedRegion = 0;
    int errors = 0;
    bool localData = false;
    std::vector<std::string> offline;
    // The playing statuses the lobby told the backend, in order.
    std::vector<PlayerStatus> statuses;
    // The season's and the event's seconds left, the deadline dialogs shown and the last one's OK.
    std::optional<int32_t> seasonLeft;
    std::optional<int32_t> eventLeft;
    std::vector<std::pair<EDialogType, std::vector<std::string>>> dialogs;
    std::function<void()> dialogOk;
    // The player is in the menu; the times its lobby closed onto the home screen.
    bool inMenu = true;
    int homes = 0;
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
}

// The party's trophies are the nearest whole average, a half going to the even one.
TEST(PartyTrophies, AreTheNearestAverageWithHalvesToEven) {
    struct Case {
        int32_t own;
        std::vector<int32_t> members;
        int32_t average;
    };
    for (const auto& [own, members, average] :
         {Case{301, {100, 200}, 200}, {101, {100}, 100}, {103, {100}, 102}, {102, {100, 100}, 101}, {100, {}, 100}})
        EXPECT_EQ(PartyLobby::AverageTrophies(own, members), average) << own << " with " << members.size();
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
    EXPECT_TRUE(statuses.empty()) << "not searching before the backend took the search";
    service.AnswerNext(Ok("{}"));  // the search started
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    EXPECT_EQ(statuses, std::vector<PlayerStatus>{PlayerStatus::FINDING_BATTLE});
    lobby.CancelFindBattle();
    EXPECT_EQ(Key(service.sent.size() - 1), "CallToCancelMatchmaking");
    service.AnswerNext(Ok("{}"));  // the queue ticket
    EXPECT_EQ(statuses.size(), 1u) << "still searching until the cancel is taken";
    service.AnswerNext(Ok("{}"));  // the cancel
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_EQ(statuses, (std::vector<PlayerStatus>{PlayerStatus::FINDING_BATTLE, PlayerStatus::IN_PARTY}));
}

TEST_F(PartyLobbyTest, AMatchFoundTakesATicketForItsRoomAndSetsOutWithTheOwnParty) {
    Hosting({{"B", 201}});
    lobby.FindBattle(0);
    service.AnswerNext(Ok("{}"));
    service.AnswerNext(Ok("{}"));
    ASSERT_TRUE(Push("MatchFound", R"({"matchId": "m1", "room": "CrossLobbyTEAM_COLLECT_STARm1", "inGameMode": 0,
        "matchData": {"curRegion": [1], "hostId": "me"}, "participants": [
        {"id": "X", "displayName": "M_e", "scriptData": {"currentPartyId": "Z"}},
        {"id": "me", "displayName": "M-e 2", "scriptData": {"currentPartyId": "A"}},
        {"id": "B", "displayName": "Bee", "scriptData": {"currentPartyId": "A"}}]})"));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Starting);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), PlayerStatus::IN_BATTLE) << "in battle from the match found on";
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
    EXPECT_EQ(party.playerName, "M-e 2") << "the match's own name for the player, as the backend gave it";
    EXPECT_EQ(party.matchPlayers, 3);
    EXPECT_EQ(party.trophies, 150) << "the room it makes carries the party's average, 100 and 201";
    EXPECT_EQ(party.size, 2);
    ASSERT_EQ(party.members.size(), 1u);
    EXPECT_EQ(party.members[0].id, "B");
}

// An invitation accepted into a party that is full, gone or in its match is refused at once: the player stays
// in its own lobby, its party loaded as it was, and hears why.
TEST_F(PartyLobbyTest, AJoinRefusedAtOnceLeavesThePlayerInItsOwnLobby) {
    Hosting({{"B", 0}});
    PartyController& party = *parties.GetCurrentPartyController();
    party.IsDoneLoading = true;
    struct Case {
        const char* error;
        ELZel notice;
    };
    for (const auto& [error, notice] : {Case{R"({"error": "-2"})", ELZel::PARTY_JOIN_ERROR_MAX},
                                        {R"({"error": -4})", ELZel::PARTY_JOIN_ERROR_DISBANNED},
                                        {R"({"error": "-10"})", ELZel::PARTY_JOIN_ERROR_STARTED}}) {
        lobby.Accept({.invitorId = "X", .invitorName = "Ex", .partyId = "Z"});
        EXPECT_EQ(Key(service.sent.size() - 1), "JoinParty") << error;
        service.AnswerNext(Backend::Reply::Error(Base::ParseJson(error)));
        EXPECT_EQ(notices.back(), notice) << error;
        EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby) << error;
        EXPECT_EQ(party.PartyId(), "A") << error;
        EXPECT_EQ(party.GetPlayersCount(), 2) << error;
        EXPECT_FALSE(party.IsLoading) << error;
        EXPECT_TRUE(party.IsDoneLoading) << error;
    }
    // Still in its own party, the host searches as before.
    const std::size_t sent = service.sent.size();
    lobby.FindBattle(0);
    EXPECT_EQ(Key(sent), "CallForMatchmaking");
}

// A find battle in a season's last 299 seconds, or in a special event that ends within 300 or is not the
// player's, shows the deadline's dialog instead of searching; its OK leaves the party.
TEST_F(PartyLobbyTest, TheSeasonsAndTheEventsLastSecondsShowTheirDialogInsteadOfASearch) {
    struct Case {
        GameMode mode;
        std::optional<int32_t> season, event;
        std::optional<EDialogType> dialog;
        std::string param;
    };
    for (const auto& [mode, season, event, dialog, param] :
         {Case{GameMode::RANKED, 299, std::nullopt, EDialogType::DIALOG_001, "299s"},
          {GameMode::RANKED, 300, std::nullopt, std::nullopt, ""},
          {GameMode::KING, 12, std::nullopt, EDialogType::DIALOG_001, "12s"},
          {GameMode::RANKED, std::nullopt, std::nullopt, std::nullopt, ""},  // no season: tutorial, local data
          {GameMode::SPECIAL_EVENT, 10, 300, EDialogType::DIALOG_604, "5"},
          {GameMode::SPECIAL_EVENT, 10, 301, std::nullopt, ""},
          {GameMode::SPECIAL_EVENT, 9000, std::nullopt, EDialogType::DIALOG_604, "5"}}) {  // not the player's
        SCOPED_TRACE(
            fmt::format("{} season {} event {}", Base::EnumToString(mode), season.value_or(-1), event.value_or(-1)));
        seasonLeft = season;
        eventLeft = event;
        dialogs.clear();
        lobby.Open(mode == GameMode::KING ? Lockstep::InGameMode::KING : Lockstep::InGameMode::TEAM_COLLECT_STAR, mode);
        service.AnswerNext(Ok(R"({"teamId": "A", "owner": "me"})"));
        ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
        const std::size_t sent = service.sent.size();
        lobby.FindBattle(0);
        if (!dialog) {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(Key(sent), "CallForMatchmaking");
            service.AnswerRest(Ok("{}"));
            lobby.Leave();
            service.AnswerRest(Ok("{}"));
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].first, *dialog);
        EXPECT_EQ(dialogs[0].second, std::vector<std::string>{param});
        EXPECT_EQ(service.sent.size(), sent) << "no search is asked for";
        dialogOk();
        EXPECT_EQ(Key(sent), "LeaveParty");
        EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed);
        service.AnswerRest(Ok("{}"));
    }
}

TEST_F(PartyLobbyTest, AnEventPartyQueuesWithItsEventsTrophies) {
    eventLeft = 9000;
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::SPECIAL_EVENT);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "me"})"));
    parties.GetCurrentPartyController()->SetSpecialEventProperties("ev1", SpecialEventType::esport);
    Push("JoinParty", R"({"partyId": "A", "playerId": "B", "displayName": "B", "data": {"totalTrophie": 660}})");
    Push("ChangeInfoParty", R"({"partyId": "A", "playerId": "B", "ready": true})");
    const std::size_t sent = service.sent.size();
    lobby.FindBattle(0);
    ASSERT_EQ(Key(sent), "CallForMatchmaking");
    EXPECT_EQ(Queued(sent + 1).Find("trophie")->AsInt(), 650) << "the event's 640 beside the member's 660, not 100";
}

// A member's ready meets the same deadline; a ready member's OK is refused, the party not left.
TEST_F(PartyLobbyTest, AReadyMemberIsNotLetOutByTheDeadlinesOk) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "h"})"));
    Push("JoinParty", R"({"partyId": "A", "playerId": "h", "displayName": "Host", "data": {}})");
    lobby.SetReady(true);
    ASSERT_TRUE(lobby.IsReady());
    seasonLeft = 100;
    EXPECT_TRUE(lobby.DeadlineStops());
    const std::size_t sent = service.sent.size();
    dialogOk();
    EXPECT_EQ(service.sent.size(), sent);
    EXPECT_EQ(notices.back(), ELZel::PARTY_ACTIONS_ERROR_READY);
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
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

// While a regrouped party waits for its players to come back from their match, neither the host's find nor a
// member's ready acts: each says to wait.
TEST_F(PartyLobbyTest, DuringThePlayAgainWaitFindAndReadySayToWait) {
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "the host" : "a member");
        toasts.clear();
        lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
        service.AnswerNext(Ok(R"({"teamId": "A", "owner": "h"})"));
        Push("MatchFound", R"({"matchId": "m1", "room": "r1", "participants": [{"id": "me", "scriptData": {}}]})");
        lobby.LeaveAfterMatch("r1-BLUE", 17);
        PartyController& party = *parties.GetCurrentPartyController();
        party.IsPlayAgain = true;
        party.startPlayAgainTimer = true;
        service.AnswerRest(Ok("{}"));
        party.JoinPlayAgainParty(party.playAgainPartyId, GameMode::RANKED, service, {});
        service.AnswerNext(
            Ok(host ? R"({"isCreator": true})" : R"({"isCreator": false, "teamId": "r1-BLUE", "owner": "h", "members": [
                          {"id": "h", "displayName": "Host", "scriptData": {}}, {"id": "me", "scriptData": {}}]})"));
        lobby.TakeRegrouped();
        ASSERT_EQ(lobby.IsHost(), host);
        ASSERT_GT(lobby.PlayAgainWaitLeft(), 0);
        const std::size_t sent = service.sent.size();
        host ? lobby.FindBattle(0) : lobby.SetReady(true);
        EXPECT_EQ(toasts, std::vector<std::string>{PartyLobby::kMustWaitForOthers});
        EXPECT_EQ(service.sent.size(), sent) << "nothing is asked of the backend";
        EXPECT_FALSE(lobby.IsReady());
        lobby.Leave();
        service.AnswerRest(Ok("{}"));
    }
}

// A member the host removes is told at once in its lobby, or once it is back in the menu, and not before a regroup
// under way has built its lobby: the party is reset, asking the backend nothing, and an open lobby goes home.
TEST_F(PartyLobbyTest, AKickedMemberIsToldInTheMenuAndGoesHome) {
    auto member = [this] {
        lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
        service.AnswerNext(Ok(R"({"teamId": "A", "owner": "me"})"));
        lobby.Accept({.invitorId = "h", .invitorName = "Host", .partyId = "B"});
        service.AnswerNext(Ok(R"({"teamId": "B", "owner": "h", "members": [
            {"id": "h", "displayName": "Host", "scriptData": {}}, {"id": "me", "scriptData": {}}]})"));
        ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
        notices.clear();
        homes = 0;
    };
    member();
    const std::size_t sent = service.sent.size();
    Push("KickPlayer", "{}");
    EXPECT_EQ(notices, std::vector<ELZel>{ELZel::PARTY_KICKED});
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed);
    EXPECT_TRUE(parties.GetCurrentPartyController()->PartyId().empty());
    EXPECT_EQ(service.sent.size(), sent) << "the backend has removed the player already";

    // Away from the menu nothing changes until the home screen is back, and the player is told once.
    member();
    inMenu = false;
    Push("KickPlayer", "{}");
    lobby.Update(1.0);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(parties.GetCurrentPartyController()->PartyId(), "B");
    inMenu = true;
    lobby.MenuShown();
    EXPECT_EQ(notices, std::vector<ELZel>{ELZel::PARTY_KICKED});
    EXPECT_EQ(homes, 1);
    lobby.MenuShown();
    EXPECT_EQ(notices.size(), 1u) << "told once";

    // A regroup on its way is let finish first.
    member();
    PartyController& party = *parties.GetCurrentPartyController();
    party.IsLoading = true;
    party.IsDoneLoading = false;
    Push("KickPlayer", "{}");
    lobby.MenuShown();
    EXPECT_TRUE(notices.empty());
    party.IsLoading = false;
    party.IsDoneLoading = true;
    lobby.Update(2.0);
    EXPECT_EQ(notices, std::vector<ELZel>{ELZel::PARTY_KICKED});
    EXPECT_EQ(homes, 1);
}

// An invitation refused because the backend holds no party of the player's any more ends the party: the lobby
// closes onto the home screen.
TEST_F(PartyLobbyTest, AnInvitationFromAPartyTheBackendLostGoesHome) {
    Hosting();
    lobby.Invite("friend");
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"error_code": -2})")));
    EXPECT_EQ(notices.back(), ELZel::PARTY_ERROR_UNKNOWN);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed);
    EXPECT_TRUE(parties.GetCurrentPartyController()->PartyId().empty());
    // Its popup closing on the way home leaves nothing more.
    const std::size_t sent = service.sent.size();
    lobby.LeaveUnlessStarting();
    EXPECT_EQ(service.sent.size(), sent);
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
    EXPECT_EQ(toasts, std::vector<std::string>{PartyLobby::kMustWaitForOthers});
    for (int second = 0; second < 18; ++second) party.UpdatePlayAgain(1.0f);
    EXPECT_EQ(lobby.PlayAgainWaitLeft(), 0);
    lobby.FindBattle(0);
    EXPECT_EQ(Key(sent), "CallForMatchmaking");
}

// A search with no region measured goes by the player's first best region, else by the one the realtime link is
// on; with neither it is not sent, and the generic error dialog says something went wrong.
TEST_F(PartyLobbyTest, ASearchWithNoRegionMeasuredFallsBackOrStops) {
    struct Case {
        std::vector<RegionDataInfo> best;
        int32_t linked;
        std::optional<int32_t> queued;
    };
    for (const auto& [best, linked, queued] :
         {Case{{{.region = 3, .count = 0, .ping = 1000}}, 1, 3}, Case{{}, 1, 1},
          Case{{{.region = 4, .count = 0, .ping = 1000}}, 4, std::nullopt}, Case{{}, 4, std::nullopt}}) {
        SCOPED_TRACE(linked);
        regions = best;
        linkedRegion = linked;
        errors = 0;
        Hosting();
        const std::size_t sent = service.sent.size();
        lobby.FindBattle(0);
        if (queued) {
            const Base::JsonValue record = Queued(sent + 1);
            const auto& list = record.Find("regions")->AsArray();
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].AsInt(), *queued);
            EXPECT_EQ(errors, 0);
            service.AnswerRest(Ok("{}"));
            lobby.CancelFindBattle();
        } else {
            EXPECT_EQ(service.sent.size(), sent) << "no search is asked for";
            EXPECT_EQ(errors, 1);
            EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
        }
        service.AnswerRest(Ok("{}"));
        lobby.Leave();
        service.AnswerRest(Ok("{}"));
    }
}

// The party's measured regions go with the party and with its queue request: a region the most members measured
// comes first by the combined ping, and what no round trip measured ("none", 1000 ms) is never sent.
TEST_F(PartyLobbyTest, MeasuredRegionsGoWithThePartyAndItsSearch) {
    regions = {{.region = 2, .count = 5, .ping = 60},
               {.region = 3, .count = 4, .ping = 100},
               {.region = 4, .count = 1, .ping = 170},
               {.region = 1, .count = 0, .ping = 1000}};
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    const Base::JsonValue create = service.sent.at(0).ToJson();
    const auto& sent = create.Find("attributes")->Find("regions")->Find("regions")->Find("regions")->AsArray();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Find("ping")->AsInt(), 60);
    EXPECT_EQ(sent[1].Find("region")->AsInt(), 3);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "me"})"));
    // The mate measured only region 2: of the regions both measured, that one alone is scored.
    Push("JoinParty", R"({"partyId": "A", "playerId": "B", "displayName": "B", "data": {"regions": [
        {"region": 2, "count": 3, "ping": 100}, {"region": 4, "count": 1, "ping": 10}]}})");
    Push("ChangeInfoParty", R"({"partyId": "A", "playerId": "B", "ready": true})");
    lobby.FindBattle(0);
    const auto queued = Queued(service.sent.size() - 1).Find("regions")->AsArray();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].AsInt(), 2);

    struct Case {
        std::vector<RegionDataInfo> own;
        std::vector<std::vector<RegionDataInfo>> members;
        std::vector<int32_t> order;
    };
    for (const Case& c : {
             // Alone: the own regions by ping.
             Case{{{.region = 3, .ping = 80}, {.region = 0, .ping = 40}}, {}, {0, 3}},
             // The sum and half the spread: 60 and 100 give 200, 80 and 80 give 160.
             Case{{{.region = 2, .ping = 60}, {.region = 3, .ping = 80}},
                  {{{.region = 2, .ping = 100}, {.region = 3, .ping = 80}}},
                  {3, 2}},
             // Nothing measured yet: no region, and the backend places the match.
             Case{{{.region = 4, .ping = 170}, {.region = 1, .ping = 1000}}, {{}}, {}},
         })
        EXPECT_EQ(PartyLobby::SearchRegions(c.own, c.members), c.order);
}

// The lobby sounds its opening, a member's arrival, the search's start and cancel, and a refused action.
TEST_F(PartyLobbyTest, TheLobbySoundsWhatHappensInIt) {
    Hosting({{"B", 200}});
    lobby.FindBattle(10);
    service.AnswerNext(Ok("{}"));  // the search started
    service.AnswerNext(Ok("{}"));  // queued
    lobby.CancelFindBattle();
    service.AnswerNext(Ok("{}"));
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    lobby.RefuseWhileReady();
    Push("ChangeInfoParty", R"({"partyId": "A", "playerId": "B", "ready": false})");
    lobby.FindBattle(20);  // B is not ready
    EXPECT_EQ(sounds, (std::vector<LobbySound>{LobbySound::Opened, LobbySound::MemberJoined, LobbySound::FindPressed,
                                               LobbySound::SearchStarted, LobbySound::SearchCancelled,
                                               LobbySound::Refused, LobbySound::Refused}));
    EXPECT_EQ(notices.back(), ELZel::PARTY_FIND_ERROR_READY);
    lobby.Leave();
    service.AnswerRest(Ok("{}"));

    // A member's ready, and its taking back.
    sounds.clear();
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "C", "owner": "h"})"));
    lobby.SetReady(true);
    service.AnswerNext(Ok("{}"));
    ASSERT_TRUE(lobby.IsReady());
    lobby.SetReady(false);
    service.AnswerNext(Ok("{}"));
    EXPECT_EQ(sounds, (std::vector<LobbySound>{LobbySound::Opened, LobbySound::Ready, LobbySound::ReadyTakenBack}));
}

// A player alone cancels its queue ticket by the queue's short code (team star's high queue above 1740
// trophies); a refused cancel (the match was found) leaves the search running.
TEST_F(PartyLobbyTest, ALonePlayersCancelNamesItsQueue) {
    struct Case {
        Lockstep::InGameMode mode;
        int32_t trophies;
        const char* code;
    };
    for (const Case& c : {Case{Lockstep::InGameMode::TEAM_COLLECT_STAR, 1740, "PM"},
                          {Lockstep::InGameMode::TEAM_COLLECT_STAR, 1741, "PM_HIGH"},
                          {Lockstep::InGameMode::SOLO_SURVIVAL, 0, "SURVIVAL_MATCH_SOLO"},
                          {Lockstep::InGameMode::DUAL_SURVIVAL, 0, "SURVIVAL_MATCH_DUAL"},
                          {Lockstep::InGameMode::KING, 5000, "KING_MATCH"},
                          {Lockstep::InGameMode::SQUAD_SURVIVAL, 0, ""}})
        EXPECT_EQ(PartyLobby::CancelShortCode(c.mode, c.trophies), c.code)
            << Base::EnumToString(c.mode) << " " << c.trophies;

    Hosting();
    lobby.FindBattle(0);
    service.AnswerNext(Ok("{}"));  // the search started
    service.AnswerNext(Ok("{}"));  // queued
    lobby.CancelFindBattle();
    const Base::JsonValue cancel = service.sent.back().ToJson();
    EXPECT_EQ(cancel.Find("kind")->AsString(), "matchmaking");
    EXPECT_EQ(cancel.Find("attributes")->Find("action")->AsString(), "cancel");
    EXPECT_EQ(cancel.Find("attributes")->Find("matchShortCode")->AsString(), "PM");
    EXPECT_EQ(cancel.Find("attributes")->Find("matchGroup")->AsString(), "0");
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"matched": "found"})")));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Searching) << "refused: the search goes on";
    lobby.CancelFindBattle();
    service.AnswerNext(Ok("{}"));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_EQ(statuses.back(), PlayerStatus::IN_PARTY);
}

// After a cancelled search the host's find battle waits until the realtime link has settled (on local data, two
// seconds); a member who becomes the host is back in the party, and the backend hears so.
TEST_F(PartyLobbyTest, TheHostsFindWaitsAfterACancelAndANewHostIsInTheParty) {
    Hosting({{"B", 200}});
    lobby.FindBattle(10);
    service.AnswerNext(Ok("{}"));  // the search started
    service.AnswerNext(Ok("{}"));  // queued
    linkReady = false;
    lobby.CancelFindBattle();
    service.AnswerNext(Ok("{}"));
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_TRUE(lobby.FindBlocked());
    const std::size_t before = service.sent.size();
    lobby.FindBattle(11);
    EXPECT_EQ(service.sent.size(), before) << "the link is not back";
    EXPECT_EQ(notices.back(), ELZel::PARTY_FIND_ERROR_READY);
    linkReady = true;
    lobby.Update(12);
    EXPECT_FALSE(lobby.FindBlocked());
    lobby.FindBattle(12);
    EXPECT_GT(service.sent.size(), before);
    service.AnswerNext(Ok("{}"));
    service.AnswerNext(Ok("{}"));
    localData = true;
    lobby.CancelFindBattle();
    service.AnswerNext(Ok("{}"));
    lobby.Update(13);
    EXPECT_TRUE(lobby.FindBlocked()) << "two seconds on local data";
    lobby.Update(14.1);
    EXPECT_FALSE(lobby.FindBlocked());
}

TEST_F(PartyLobbyTest, AMemberWhoBecomesTheHostIsBackInTheParty) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "H"})"));
    Push("JoinParty", R"({"partyId": "A", "playerId": "H", "displayName": "H", "data": {}})");
    ASSERT_FALSE(lobby.IsHost());
    statuses.clear();
    Push("LeaveParty", R"({"partyId": "A", "playerId": "H", "owner": "me"})");
    EXPECT_TRUE(lobby.IsHost());
    EXPECT_EQ(statuses, std::vector<PlayerStatus>{PlayerStatus::IN_PARTY});
}

// The host moves the party to another region: a member is asked, with the region's name and its last ping (1000
// when none was measured), and either follows or leaves the party. A region that is none is ignored.
TEST_F(PartyLobbyTest, AMemberFollowsTheHostToItsRegionOrLeaves) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "H", "members": [{"id": "H", "displayName": "H"}]})"));
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_TRUE(Push("HostChangesRegion", R"({"regionCode": 4})"));
    EXPECT_TRUE(dialogs.empty()) << "no region to follow";
    Push("HostChangesRegion", R"({"regionCode": 2})");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].first, EDialogType::DIALOG_008);
    EXPECT_EQ(dialogs[0].second, (std::vector<std::string>{"ASIA", "85"}));
    answerYes();
    EXPECT_EQ(regionsMovedTo, std::vector<int32_t>{2});
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    Push("HostChangesRegion", R"({"regionCode": 1})");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].second, (std::vector<std::string>{"US", "1000"}));
    const std::size_t before = service.sent.size();
    answerNo();
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed);
    ASSERT_GT(service.sent.size(), before);
    EXPECT_EQ(Key(service.sent.size() - 1), "LeaveParty");
    EXPECT_EQ(regionsMovedTo.size(), 1u);
}

// A refused queue request does not end the search: it goes again after the pause, for as long as the search
// runs, and stops once the party cancelled.
TEST_F(PartyLobbyTest, ARefusedQueueRequestIsSentAgainWhileTheSearchRuns) {
    Hosting({{"B", 200}});
    lobby.FindBattle(10);
    const std::size_t mm = service.sent.size() - 1;
    service.AnswerNext(Ok("{}"));  // the search started
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"notReady": "B"})")));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    EXPECT_TRUE(notices.empty());
    lobby.Update(10.4);
    EXPECT_EQ(service.sent.size(), mm + 1) << "not before the pause is over";
    lobby.Update(10.5);
    ASSERT_EQ(service.sent.size(), mm + 2);
    EXPECT_EQ(Queued(mm + 1).Find("trophie")->AsInt(), Queued(mm).Find("trophie")->AsInt());
    EXPECT_EQ(lobby.SearchRetries(), 1);
    EXPECT_EQ(lobby.Found().Shown(), 2) << "the count starts again from the party";
    // Refused again, then cancelled before the pause is over: nothing more is sent.
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"closed": "season"})")));
    lobby.CancelFindBattle();
    service.AnswerNext(Ok("{}"));
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    const std::size_t after = service.sent.size();
    lobby.Update(20);
    EXPECT_EQ(service.sent.size(), after);
}

// A refusal that no wait can change ends the search with its notice instead of asking again: the party's event
// round is over, the season ends before a match could, a member plays in another match, or the party must change
// first (too large for the mode, a mode it does not play, a sender no longer its host).
class ClosedQueueTest : public PartyLobbyTest, public ::testing::WithParamInterface<std::pair<const char*, ELZel>> {};

TEST_P(ClosedQueueTest, ARefusalNoWaitCanChangeEndsTheSearchWithItsNotice) {
    const auto& [refusal, notice] = GetParam();
    Hosting({{"B", 200}});
    lobby.FindBattle(10);
    service.AnswerNext(Ok("{}"));  // the search started
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(refusal)));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), notice);
    EXPECT_EQ(Key(service.sent.size() - 1), "CallToCancelMatchmaking");
    service.AnswerNext(Ok("{}"));
    EXPECT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    const std::size_t after = service.sent.size();
    lobby.Update(20);
    EXPECT_EQ(service.sent.size(), after) << "nothing is asked again";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ClosedQueueTest,
    ::testing::Values(
        std::pair{R"({"error": "-11"})", ELZel::SE_CHALLENGE_ROUND_END},
        std::pair{R"({"seasonEnding": "the season ends in 120 s"})", ELZel::PARTY_ERROR_UNKNOWN},
        std::pair{R"({"matched": "the member B plays in the match of room R"})", ELZel::PARTY_JOIN_ERROR_STARTED},
        std::pair{R"({"badAttributes": "a party of 2 is larger than a team"})", ELZel::PARTY_ERROR_UNKNOWN},
        std::pair{R"({"notHost": "only the host queues the party"})", ELZel::PARTY_ERROR_UNKNOWN}));

// Solo survival and king are played alone: their lobby invites nobody.
TEST_F(PartyLobbyTest, ASoloLobbyInvitesNobody) {
    for (Lockstep::InGameMode mode : {Lockstep::InGameMode::SOLO_SURVIVAL, Lockstep::InGameMode::KING}) {
        lobby.Open(mode);
        // The create, and the leave of the party before it, are answered.
        service.AnswerRest(Ok(R"({"teamId": "S", "owner": "me"})"));
        ASSERT_TRUE(lobby.IsSolo());
        ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
        const std::size_t before = service.sent.size();
        lobby.Invite("B");
        EXPECT_EQ(service.sent.size(), before) << Base::EnumToString(mode);
    }
    lobby.Open(Lockstep::InGameMode::DUAL_SURVIVAL);
    service.AnswerRest(Ok(R"({"teamId": "D", "owner": "me"})"));
    EXPECT_FALSE(lobby.IsSolo());
    const std::size_t before = service.sent.size();
    lobby.Invite("   ");
    EXPECT_EQ(service.sent.size(), before) << "a blank id invites nobody";
    lobby.Invite("  B ");
    EXPECT_EQ(Key(service.sent.size() - 1), "InviteParty") << "a duo invites its mate";
    const Base::JsonValue sent = service.sent.back().ToJson();
    EXPECT_EQ(sent.Find("attributes")->Find("otherId")->AsString(), "B") << "the spaces around a typed id go";
}

// The backend's match-updated messages show the players found; a lone searcher sees one more every 1 to 6 s,
// never the full room before the match is found, which shows it full.
TEST_F(PartyLobbyTest, TheSearchShowsThePlayersFound) {
    Hosting();
    lobby.FindBattle(0);
    service.AnswerNext(Ok("{}"));
    service.AnswerNext(Ok("{}"));
    EXPECT_EQ(lobby.Found().Shown(), 1);
    EXPECT_EQ(lobby.Found().MaxPlayer(), 6);
    int changes = 0;
    lobby.changed = [&] { ++changes; };
    EXPECT_TRUE(Push("MatchUpdated", R"({"participants": [{"id": "me"}], "addedPlayers": ["me", "X", "Y"]})"));
    EXPECT_EQ(lobby.Found().Shown(), 3);
    EXPECT_EQ(changes, 1);
    Push("MatchUpdated", R"({"participants": [], "removedPlayers": ["Y"]})");
    EXPECT_EQ(lobby.Found().Shown(), 2);
    // The test draws 1 s a wait: the count grows by one a second past it, to one below the room.
    for (int t = 1; t <= 40; ++t) lobby.Update(t * 1.01);
    EXPECT_EQ(lobby.Found().Shown(), 5);
    Push("MatchFound", R"({"matchId": "m1", "room": "r", "participants": [{"id": "me", "scriptData": {}}]})");
    EXPECT_EQ(lobby.Found().Shown(), 6);
    Push("MatchUpdated", R"({"participants": [], "removedPlayers": ["X", "me"]})");
    EXPECT_EQ(lobby.Found().Shown(), 6) << "a match found takes no further update";
}

// A member's wait starts when the host's search does: its clock and count from then, the party's two players
// found and no more until the backend names others.
TEST_F(PartyLobbyTest, AMembersWaitStartsWithTheHostsSearch) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "h"})"));
    Push("JoinParty", R"({"partyId": "A", "playerId": "h", "displayName": "Host", "data": {}})");
    lobby.Update(50);
    ASSERT_TRUE(Push("StartMatchmaking", R"({"partyId": "A"})"));
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    EXPECT_EQ(statuses, std::vector<PlayerStatus>{PlayerStatus::FINDING_BATTLE}) << "a member searches too";
    EXPECT_EQ(lobby.SearchStartedAt(), 50);
    for (int t = 51; t < 120; ++t) lobby.Update(t);
    EXPECT_EQ(lobby.Found().Shown(), 2);
    Push("MatchUpdated", R"({"participants": [{"id": "h"}, {"id": "me"}, {"id": "x"}]})");
    EXPECT_EQ(lobby.Found().Shown(), 3);
    // A member stops the party's search as the host does.
    lobby.CancelFindBattle();
    EXPECT_EQ(Key(service.sent.size() - 1), "CallToCancelMatchmaking");
}

// The host's cancel takes a ready member back to not ready, and its ready button stands still a moment, so that
// the next search waits for a readiness given for it.
TEST_F(PartyLobbyTest, ACancelledSearchAsksTheMemberToReadyAgain) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "h"})"));
    Push("JoinParty", R"({"partyId": "A", "playerId": "h", "displayName": "Host", "data": {}})");
    lobby.SetReady(true);
    ASSERT_TRUE(lobby.IsReady());
    lobby.Update(10);
    Push("StartMatchmaking", R"({"partyId": "A"})");
    Push("CancelMatchmaking", R"({"partyId": "A"})");
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Lobby);
    EXPECT_EQ(statuses, (std::vector<PlayerStatus>{PlayerStatus::FINDING_BATTLE, PlayerStatus::IN_PARTY}));
    EXPECT_FALSE(lobby.IsReady());
    const Base::JsonValue unready = service.sent.back().ToJson();
    EXPECT_EQ(unready.Find("key")->AsString(), "ChangeReadyParty");
    EXPECT_EQ(unready.Find("attributes")->Find("status")->AsInt(), 0);
    const std::size_t sent = service.sent.size();
    lobby.Update(12.9);
    lobby.SetReady(true);
    EXPECT_EQ(service.sent.size(), sent);
    lobby.Update(13);
    lobby.SetReady(true);
    EXPECT_EQ(service.sent.size(), sent + 1);
    EXPECT_TRUE(lobby.IsReady());
}

}  // namespace
}  // namespace Game
