#include "client/social/matchmaking/match_making_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "client/match/room/realtime_manager.h"
#include "tools/sim/netplay/server_process.h"

namespace Game {
namespace {

using Realtime::RoomListing;
using Server::PumpUntil;
using Server::TestClient;

TEST(LobbySearch, ReadsTheServerAndTheRoomsAsTheRulesSay) {
    // rooms, players in rooms, players on the master server, places: status
    for (auto [rooms, inRooms, onMaster, status] :
         {std::array{40, 200, 8, 1}, {0, 0, 30, 0}, {0, 0, 5, -1}, {0, 0, 51, 1}, {3, 18, 10, 0}})
        EXPECT_EQ(NewFindMatchMMM::CheckStatusServer(rooms, inRooms, onMaster, 6), status) << rooms << " " << onMaster;
    EXPECT_EQ(NewFindMatchMMM::LobbyFilter(20, 50), "C0 BETWEEN 0 AND 70");
    EXPECT_EQ(NewFindMatchMMM::LobbyFilter(900, 25), "C0 BETWEEN 875 AND 925");
    EXPECT_EQ(NewFindMatchMMM::CreateThreshold(1), 100) << "alone on the server: make a room";
    EXPECT_EQ(NewFindMatchMMM::CreateThreshold(30), 25);

    auto room = [](std::string name, int players, int max, bool open = true, bool started = false) {
        return RoomListing{.Name = std::move(name),
                           .PlayerCount = static_cast<uint8_t>(players),
                           .MaxPlayers = static_cast<uint8_t>(max),
                           .IsOpen = open,
                           .Props = {{"SG", started}}};
    };
    EXPECT_EQ(NewFindMatchMMM::ChooseRoom({room("a", 1, 3), room("b", 0, 3)}, 2), "b")
        << "a party of two needs three places";
    EXPECT_EQ(NewFindMatchMMM::ChooseRoom({room("a", 1, 3)}, 3), "");
    EXPECT_EQ(NewFindMatchMMM::ChooseRoom({room("a", 4, 8), room("b", 2, 8), room("c", 4, 8)}, 3), "a")
        << "the first of the fullest";
    EXPECT_EQ(NewFindMatchMMM::ChooseRoom({room("a", 0, 8, false), room("b", 0, 8, true, true)}, 3), "")
        << "closed or started rooms are never joined";
    EXPECT_EQ(NewFindMatchMMM::ChooseRoom({}, 3), "");
}

struct Search {
    Search() {
        data.LoadConfig(BotDataDriven::DefaultRows());
        std::vector<Lockstep::SkillType> skills;
        for (int s = 1; s <= 17; ++s) skills.push_back(static_cast<Lockstep::SkillType>(s));
        bots.SetSkillBook(BotSkillBook{skills});
        for (int h = 0; h < 20; ++h)
            setup.bots.heroes.push_back({static_cast<Lockstep::HeroType>(h), static_cast<EHeroFilter>(1 + h % 3),
                                         static_cast<Lockstep::HeroRange>(h % 3)});
        setup.bots.randomHeroesPool = {0, 4, 8, 12};
        setup.online = true;
        setup.now = [this] { return now; };
        setup.serverSeconds = [this] { return static_cast<int32_t>(now); };
    }
    BotDataDriven data;
    ApplicationBot bots{data, BotSkillBook{}, 3};
    BotMatchingManager fill{bots};
    RankedBattlePartyController party;
    MatchMakingSetup setup;
    double now = 1000;
};

// The host of a party of two searches the lobby of a real server: nothing fits, so after its checks it makes
// a room of its own, listed in the lobby by its trophies; when the room's bot time is up the teams are set
// with the player there is and bots fill every other place.
TEST(LobbySearch, AHostFindsNothingMakesAListedRoomAndStartsWithBotsWhenItsTimeIsUp) {
    Server::ServerProcess server;
    TestClient ayla(server, "ayla"), other(server, "other");
    std::vector<TestClient*> both = {&ayla, &other};
    Search s;
    PartyMember me;
    me.id = me.displayName = "ayla";
    PartyMember brann;
    brann.id = "brann";
    ASSERT_TRUE(s.party.JoinParty(me, "p1", "ayla", {brann}));
    NewFindMatchMMM search(*ayla.client, s.party, s.fill, s.setup, 7, 920);
    ASSERT_TRUE(search.FindRoom());
    other.client->ConnectUsingSettings();
    ASSERT_TRUE(PumpUntil(
        both,
        [&] {
            s.now += 0.25;
            search.SelfUpdate();
            return ayla.client->InRoom();
        },
        std::chrono::milliseconds(15000)))
        << "no room after " << search.CountCheckListRoom() << " checks";
    EXPECT_FALSE(ayla.client->OfflineMode()) << "a party of two searches online";
    EXPECT_GE(search.CountCheckListRoom(), 1);
    EXPECT_LE(search.CountCheckListRoom(), FindMatchConst::COUNT_RETRY_MAX + 1);
    const Realtime::RoomInfo* room = ayla.client->CurrentRoom();
    ASSERT_NE(room, nullptr);
    const std::string roomName = room->Name;
    EXPECT_EQ(static_cast<int>(room->MaxPlayers), 3) << "a lobby room holds one team's players";
    EXPECT_GE(search.TimeAddBot(), 8.0);
    EXPECT_LE(search.TimeAddBot(), 12.0);

    // Another player's check of that lobby sees the room by its trophies.
    ASSERT_TRUE(PumpUntil(both, [&] { return other.client->IsConnectedAndReady(); }));
    ASSERT_TRUE(other.client->GetRoomList(search.GetMyLobby(), NewFindMatchMMM::LobbyFilter(900, 50)));
    ASSERT_TRUE(PumpUntil(both, [&] { return !other.client->RoomList().empty(); }));
    EXPECT_EQ(other.client->RoomList().front().Name, roomName);
    EXPECT_EQ(NewFindMatchMMM::ChooseRoom(other.client->RoomList(), 1), roomName);

    // The party's second member never comes: the bot time decides.
    ASSERT_TRUE(PumpUntil(both, [&] { return search.KnownPlayers() == 1; }));
    search.SelfUpdate();
    EXPECT_FALSE(search.Started()) << "the party is not whole and the bot time has not passed";
    s.now += 13;
    // The master's bots come a frame apart, and the start once every place is known.
    ASSERT_TRUE(PumpUntil(both, [&] {
        search.SelfUpdate();
        s.now += 0.05;
        return search.Started() || !search.Failure().empty();
    }));
    ASSERT_TRUE(search.Failure().empty()) << search.Failure();
    EXPECT_EQ(search.Players().size(), 1u);
    EXPECT_EQ(search.config().bots.size(), 5u) << "bots fill every other place of team star";
}

// A custom battle's host alone, on red as the lobby left it, with three bots on blue and two beside it: the room
// of its own match holds it as soon as it is in, and the match starts once the master's bots fill both sides as
// the lobby set them.
TEST(CustomSearch, TheHostPlaysOnItsLobbySideWithTheLobbysBots) {
    Server::ServerProcess server;
    TestClient ayla(server, "ayla");
    std::vector<TestClient*> one = {&ayla};
    Search s;
    CustomModePartyController party;
    PartyMember me;
    me.id = me.displayName = "ayla";
    ASSERT_TRUE(party.JoinParty(me, "p1", "ayla", {}));
    party.AddPlayerIntoTeam("ayla", Lockstep::TeamId::RED);
    party.AddBots(3, 2);
    s.setup.roomName = "CrossLobbyTEAM_COLLECT_STARc0ffee";
    s.setup.expectedPlayers = 1;
    CustomModeMMM search(*ayla.client, party, s.fill, s.setup);
    EXPECT_EQ(search.Kind(), MatchMakingKind::CUSTOM_MODE);
    ASSERT_TRUE(search.FindRoom());
    ASSERT_TRUE(PumpUntil(one, [&] {
        s.now += 0.05;
        search.SelfUpdate();
        return search.Started() || !search.Failure().empty();
    }));
    ASSERT_TRUE(search.Failure().empty()) << search.Failure();
    ASSERT_EQ(search.Players().size(), 1u);
    EXPECT_EQ(search.Players()[0].teamId, Lockstep::TeamId::RED) << "the side chosen in the lobby";
    int blue = 0, red = 0;
    for (const Lockstep::RuntimePlayer& bot : search.config().bots)
        ++(bot.teamId == Lockstep::TeamId::BLUE ? blue : red);
    EXPECT_EQ(blue, 3);
    EXPECT_EQ(red, 2);
}

// A found match's room goes by the name the backend gave it; without a match the room is the lobby's, "Offline"
// and a number from 1 to 999, which holds for the search and is drawn again for the next one.
TEST(CrossSearch, ARoomWithoutAMatchIsTheLobbysOfflineRoomOfANumberDrawnEachSearch) {
    Realtime::RoomClient room{Realtime::ClientSettings{.Version = RealtimeManager::GAME_VERSION}};
    Search s;
    s.setup.mode = Lockstep::InGameMode::SOLO_SURVIVAL;
    NewCrossMatchMakingManager lone(room, s.party, s.fill, s.setup);
    const std::string prefix = "CrossLobbySOLO_SURVIVALOffline";
    std::set<int> drawn;
    for (int search = 0; search < 200; ++search) {
        const std::string name = lone.GetMatchId();
        ASSERT_TRUE(name.starts_with(prefix)) << name;
        const std::string digits = name.substr(prefix.size());
        ASSERT_FALSE(digits.empty());
        ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << name;
        const int number = std::stoi(digits);
        EXPECT_TRUE(number >= 1 && number <= 999) << name;
        EXPECT_EQ(lone.GetMatchId(), name) << "one search, one room";
        drawn.insert(number);
        lone.ResetData();
    }
    EXPECT_GT(drawn.size(), 100u) << "every search draws its own number";

    s.setup.roomName = "CrossLobbySOLO_SURVIVAL0123456789abcdef";
    NewCrossMatchMakingManager found(room, s.party, s.fill, s.setup);
    EXPECT_EQ(found.GetMatchId(), s.setup.roomName);
    found.ResetData();
    EXPECT_EQ(found.GetMatchId(), s.setup.roomName);
}

TEST(LinkManagerSearch, TheLinkChoosesTheSearchOfThePartysModeAndOnlyThatOneHearsTheRoom) {
    Realtime::RoomClient room{Realtime::ClientSettings{.Version = RealtimeManager::GAME_VERSION}};
    bool local = true;
    RealtimeServices services;
    services.now = [] { return 0.0; };
    services.playingDataLocal = [&] { return local; };
    RealtimeManager link(room, services);
    Search s;
    PartyMember me;
    me.id = me.displayName = "sam";
    s.party.CreateParty(me);
    s.setup.online = false;
    s.setup.roomName = "OfflineRoom1";
    NewFindMatchMMM find(room, s.party, s.fill, s.setup);
    NewCrossMatchMakingManager cross(room, s.party, s.fill, s.setup);
    EXPECT_EQ(link.SetMatchMakingManager(GameMode::RANKED), nullptr) << "none registered yet";
    link.AddMatchMakingManager(find);
    link.AddMatchMakingManager(cross);
    EXPECT_FALSE(find.Listening());
    EXPECT_FALSE(cross.Listening());

    for (GameMode mode : {GameMode::RANKED, GameMode::SPECIAL_EVENT, GameMode::SURVIVAL, GameMode::KING}) {
        local = true;
        EXPECT_EQ(link.SetMatchMakingManager(mode), &find) << static_cast<int>(mode);
        EXPECT_TRUE(find.Listening());
        EXPECT_FALSE(cross.Listening());
        local = false;
        EXPECT_EQ(link.SetMatchMakingManager(mode), &cross) << static_cast<int>(mode);
        EXPECT_FALSE(find.Listening());
    }
    EXPECT_EQ(link.SetMatchMakingManager(GameMode::DEATH_MATCH), &cross) << "another mode keeps the current";
    EXPECT_EQ(link.SetMatchMakingManager(GameMode::CUSTOM_MODE), &cross) << "no custom search is registered";

    // The chosen search is reset and then walks its room alone; the other hears nothing of it.
    local = true;
    NewMatchMakingManager* current = link.SetMatchMakingManager(GameMode::RANKED);
    ASSERT_TRUE(current->FindRoom());
    for (int i = 0; i < 200 && !find.Started() && find.Failure().empty(); ++i) {
        room.Service();
        link.Update();
        s.now += 0.05;
    }
    ASSERT_TRUE(find.Started()) << find.Failure();
    EXPECT_EQ(cross.KnownPlayers(), 0u);
    EXPECT_TRUE(room.OfflineMode()) << "a party of one plays offline";
    link.SetMatchMakingManager(GameMode::RANKED);
    EXPECT_FALSE(find.Started()) << "choosing resets";
}

}  // namespace
}  // namespace Game
