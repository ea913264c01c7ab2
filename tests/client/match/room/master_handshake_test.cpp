#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <regex>

#include "client/match/room/realtime_manager.h"
#include "client/social/matchmaking/match_making_kinds.h"
#include "tools/sim/netplay/server_process.h"

namespace Game {
namespace {

using Server::PumpUntil;
using Server::TestClient;

// Two players in a room of the real server: ayla is the master and says nothing; brann's matchmaking calls for
// the master, waits its two seconds and then takes the master role to set the teams itself, which the server
// grants a member only from a master silent that long.
TEST(MasterHandshake, AMemberLeftUnansweredTakesOverAndSetsTheTeams) {
    Server::ServerProcess server;
    TestClient ayla(server, "ayla"), brann(server, "brann");
    std::vector<TestClient*> both = {&ayla, &brann};
    for (TestClient* c : both) c->client->ConnectUsingSettings();
    ASSERT_TRUE(
        PumpUntil(both, [&] { return ayla.client->IsConnectedAndReady() && brann.client->IsConnectedAndReady(); }));
    ayla.client->JoinOrCreateRoom("handshake", {.MaxPlayers = 6, .CustomProperties = {{"SG", false}}});
    ASSERT_TRUE(PumpUntil(both, [&] { return ayla.client->InRoom(); }));
    brann.client->JoinRoom("handshake");
    ASSERT_TRUE(PumpUntil(both, [&] {
        const Realtime::RoomInfo* room = ayla.client->CurrentRoom();
        return brann.client->InRoom() && room && room->PlayerCount() == 2;
    }));
    ASSERT_TRUE(ayla.client->IsMasterClient());

    BotDataDriven data;
    data.LoadConfig(BotDataDriven::DefaultRows());
    ApplicationBot bots{data, BotSkillBook{}, 3};
    std::vector<Lockstep::SkillType> skills;
    for (int s = 1; s <= 17; ++s) skills.push_back(static_cast<Lockstep::SkillType>(s));
    bots.SetSkillBook(BotSkillBook{skills});
    BotMatchingManager fill{bots};
    RankedBattlePartyController party;
    PartyMember me;
    me.id = "brann";
    me.displayName = "brann";
    party.CreateParty(me);
    double now = 0;
    MatchMakingSetup setup;
    setup.roomName = "handshake";
    setup.online = true;
    setup.now = [&] { return now; };
    for (int h = 0; h < 20; ++h)
        setup.bots.heroes.push_back({static_cast<Lockstep::HeroType>(h), static_cast<EHeroFilter>(1 + h % 3),
                                     static_cast<Lockstep::HeroRange>(h % 3)});
    setup.bots.randomHeroesPool = {0, 4, 8, 12};
    NewCrossMatchMakingManager mm(*brann.client, party, fill, setup);
    mm.OnJoinedRoom();  // publishes brann, which readies the call for the master
    ASSERT_TRUE(PumpUntil(both, [&] { return mm.KnownPlayers() == 1; }));
    EXPECT_FALSE(mm.IsMasterClientAnwser());
    mm.SelfUpdate();
    EXPECT_TRUE(ayla.client->IsMasterClient()) << "the master has two seconds to answer";
    // The server, too, lets a member take the role only from a master it has not heard for two seconds: those
    // pass on its clock as well as on the test's.
    const auto silentFrom = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil(both, [&] {
        return std::chrono::steady_clock::now() - silentFrom >
               std::chrono::duration<double>(NewMatchMakingManager::kWaitForMasterSeconds + 0.1);
    }));
    now += NewMatchMakingManager::kWaitForMasterSeconds + 0.1;
    mm.SelfUpdate();
    // The new master's bots come a frame apart, then its start.
    ASSERT_TRUE(PumpUntil(both, [&] {
        mm.SelfUpdate();
        now += 0.05;
        return mm.Started() || !mm.Failure().empty();
    })) << "no start";
    EXPECT_TRUE(mm.Failure().empty()) << mm.Failure();
    EXPECT_TRUE(brann.client->IsMasterClient());
    EXPECT_TRUE(mm.IsMasterClientAnwser()) << "the new master answers itself";
    // The start reaches the other member a moment later, through the server.
    EXPECT_TRUE(PumpUntil(both, [&] {
        const Realtime::RoomInfo* room = ayla.client->CurrentRoom();
        if (!room) return false;
        auto started = room->CustomProperties.find("SG");
        return started != room->CustomProperties.end() && started->second.Get<bool>() && *started->second.Get<bool>();
    })) << "the other member never saw the start";
}

// One player's search for the room of a match of two, on a clock of the test's.
struct MatchSearcher {
    MatchSearcher(Realtime::RoomClient& client, const std::string& id, double& now) {
        data.LoadConfig(BotDataDriven::DefaultRows());
        std::vector<Lockstep::SkillType> skills;
        for (int s = 1; s <= 17; ++s) skills.push_back(static_cast<Lockstep::SkillType>(s));
        bots.SetSkillBook(BotSkillBook{skills});
        PartyMember me;
        me.id = me.displayName = id;
        party.CreateParty(me);
        party.Player().trophies = 912;
        // The party queued with its members' average, which the room carries rather than the player's own.
        setup.roomTrophies = 1040;
        setup.roomName = "CrossLobbyTEAM_COLLECT_STARfeed";
        setup.online = true;
        setup.expectedPlayers = 2;
        setup.now = [&now] { return now; };
        setup.serverSeconds = [] { return 1800000000; };
        for (int h = 0; h < 20; ++h)
            setup.bots.heroes.push_back({static_cast<Lockstep::HeroType>(h), static_cast<EHeroFilter>(1 + h % 3),
                                         static_cast<Lockstep::HeroRange>(h % 3)});
        setup.bots.randomHeroesPool = {0, 4, 8, 12};
        mm = std::make_unique<NewCrossMatchMakingManager>(client, party, fill, setup);
    }
    BotDataDriven data;
    ApplicationBot bots{data, BotSkillBook{}, 3};
    BotMatchingManager fill{bots};
    RankedBattlePartyController party;
    MatchMakingSetup setup;
    std::unique_ptr<NewCrossMatchMakingManager> mm;
};

size_t BotKeys(const Realtime::RoomInfo& room) {
    return static_cast<size_t>(std::count_if(room.CustomProperties.begin(), room.CustomProperties.end(),
                                             [](const auto& p) { return p.first.find("BOT") != std::string::npos; }));
}

// The slot keys of a found match's room, "BOT_<team>_<name>_<slot>_<id>": the id of each slot, in slot order.
std::vector<std::string> SlotIds(const Realtime::RoomInfo& room) {
    const std::regex key(R"(BOT_([12])_([^_]*)_(\d+)_([^_]+))");
    std::map<int, std::string> slots;
    for (const auto& [name, value] : room.CustomProperties) {
        std::smatch m;
        if (name.find("BOT") == std::string::npos) continue;
        EXPECT_TRUE(std::regex_match(name, m, key)) << name;
        if (m.empty()) continue;
        EXPECT_TRUE(slots.emplace(std::stoi(m[3]), m[4]).second) << "slot " << m[3] << " twice";
    }
    std::vector<std::string> ids;
    for (const auto& [slot, id] : slots) {
        EXPECT_EQ(slot, static_cast<int>(ids.size())) << "no slot is left out";
        ids.push_back(id);
    }
    return ids;
}

// A match's master publishes the room, every player and bot, then says so ("DA"); each player answers that it
// saw it ("PPL"), and the master flags the start once every player has answered, or three seconds after "DA"
// when one never does. brann is a member's client that publishes itself and answers, or keeps silent.
TEST(MasterHandshake, TheStartWaitsForEveryPlayersWordOrThreeSeconds) {
    for (const bool brannAnswers : {true, false}) {
        SCOPED_TRACE(brannAnswers ? "brann answers" : "brann keeps silent");
        Server::ServerProcess server;
        TestClient ayla(server, "ayla"), brann(server, "brann");
        std::vector<TestClient*> both = {&ayla, &brann};
        double now = 0;
        MatchSearcher search(*ayla.client, "ayla", now);
        NewCrossMatchMakingManager& mm = *search.mm;
        ASSERT_TRUE(mm.FindRoom());
        ASSERT_TRUE(PumpUntil(both, [&] { return ayla.client->InRoom(); }));
        const Realtime::RoomInfo* room = ayla.client->CurrentRoom();
        ASSERT_TRUE(room);
        EXPECT_EQ(room->CustomProperties.at("C0"), Realtime::Value(1040));
        EXPECT_EQ(room->CustomProperties.at("TCG"), Realtime::Value(1800000000));
        EXPECT_EQ(room->CustomProperties.at("MAP"), Realtime::Value(1));
        EXPECT_EQ(room->CustomProperties.at("TAB"), Realtime::Value(0));
        EXPECT_EQ(room->CustomProperties.at("SG"), Realtime::Value(false));

        PlayerRoomProps::Register(brann.client->Types());
        PlayerRoomProps record;
        record.info.heroType = 3;
        brann.client->ConnectUsingSettings();
        ASSERT_TRUE(PumpUntil(both, [&] { return brann.client->IsConnectedAndReady(); }));
        brann.client->JoinRoom(search.setup.roomName);
        ASSERT_TRUE(PumpUntil(both, [&] { return brann.client->InRoom(); }));
        brann.client->SetLocalPlayerProperties({{"PP", "PPbparty_1"}, {"PHPS", record.ToValue()}});
        std::optional<double> doneAt;
        ASSERT_TRUE(PumpUntil(both, [&] {
            mm.SelfUpdate();
            if (!doneAt && mm.IsDoneGetRoomInfo()) doneAt = now;
            bool done = false;
            const Realtime::RoomInfo* seen = brann.client->CurrentRoom();
            if (brannAnswers && seen && Realtime::TryGet(seen->CustomProperties, "DA", done) && done &&
                !brann.client->LocalPlayer()->CustomProperties.contains("PPL"))
                brann.client->SetLocalPlayerProperties({{"PPL", 0.5f}});
            now += 0.05;
            return mm.Started() || !mm.Failure().empty();
        })) << "no start";
        ASSERT_TRUE(mm.Failure().empty()) << mm.Failure();
        ASSERT_TRUE(doneAt) << "the start came before the room was published";
        EXPECT_EQ(mm.Players().size(), 2u);
        EXPECT_EQ(mm.config().countBot, 4);
        std::vector<std::string> answered = mm.ListPlayerIdReady();
        std::sort(answered.begin(), answered.end());
        if (brannAnswers) {
            EXPECT_EQ(answered, (std::vector<std::string>{"ayla", "brann"}));
            EXPECT_LT(now - *doneAt, NewMatchMakingManager::kWaitAcknowledgeSeconds) << "everyone answered";
        } else {
            EXPECT_EQ(answered, std::vector<std::string>{"ayla"});
            EXPECT_GE(now - *doneAt, NewMatchMakingManager::kWaitAcknowledgeSeconds) << "the wait ran out";
            EXPECT_LT(now - *doneAt, NewMatchMakingManager::kWaitAcknowledgeSeconds + 0.5);
        }
        const Realtime::RoomInfo* after = ayla.client->CurrentRoom();
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->CustomProperties.contains("TSG"));
        // Both players by their slots, in actor order, then the bots; nobody's team is a player key.
        EXPECT_EQ(SlotIds(*after), (std::vector<std::string>{"ayla", "brann", "IsBot", "IsBot", "IsBot", "IsBot"}));
        for (const auto& [actor, player] : after->Players) EXPECT_FALSE(player.CustomProperties.contains("PT"));
        EXPECT_EQ(mm.SlotActors().size(), 2u);
        EXPECT_EQ(mm.mainPlayerIndex(), 0);
    }
}

