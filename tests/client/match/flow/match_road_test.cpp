#include "client/match/flow/match_road.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "client/match/room/realtime_manager.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

constexpr const char* kSimContent = "sim/assets.json";

// The road on the built content: the party, the offline room, the bots and the hand-over.
class MatchRoadTest : public ::testing::Test {
protected:
    MatchRoadTest() { bundles.MountFolder(FRACAS_CONTENT_BUNDLES); }
    std::unique_ptr<Lockstep::MatchAssembly> Assembly(Lockstep::InGameMode mode) {
        return std::make_unique<Lockstep::MatchAssembly>(
            mode, bundles.Read(kSimContent), bundles.Read("maps/" + Lockstep::MapFileOf(mode)), kSimContent);
    }
    Engine::Bundles bundles;
    MatchRoad road{5};
};

TEST_F(MatchRoadTest, EveryModeFillsEveryPlaceWithThePlayerFirst) {
    for (auto mode :
         {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::KING, Lockstep::InGameMode::SOLO_SURVIVAL,
          Lockstep::InGameMode::DUAL_SURVIVAL, Lockstep::InGameMode::SQUAD_SURVIVAL}) {
        auto match = Assembly(mode);
        MatchChoice choice;
        choice.mode = mode;
        choice.hero = Lockstep::HeroType::VIPER_0b;
        const Lockstep::SkillType first = match->Roster().skills.front();
        choice.skills = {first};
        const Lockstep::RuntimePlayer me = road.Enter(*match, choice);
        const Lockstep::RuntimeConfig& config = match->Config();
        const Lockstep::ModeLineUp places = match->LineUp();
        ASSERT_EQ(config.players.size(), 1u) << static_cast<int>(mode);
        ASSERT_EQ(static_cast<int32_t>(config.players.size() + config.bots.size()), places.places);
        EXPECT_EQ(me.index, 0);
        EXPECT_EQ(me.heroType, Lockstep::HeroType::VIPER_0b);
        EXPECT_EQ(me.skillType1, first);
        EXPECT_NE(me.skillType2, first) << "the open skill is drawn, and differs";
        std::map<Lockstep::TeamId, int32_t> perTeam{{me.teamId, 1}};
        for (const Lockstep::RuntimePlayer& bot : config.bots) {
            EXPECT_TRUE(bot.isBot);
            EXPECT_FALSE(bot.PlayerName.empty());
            const auto& offered = match->Roster().skills;
            EXPECT_NE(std::find(offered.begin(), offered.end(), bot.skillType1), offered.end())
                << "bots take skills the match has";
            EXPECT_NE(std::find(offered.begin(), offered.end(), bot.skillType2), offered.end());
            EXPECT_NE(bot.skillType1, bot.skillType2);
            ++perTeam[bot.teamId];
        }
        for (const auto& [team, count] : perTeam) EXPECT_EQ(count, places.teamSize) << static_cast<int>(mode);
        EXPECT_EQ(static_cast<int32_t>(perTeam.size()), places.places / places.teamSize);
    }
}

// The room the search opens carries the player's own trophies, which a lobby search is filtered by.
TEST_F(MatchRoadTest, TheSearchsRoomCarriesThePlayersTrophies) {
    auto match = Assembly(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    MatchChoice choice;
    choice.player.trophies = 640;
    std::optional<Realtime::Value> trophies;
    // Read while the room is joined: the road keeps it from then on.
    choice.records.saveRoomStatus = [&](const std::string& name, int32_t, bool, int32_t) {
        const Realtime::RoomInfo* room = road.Room().CurrentRoom();
        if (!name.empty() && room && room->CustomProperties.contains("C0")) trophies = room->CustomProperties.at("C0");
    };
    road.Enter(*match, choice);
    ASSERT_TRUE(trophies) << "no room was joined";
    EXPECT_EQ(*trophies, Realtime::Value(640));
}

// Joining the room keeps the party's status beside the room: a solo survival player who is out of its match
// is then offered no rejoin, while one who is still in it is.
TEST_F(MatchRoadTest, AJoinedRoomKeepsThePartyForTheRejoinCheck) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fracas-road-rejoin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    for (bool knockedOut : {false, true}) {
        UserStatusDataManager status(folder);
        status.Start();
        auto match = Assembly(Lockstep::InGameMode::SOLO_SURVIVAL);
        MatchChoice choice;
        choice.mode = Lockstep::InGameMode::SOLO_SURVIVAL;
        std::string room;
        choice.records.saveRoomStatus = [&](const std::string& name, int32_t time, bool joined, int32_t region) {
            room = name;
            status.SaveRoomStatus(name, time, joined, -1, region);
        };
        choice.records.savePartyStatus = [&](const PartyStatus& party) {
            status.SavePartyStatus(party.playingMode, party.inGameMode, party.partyId, party.eventId, party.eventType);
        };
        road.Enter(*match, choice);
        ASSERT_FALSE(room.empty());
        ASSERT_TRUE(status.DataModel().partyStatus);
        EXPECT_EQ(status.DataModel().partyStatus->inGameMode, InGameMode::SOLO_SURVIVAL);
        EXPECT_EQ(status.DataModel().partyStatus->playingMode, GameMode::SURVIVAL);
        if (knockedOut) status.SetWasKilledInSoloMode();
        EXPECT_EQ(status.CheckCanReconnect(), knockedOut ? 0 : 1) << (knockedOut ? "out" : "still in");
    }
    std::filesystem::remove_all(folder);
}

