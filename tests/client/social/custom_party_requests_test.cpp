// A custom battle's sides, bots and arena as the backend's replies and pushes leave them.
#include "client/party/custom_party_requests.h"

#include <gtest/gtest.h>

#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

using Lockstep::TeamId;

Backend::Reply Ok(const std::string& json = "{}") { return Backend::Reply::Success(Base::ParseJson(json)); }
Backend::Reply Refused(const std::string& json) { return Backend::Reply::Error(Base::ParseJson(json)); }

class CustomParty : public ::testing::Test {
protected:
    CustomParty() {
        me.id = "me";
        custom.notice = [this](ELZel key) { notices.push_back(key); };
        common.notice = [this](ELZel key) { notices.push_back(key); };
        party.onPartyFull = [this](bool full) { fullness.push_back(full); };
        // The lobby draws the party it joined or made at once.
        common.onJoinOrCreateCallback = [this](const std::string&) {
            party.IsLoading = false;
            party.IsDoneLoading = true;
        };
    }
    Base::JsonValue Attributes(std::size_t i) const { return *service.sent.at(i).ToJson().Find("attributes"); }
    std::string Key(std::size_t i) const { return service.sent.at(i).EventKey(); }
    // A member of party P1, hosted by H, with M: the reply seats the player and the others.
    void Joined(const std::string& reply) {
        common.JoinParty(me, "P1", {{.region = 1, .count = 1, .ping = 50}}, {});
        service.AnswerNext(Ok(reply));
    }
    void JoinedOnRed() {
        Joined(R"({"teamId": "P1", "owner": "H", "teamRegion": 1, "team": 2,
            "blueTeamBotsCount": 1, "redTeamBotsCount": 0, "blueTeamMembers": ["H"], "redTeamMembers": ["M", "me"],
            "members": [{"id": "H", "displayName": "Host", "scriptData": {}},
                        {"id": "M", "displayName": "Mate", "scriptData": {}},
                        {"id": "me", "displayName": "Me", "scriptData": {}}]})");
    }
    void Host() {
        common.CreateParty(me, 1, {{.region = 1, .count = 1, .ping = 50}}, {});
        service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "me"})"));
    }
    bool Push(const std::string& code, const std::string& data) {
        return custom.OnMessage({code, Base::ParseJson(data)});
    }

    GameTest::HeldService service;
    CustomModePartyController party;
    PartyRequests common{service, party};
    CustomPartyRequests custom{service, party, common};
    PartyMember me;
    std::vector<ELZel> notices;
    std::vector<bool> fullness;
};

TEST_F(CustomParty, TheHostStartsAloneOnBlueAndNeedsBothSidesToSearch) {
    Host();
    EXPECT_EQ(party.LocalTeam(), TeamId::BLUE);
    EXPECT_EQ(party.GetMapId(), 3);
    EXPECT_EQ(party.GetAllBotsCount(), 0);
    EXPECT_FALSE(party.AbleToFindMatch()) << "red is empty";

    // One member joins on red; then one more bot on red would do even without any member ready.
    common.OnMessage({"JoinParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "displayName": "Mate",
        "data": {}, "team": 2})")});
    EXPECT_EQ(party.TeamOf("M"), TeamId::RED);
    EXPECT_FALSE(party.AbleToFindMatch()) << "the member is not ready";
    common.OnMessage({"ChangeInfoParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "ready": true})")});
    EXPECT_TRUE(party.AbleToFindMatch());

    // Blue: me, red: M. Filling asks for two a side and counts them at once.
    std::pair<int32_t, int32_t> filled{-1, -1};
    custom.onPartyFilledWithBotsCallback = [&](int32_t blue, int32_t red) { filled = {blue, red}; };
    custom.FillPartyWithBots();
    ASSERT_EQ(Key(1), "FillBotsCustomBattle");
    EXPECT_EQ(Attributes(1).Find("blueBotsCount")->AsInt(), 2);
    EXPECT_EQ(Attributes(1).Find("redBotsCount")->AsInt(), 2);
    EXPECT_EQ(party.GetAllBotsCount(), 4);
    EXPECT_TRUE(party.IsFull());
    service.AnswerNext(Ok());
    EXPECT_EQ(filled, std::make_pair(2, 2));
    EXPECT_EQ(fullness.back(), true);

    // Full: no second request; a refused fill takes its bots back.
    custom.FillPartyWithBots();
    EXPECT_EQ(service.sent.size(), 2u);
    EXPECT_EQ(notices.back(), ELZel::FB_CUSTOM_ADDBOTS_ERROR_FULL);
    custom.KickBot(TeamId::RED, 1, true);
    TeamId cleared = TeamId::NONE;
    custom.onRemoveOneBotCallback = [&](TeamId team, int32_t) { cleared = team; };
    service.AnswerNext(Ok());
    EXPECT_EQ(cleared, TeamId::RED);
    EXPECT_EQ(party.GetTeamBotCount(TeamId::RED), 1);
    EXPECT_EQ(fullness.back(), false);
    custom.FillPartyWithBots();
    EXPECT_EQ(party.GetTeamBotCount(TeamId::RED), 2);
    service.AnswerNext(Refused(R"({"error": "badAttributes"})"));
    EXPECT_EQ(party.GetTeamBotCount(TeamId::RED), 1) << "a refused fill's bots are taken back";
    EXPECT_EQ(notices.back(), ELZel::PARTY_ERROR_UNKNOWN);

    // The lobby's own kick to seat a player clears no slot, but still reports the party not full.
    cleared = TeamId::NONE;
    fullness.clear();
    custom.KickBot(TeamId::BLUE, 0, false);
    service.AnswerNext(Ok());
    EXPECT_EQ(cleared, TeamId::NONE);
    EXPECT_EQ(party.GetTeamBotCount(TeamId::BLUE), 1);
    EXPECT_EQ(fullness, std::vector<bool>{false});
    // Bots go with the party; the arena stays.
    party.ResetData();
    EXPECT_EQ(party.GetAllBotsCount(), 0);
    EXPECT_EQ(party.GetTeamPlayerCount(TeamId::BLUE), 0);
}