// Writes room properties once the master said the room is published ("DA"), before the start.
struct LateMeddler : Realtime::RoomListener {
    explicit LateMeddler(Realtime::RoomClient& c) : client(c) {}
    void OnRoomPropertiesUpdate(const Realtime::Properties& change) override {
        bool done = false;
        if (!written && !extra.empty() && Realtime::TryGet(change, "DA", done) && done) {
            written = true;
            client.SetRoomProperties(extra);
        }
    }
    Realtime::RoomClient& client;
    Realtime::Properties extra;
    bool written = false;
};

// A lone searcher's match: its slot keys give the player (its name with '-' for '_') slot 0, bound to its actor,
// and the bots the slots after it. A slot held twice, one left out or a key that names no slot abandons the start.
TEST(MasterHandshake, AFoundMatchStartsFromItsRoomsSlotKeysAndABadOneAbandonsIt) {
    PlayerRoomProps bot;
    bot.info.heroType = 4;
    for (const char* key : {"", "BOT_2_Twice_1_IsBot", "BOT_2_Gap_9_IsBot", "BOT_2_Short_6", "BOT_2_Odd_x_IsBot"}) {
        SCOPED_TRACE(key);
        Server::ServerProcess server;
        TestClient ayla(server, "ayla");
        std::vector<TestClient*> one = {&ayla};
        double now = 0;
        MatchSearcher search(*ayla.client, "ayla", now);
        search.party.MutableLocalMember()->displayName = "ay_la";
        search.setup.expectedPlayers = 1;
        search.mm = std::make_unique<NewCrossMatchMakingManager>(*ayla.client, search.party, search.fill, search.setup);
        LateMeddler meddler(*ayla.client);
        if (*key) meddler.extra = {{key, bot.ToValue()}};
        ayla.client->AddListener(&meddler);
        NewCrossMatchMakingManager& mm = *search.mm;
        ASSERT_TRUE(mm.FindRoom());
        ASSERT_TRUE(PumpUntil(one, [&] {
            mm.SelfUpdate();
            now += 0.05;
            return mm.Started() || !mm.Failure().empty();
        })) << "no start";
        ayla.client->RemoveListener(&meddler);
        if (*key) {
            EXPECT_TRUE(meddler.written);
            EXPECT_FALSE(mm.Started());
            EXPECT_NE(mm.Failure().find("DIALOG_819"), std::string::npos) << mm.Failure();
            continue;
        }
        ASSERT_TRUE(mm.Started()) << mm.Failure();
        ASSERT_EQ(mm.Players().size(), 1u);
        EXPECT_EQ(mm.Players()[0].PlayerName, "ay-la");
        EXPECT_EQ(mm.mainPlayerIndex(), 0);
        EXPECT_EQ(mm.SlotActors(), std::vector<int32_t>{ayla.client->LocalPlayer()->ActorNumber});
        ASSERT_EQ(mm.config().countBot, 5);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(mm.config().bots[i].index, static_cast<int32_t>(i) + 1);
    }
}