// The wait counts the places the search's teams hold: every mode's, players and bots.
TEST_F(MatchRoadTest, TheWaitCountsThePlacesTheTeamsHold) {
    Engine::Scene scene;
    MatchingTimeLeft& wait = scene.Create("wait").Add<MatchingTimeLeft>();
    for (auto mode : {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::SOLO_SURVIVAL}) {
        auto match = Assembly(mode);
        wait.maxPlayerCount = match->LineUp().places;
        wait.SetCountPlayer(1);
        MatchChoice choice;
        choice.mode = mode;
        choice.run.matchingWait = &wait;
        road.Enter(*match, choice);
        EXPECT_EQ(wait.CountPlayer(), match->LineUp().places) << static_cast<int>(mode);
    }
}

TEST_F(MatchRoadTest, FromTheRedSideTheNewcomerStillHasTwoGentleTeamMates) {
    auto match = Assembly(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    MatchChoice choice;
    choice.side = Lockstep::TeamId::RED;
    const Lockstep::RuntimePlayer me = road.Enter(*match, choice);
    EXPECT_EQ(me.teamId, Lockstep::TeamId::RED);
    for (const Lockstep::RuntimePlayer& bot : match->Config().bots)
        EXPECT_EQ(bot.BotLevel,
                  bot.teamId == Lockstep::TeamId::RED ? Lockstep::BotLevel::BRONZE : Lockstep::BotLevel::TUTORIAL);
}

TEST_F(MatchRoadTest, APlayerWithTrophiesMeetsStrongerBotsThanANewOne) {
    // The bots' profiles are drawn around the player's trophies: their star totals give their arenas and hero
    // levels. Seasoned players both, so that the fixed line-up of the first battles does not stand in the way.
    auto strength = [&](int32_t trophies) {
        int32_t sum = 0;
        for (int32_t seed = 1; seed <= 4; ++seed) {
            MatchRoad fresh{static_cast<uint32_t>(seed)};
            auto match = Assembly(Lockstep::InGameMode::TEAM_COLLECT_STAR);
            MatchChoice choice;
            choice.seed = seed;
            choice.player.battle = 20;
            choice.player.maxArena = 3;
            choice.player.trophies = trophies;
            fresh.Enter(*match, choice);
            for (const Lockstep::RuntimePlayer& bot : match->Config().bots) sum += bot.arena + bot.heroLevel;
        }
        return sum;
    };
    EXPECT_GT(strength(600), strength(0) + 10);
}

// A new player's bots come from the pool the choice carries (the run's remote configuration), not from defaults.
TEST_F(MatchRoadTest, ANewPlayersBotsComeFromTheChoicesHeroPool) {
    auto match = Assembly(Lockstep::InGameMode::SOLO_SURVIVAL);
    MatchChoice choice;
    choice.mode = Lockstep::InGameMode::SOLO_SURVIVAL;
    choice.player.battle = 3;
    choice.randomHeroesPool = {4};
    road.Enter(*match, choice);
    ASSERT_FALSE(match->Config().bots.empty());
    for (const Lockstep::RuntimePlayer& bot : match->Config().bots)
        EXPECT_EQ(static_cast<int32_t>(bot.heroType), 4) << bot.PlayerName;
}

// The local player brings the levels its data gives the chosen hero and skills into the room.
TEST_F(MatchRoadTest, ThePlayersLevelsComeFromItsRoomRecord) {
    auto match = Assembly(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    MatchChoice choice;
    choice.hero = Lockstep::HeroType::VIPER_0b;
    std::vector<std::pair<InGameChooseInfo, GameMode>> asked;
    choice.records.localRoomRecord = [&](const InGameChooseInfo& info, GameMode mode) {
        asked.emplace_back(info, mode);
        PlayerRoomProps record;
        record.heroLevel = 7;
        record.skill1Level = 3;
        record.skill2Level = 4;
        return record;
    };
    const Lockstep::RuntimePlayer me = road.Enter(*match, choice);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first.heroType, static_cast<int32_t>(Lockstep::HeroType::VIPER_0b));
    EXPECT_EQ(asked[0].first.skill1, static_cast<int32_t>(me.skillType1));
    EXPECT_EQ(asked[0].second, GameMode::RANKED);
    EXPECT_EQ(me.heroLevel, 7);
    EXPECT_EQ(me.skill1Level, 3);
    EXPECT_EQ(me.skill2Level, 4);
}

TEST_F(MatchRoadTest, AChoiceTheMatchCannotPlayIsRefusedByName) {
    auto match = Assembly(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    MatchChoice choice;
    choice.side = static_cast<Lockstep::TeamId>(3);
    EXPECT_THROW(road.Enter(*match, choice), std::invalid_argument);
    choice.side = Lockstep::TeamId::BLUE;
    choice.skills = {static_cast<Lockstep::SkillType>(99)};
    EXPECT_THROW(road.Enter(*match, choice), std::invalid_argument);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST_F(MatchRoadTest, AnOnlineRoadDialsThroughTheLinkManagerAndANewPlayerGivesUpOnASilentServer) {
    // Nothing answers on this port: each dial fails after the room client's own time-out, within the link
    // manager's watch, whose end sends a new player to offline mode, and the road to local data.
    OnlineParty party;
    party.server = {"127.0.0.1", 9};
    party.userId = "ayla";
    party.name = "silent";
    MatchRoad online{5, party};
    auto match = Assembly(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    MatchChoice choice;
    choice.online = party;
    choice.player.battle = 0;
    online.Begin(*match, choice);
    ASSERT_NE(online.Link(), nullptr);
    EXPECT_TRUE(online.Link()->IsConnecting()) << "the road dials through the link manager";
    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    while (failure.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        try {
            EXPECT_FALSE(online.Step());
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(failure.find("did not answer in time"), std::string::npos) << failure;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, RealtimeManager::kConnectWatchSeconds - 0.5);
    EXPECT_LT(waited, RealtimeManager::kConnectWatchSeconds + 3.0) << "one watch over the failing dials";
}

}  // namespace
}  // namespace Game