TEST_F(CustomParty, AJoinSeatsEveryoneAndATeamChangeMovesOnlyOnTheBackendsWord) {
    JoinedOnRed();
    EXPECT_EQ(party.LocalTeam(), TeamId::RED);
    EXPECT_EQ(party.TeamOf("H"), TeamId::BLUE);
    EXPECT_EQ(party.TeamOf("M"), TeamId::RED);
    EXPECT_EQ(party.GetTeamBotCount(TeamId::BLUE), 1);

    // Blue holds H and a bot: one free place.
    std::vector<std::pair<std::string, TeamId>> moves;
    custom.onAnotherChangesTeamCallback = [&](const std::string& id, TeamId team) { moves.emplace_back(id, team); };
    custom.ChangeTeam();
    ASSERT_EQ(Key(1), "ChangeCustomModeTeam");
    EXPECT_EQ(Attributes(1).Find("partyId")->AsString(), "P1");
    EXPECT_EQ(party.LocalTeam(), TeamId::RED) << "nothing moves before the reply";
    service.AnswerNext(Ok(R"({"team": 1})"));
    EXPECT_EQ(party.LocalTeam(), TeamId::BLUE);
    EXPECT_EQ(party.GetTeamPlayers(TeamId::BLUE), (std::vector<std::string>{"H", "me"}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(std::string("me"), TeamId::BLUE));

    // Red fills with bots: the player may not cross back, and nothing is sent.
    EXPECT_TRUE(Push("FilledAllBots", R"({"partyId": "P1", "blueBotsCount": 0, "redBotsCount": 2})"));
    custom.ChangeTeam();
    EXPECT_EQ(service.sent.size(), 2u);
    EXPECT_EQ(notices.back(), ELZel::FB_CUSTOM_CHANGETEAM_ERROR_FULL);
    // A bot leaves red and the host crosses, as the backend tells it.
    EXPECT_TRUE(Push("RemoveBot", R"({"partyId": "P1", "botTeam": 2, "slotIndex": 0, "hasUIUpdate": 1})"));
    EXPECT_TRUE(Push("ChangeCustomTeam", R"({"partyId": "P1", "playerId": "H", "displayName": "Host", "team": 2})"));
    EXPECT_EQ(party.TeamOf("H"), TeamId::RED);
    EXPECT_EQ(party.GetTeamPlayers(TeamId::BLUE), std::vector<std::string>{"me"});
    EXPECT_EQ(moves.back(), std::make_pair(std::string("H"), TeamId::RED));

    // A ready member does nothing at all, though red now has a place.
    EXPECT_TRUE(Push("RemoveBot", R"({"partyId": "P1", "botTeam": 2, "slotIndex": 1, "hasUIUpdate": 1})"));
    common.ChangeReady(true);
    const std::size_t sent = service.sent.size();
    notices.clear();
    custom.ChangeTeam();
    EXPECT_EQ(service.sent.size(), sent);
    EXPECT_TRUE(notices.empty());

    // Refused as no longer in the party: the party is left.
    common.ChangeReady(false);
    custom.ChangeTeam();
    service.Answer(service.sent.size() - 1, Refused(R"({"error": "-100"})"));
    EXPECT_EQ(Key(service.sent.size() - 1), "LeaveParty");
}

TEST_F(CustomParty, PushesOfAnotherPartyOrNamingWhatDoesNotExistChangeNothing) {
    JoinedOnRed();
    std::vector<int32_t> arenas;
    party.onChangeArena = [&](int32_t id) { arenas.push_back(id); };
    int32_t removedSlot = -1;
    custom.onRemoveOneBotCallback = [&](TeamId, int32_t slot) { removedSlot = slot; };

    const std::vector<std::pair<std::string, std::string>> dropped = {
        {"ChangeMap", R"({"partyId": "P2", "mapId": 5})"},
        {"ChangeMap", R"({"partyId": "P1", "mapId": 10})"},
        {"ChangeMap", R"({"partyId": "P1", "mapId": 0})"},
        {"ChangeCustomTeam", R"({"partyId": "P1", "playerId": "stranger", "team": 1})"},
        {"FilledAllBots", R"({"partyId": "P1", "blueBotsCount": -2, "redBotsCount": 1})"},
        {"FilledAllBots", R"({"partyId": "P1", "blueBotsCount": 9, "redBotsCount": 1})"},
        {"RemoveBot", R"({"partyId": "P1", "botTeam": 1, "slotIndex": 7, "hasUIUpdate": 1})"},
        {"RemoveBot", R"({"partyId": "", "botTeam": 1, "slotIndex": 0, "hasUIUpdate": 1})"},
    };
    for (const auto& [code, data] : dropped) EXPECT_TRUE(Push(code, data)) << code << " is the custom battle's";
    EXPECT_TRUE(arenas.empty());
    EXPECT_EQ(party.GetMapId(), 3);
    EXPECT_EQ(party.TeamOf("stranger"), TeamId::NONE);
    EXPECT_EQ(party.GetTeamBotCount(TeamId::BLUE), 1);
    EXPECT_EQ(party.GetTeamBotCount(TeamId::RED), 0);
    EXPECT_EQ(removedSlot, -1);
    EXPECT_FALSE(Push("JoinParty", "{}")) << "not a custom battle message";

    // What does exist applies; a bot removed without a slot to clear tells the lobby nothing.
    EXPECT_TRUE(Push("ChangeMap", R"({"partyId": "P1", "mapId": 8})"));
    EXPECT_EQ(arenas, std::vector<int32_t>{8});
    EXPECT_TRUE(Push("RemoveBot", R"({"partyId": "P1", "botTeam": 1, "slotIndex": 2, "hasUIUpdate": 0})"));
    EXPECT_EQ(party.GetTeamBotCount(TeamId::BLUE), 0);
    EXPECT_EQ(removedSlot, -1);
}

TEST_F(CustomParty, TheHostsArenaIsTakenOnlyOnceTheBackendAcceptedIt) {
    Host();
    std::vector<int32_t> arenas;
    party.onChangeArena = [&](int32_t id) { arenas.push_back(id); };
    // The arena popup asks the controller, which asks the backend.
    party.ChangeArena(6);
    ASSERT_EQ(Key(1), "ChangeCustomBattleMap");
    EXPECT_EQ(Attributes(1).Find("mapId")->AsInt(), 6);
    EXPECT_EQ(party.GetMapId(), 3);
    service.AnswerNext(Ok());
    EXPECT_EQ(party.GetMapId(), 6);
    party.ChangeArena(2);
    service.AnswerNext(Refused(R"({"error": "notHost"})"));
    EXPECT_EQ(party.GetMapId(), 6);
    EXPECT_EQ(arenas, std::vector<int32_t>{6});
}

// The party controller outlives the custom battle's requests: an arena asked for after they went is sent by none.
TEST_F(CustomParty, AnArenaAskedForAfterItsRequestsWentSendsNothing) {
    Host();
    { CustomPartyRequests gone{service, party, common}; }
    party.ChangeArena(6);
    EXPECT_EQ(service.sent.size(), 1u) << "only the party's creation";
    EXPECT_EQ(party.GetMapId(), 3);
}

TEST_F(CustomParty, TheHostRemovesEachBotAJoinerDisplacedOnce) {
    Host();
    custom.FillPartyWithBots();
    service.AnswerNext(Ok());
    // The backend seats a joiner in blue's bot place: blue now holds four.
    common.OnMessage({"JoinParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "displayName": "Mate",
        "data": {}, "team": 1})")});
    ASSERT_EQ(party.GetTeamPlayerCount(TeamId::BLUE) + party.GetTeamBotCount(TeamId::BLUE), 4);
    custom.DropSurplusBots();
    custom.DropSurplusBots();
    ASSERT_EQ(service.sent.size(), 3u) << "one kick, however often asked";
    EXPECT_EQ(Key(2), "KickBotCustomBattle");
    EXPECT_EQ(Attributes(2).Find("botTeam")->AsInt(), 1);
    EXPECT_EQ(Attributes(2).Find("slotIndex")->AsInt(), 1);
    EXPECT_EQ(Attributes(2).Find("hasUIUpdate")->AsInt(), 0);
    service.AnswerNext(Ok());
    EXPECT_EQ(party.GetTeamBotCount(TeamId::BLUE), 1);
    custom.DropSurplusBots();
    EXPECT_EQ(service.sent.size(), 3u);
}

}  // namespace
}  // namespace Game