// The master goes after "DA" and before the start: the next master publishes nothing again, it only waits for
// the answers (three seconds at most) and flags the start.
TEST(MasterHandshake, AMasterGoneAfterThePublicationLeavesTheNextOnlyToStart) {
    Server::ServerProcess server;
    TestClient ayla(server, "ayla"), brann(server, "brann");
    std::vector<TestClient*> both = {&ayla, &brann};
    double now = 0;
    MatchSearcher first(*ayla.client, "ayla", now), second(*brann.client, "brann", now);
    ASSERT_TRUE(first.mm->FindRoom());
    ASSERT_TRUE(PumpUntil(both, [&] { return ayla.client->InRoom(); }));
    ASSERT_TRUE(second.mm->FindRoom());
    bool gone = false;
    ASSERT_TRUE(PumpUntil(both, [&] {
        // The master's last act is its "DA": it goes before it could see anyone's answer.
        if (!gone && first.mm->IsDoneGetRoomInfo()) {
            gone = true;
            ayla.client->Disconnect();
        }
        if (!gone) first.mm->SelfUpdate();
        second.mm->SelfUpdate();
        now += 0.05;
        return gone && brann.client->IsMasterClient();
    })) << "brann never became the master";
    const double tookOver = now;
    const Realtime::RoomInfo* room = brann.client->CurrentRoom();
    ASSERT_TRUE(room);
    const size_t published = BotKeys(*room);
    EXPECT_EQ(published, 6u) << "two participants and four bots";
    ASSERT_TRUE(PumpUntil(both, [&] {
        second.mm->SelfUpdate();
        now += 0.05;
        return second.mm->Started() || !second.mm->Failure().empty();
    })) << "no start";
    ASSERT_TRUE(second.mm->Failure().empty()) << second.mm->Failure();
    EXPECT_LE(now - tookOver, NewMatchMakingManager::kWaitAcknowledgeSeconds + 0.5);
    room = brann.client->CurrentRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(BotKeys(*room), published) << "the new master published no bots again";
    EXPECT_EQ(second.mm->Players().size(), 2u);
    EXPECT_EQ(second.mm->config().countBot, 4);
}

// Three players in a room of the real server: the scene-loaded reports of the others reach brann's matchmaking,
// each sender counted once however often it reports.
TEST(MasterHandshake, SceneLoadedReportsCountEachSenderOnce) {
    Server::ServerProcess server;
    TestClient ayla(server, "ayla"), brann(server, "brann"), corin(server, "corin");
    std::vector<TestClient*> all = {&ayla, &brann, &corin};
    for (TestClient* c : all) c->client->ConnectUsingSettings();
    ASSERT_TRUE(PumpUntil(all, [&] {
        return std::all_of(all.begin(), all.end(), [](TestClient* c) { return c->client->IsConnectedAndReady(); });
    }));
    for (TestClient* c : all) c->client->JoinOrCreateRoom("loaded", {.MaxPlayers = 6});
    ASSERT_TRUE(PumpUntil(all, [&] {
        return std::all_of(all.begin(), all.end(), [](TestClient* c) {
            return c->client->InRoom() && c->client->CurrentRoom()->PlayerCount() == 3;
        });
    }));
    BotDataDriven data;
    data.LoadConfig(BotDataDriven::DefaultRows());
    ApplicationBot bots{data, BotSkillBook{}, 3};
    BotMatchingManager fill{bots};
    RankedBattlePartyController party;
    PartyMember me;
    me.id = "brann";
    party.CreateParty(me);
    MatchMakingSetup setup;
    setup.roomName = "loaded";
    setup.online = true;
    NewCrossMatchMakingManager mm(*brann.client, party, fill, setup);

    int reports = 0;
    const int heard = brann.client->AddEventHandler([&](uint8_t code, const Realtime::Value&, int32_t) {
        if (code == LOAD_SCENE_SUCCESS) ++reports;
    });
    const Realtime::EventOptions others{.Target = Realtime::EventTarget::Others, .Reliable = true};
    ASSERT_TRUE(ayla.client->RaiseEvent(LOAD_SCENE_SUCCESS, Realtime::Value{}, others));
    ASSERT_TRUE(ayla.client->RaiseEvent(LOAD_SCENE_SUCCESS, Realtime::Value{}, others));
    ASSERT_TRUE(corin.client->RaiseEvent(LOAD_SCENE_SUCCESS, Realtime::Value{}, others));
    ASSERT_TRUE(PumpUntil(all, [&] { return reports == 3; })) << "the reports never all arrived";
    brann.client->RemoveEventHandler(heard);
    std::vector<int32_t> counted = mm.ListUserSuccess();
    std::sort(counted.begin(), counted.end());
    std::vector<int32_t> senders = {ayla.client->LocalPlayer()->ActorNumber, corin.client->LocalPlayer()->ActorNumber};
    std::sort(senders.begin(), senders.end());
    EXPECT_EQ(counted, senders);
    EXPECT_FALSE(mm.Started()) << "a report starts nothing";
}

// The master of a room that goes to the background hands the room on; alone in it, it closes the room while
// away and opens it again on its return, unless the match has begun.
TEST(MasterHandshake, AMasterGoingToTheBackgroundHandsItsRoomOn) {
    Server::ServerProcess server;
    TestClient ayla(server, "ayla"), brann(server, "brann");
    std::vector<TestClient*> both = {&ayla, &brann};
    RealtimeServices services;
    services.now = [] { return 0.0; };
    RealtimeManager link(*ayla.client, services);
    for (TestClient* c : both) c->client->ConnectUsingSettings();
    ASSERT_TRUE(
        PumpUntil(both, [&] { return ayla.client->IsConnectedAndReady() && brann.client->IsConnectedAndReady(); }));
    ayla.client->JoinOrCreateRoom("pause", {.MaxPlayers = 6});
    ASSERT_TRUE(PumpUntil(both, [&] { return ayla.client->InRoom(); }));
    ASSERT_TRUE(ayla.client->IsMasterClient());
    const auto open = [&] {
        const Realtime::RoomInfo* room = ayla.client->CurrentRoom();
        return room && room->IsOpen;
    };
    const auto players = [&] {
        const Realtime::RoomInfo* room = ayla.client->CurrentRoom();
        return room ? room->PlayerCount() : 0;
    };

    link.OnApplicationPause(true, false);
    ASSERT_TRUE(PumpUntil(both, [&] { return !open(); })) << "alone: the room closes";
    link.OnApplicationPause(false, true);
    PumpUntil(
        both, [] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(open()) << "a begun match keeps its room closed";
    link.OnApplicationPause(false, false);
    ASSERT_TRUE(PumpUntil(both, [&] { return open(); })) << "back: open again";

    brann.client->JoinRoom("pause");
    ASSERT_TRUE(PumpUntil(both, [&] { return brann.client->InRoom() && players() == 2; }));
    // The engine's pause notice reaches a road's link; here the link is called as the road calls it.
    link.OnApplicationPause(true, false);
    ASSERT_TRUE(PumpUntil(both, [&] { return brann.client->IsMasterClient(); })) << "the next player is the master";
    EXPECT_FALSE(ayla.client->IsMasterClient());
    EXPECT_TRUE(open());
}

}  // namespace
}  // namespace Game
