#include "client/social/matchmaking/match_making_kinds.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using Lockstep::HeroType;
using Lockstep::TeamId;

// Writes room properties as soon as the room is joined, ahead of the matchmaking's own.
struct Meddler : Realtime::RoomListener {
    explicit Meddler(Realtime::RoomClient& c) : client(c) {}
    void OnJoinedRoom() override {
        if (!extra.empty()) client.SetRoomProperties(extra);
        for (int i = 0; i < 2 && !own.empty(); ++i) client.SetLocalPlayerProperties(own);
    }
    Realtime::RoomClient& client;
    Realtime::Properties extra, own;
};

// One local party in the room client's offline mode, as the game plays it.
struct OfflineRoomTest : ::testing::Test {
    OfflineRoomTest() {
        data.LoadConfig(BotDataDriven::DefaultRows());
        std::vector<Lockstep::SkillType> skills;
        for (int s = 1; s <= 17; ++s) skills.push_back(static_cast<Lockstep::SkillType>(s));
        bots.SetSkillBook(BotSkillBook{skills});
        PartyMember me;
        me.id = "u1";
        me.displayName = "Sam_the_Bold";
        me.heroUsing = HeroType::VIPER_0b;
        me.skinUsing = 3;
        party.CreateParty(me);
        for (int h = 0; h < 20; ++h)
            setup.bots.heroes.push_back({static_cast<HeroType>(h), static_cast<EHeroFilter>(1 + h % 3),
                                         static_cast<Lockstep::HeroRange>(h % 3)});
        setup.bots.randomHeroesPool = {0, 4, 8, 12};
        setup.roomName = "OfflineRoom1";
    }
    // Serves the room until the start or a failure; false when neither came.
    bool Walk(NewMatchMakingManager& mm) {
        if (!mm.FindRoom()) return false;
        for (int i = 0; i < 200 && !mm.Started() && mm.Failure().empty(); ++i) client.Service();
        return mm.Started() || !mm.Failure().empty();
    }

    Realtime::RoomClient client{Realtime::ClientSettings{.Version = "rs_ver1"}};
    Meddler meddler{client};
    RankedBattlePartyController party;
    BotDataDriven data;
    ApplicationBot bots{data, BotSkillBook{}, 3};
    BotMatchingManager fill{bots};
    MatchMakingSetup setup;
};

TEST_F(OfflineRoomTest, ALocalPartyMeetsFiveBotsAndEveryoneHasAPlace) {
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    ASSERT_EQ(mm.config().countPlayer, 1);
    ASSERT_EQ(mm.config().countBot, 5);
    const Lockstep::RuntimePlayer& me = mm.Players()[0];
    EXPECT_EQ(mm.mainPlayerIndex(), 0);
    EXPECT_EQ(me.PlayerName, "Sam-the-Bold") << "names travel without underscores";
    EXPECT_EQ(me.heroType, HeroType::VIPER_0b);
    EXPECT_EQ(me.skinIndex, 3);
    EXPECT_EQ(me.teamId, TeamId::BLUE);
    EXPECT_FALSE(me.isBot);
    int blue = 1, red = 0;
    for (size_t i = 0; i < mm.config().bots.size(); ++i) {
        const Lockstep::RuntimePlayer& bot = mm.config().bots[i];
        EXPECT_EQ(bot.index, static_cast<int32_t>(i) + 1);
        EXPECT_TRUE(bot.isBot);
        EXPECT_FALSE(bot.PlayerName.empty());
        (bot.teamId == TeamId::BLUE ? blue : red)++;
    }
    EXPECT_EQ(blue, 3);
    EXPECT_EQ(red, 3);
    EXPECT_EQ(mm.GetPlayerByIndex(4)->index, 4);
    EXPECT_EQ(party.LocalMember()->status, PlayerStatus::IN_BATTLE);
    EXPECT_EQ(mm.KnownPlayers(), 1u);
    EXPECT_EQ(mm.PartyPlayers(NewMatchMakingManager::ParsePartyId(party.PartyId(), 1)).size(), 1u);
}

TEST_F(OfflineRoomTest, BotsAreOrderedByTheirKeysCountNotByTheTablesOrder) {
    // "BOT_2_Aa_9" sorts first in the table but was added last: it must take the last index.
    PlayerRoomProps late;
    late.info.heroType = static_cast<int32_t>(HeroType::MORTAR_0e);
    late.botLevel = static_cast<uint8_t>(Lockstep::BotLevel::GOLD);
    meddler.extra = {{"BOT_2_Aa_9", Realtime::Bytes(late.ToBytes())}, {"BOT_2", Realtime::Bytes(late.ToBytes())}};
    client.AddListener(&meddler);
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    ASSERT_EQ(mm.config().countBot, 6) << "a key of too few pieces is no bot";
    const Lockstep::RuntimePlayer& last = mm.config().bots.back();
    EXPECT_EQ(last.PlayerName, "Aa");
    EXPECT_EQ(last.index, 6);
    EXPECT_EQ(last.BotLevel, Lockstep::BotLevel::GOLD);
}

TEST_F(OfflineRoomTest, AnUnreadableParticipantAbandonsTheStart) {
    meddler.extra = {{"BOT_2_Broken_0", Realtime::Bytes{1, 2, 3}}};
    client.AddListener(&meddler);
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    EXPECT_FALSE(mm.Started());
    EXPECT_NE(mm.Failure().find("DIALOG_819"), std::string::npos) << mm.Failure();
}

TEST_F(OfflineRoomTest, PublishingAgainKeepsOneRecordPerPlayer) {
    // The player publishes itself twice more before the start arrives.
    const std::string key = NewMatchMakingManager::ParsePartyId(party.PartyId(), 1);
    PlayerRoomProps record;
    meddler.own = {{"PP", key}, {"PHPS", Realtime::Bytes(record.ToBytes())}};
    client.AddListener(&meddler);
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    EXPECT_EQ(mm.KnownPlayers(), 1u);
    EXPECT_EQ(mm.PartyPlayers(key).size(), 1u);
}

TEST_F(OfflineRoomTest, TheMasterStampsTheStartAndARejoinNeedsTenSecondsOfThisMatchLeft) {
    setup.serverSeconds = [] { return 5000; };
    {
        NewFindMatchMMM mm(client, party, fill, setup);
        ASSERT_TRUE(Walk(mm));
        ASSERT_TRUE(mm.Started()) << mm.Failure();
        const Realtime::Value& stamp = client.CurrentRoom()->CustomProperties.at("TSG");
        ASSERT_TRUE(stamp.Get<int32_t>());
        EXPECT_EQ(*stamp.Get<int32_t>(), 5000);
    }
    // A mode of 150 s of play: started 141 s ago leaves 9 s, too few; 140 s ago leaves exactly 10.
    setup.rejoin = true;
    setup.playSeconds = 150;
    for (auto [ago, tooLate] : {std::pair{141, true}, {140, false}}) {
        NewFindMatchMMM rejoin(client, party, fill, setup);
        rejoin.OnRoomPropertiesUpdate({{"SG", true}, {"TSG", 5000 - ago}});
        EXPECT_EQ(rejoin.RejoinTooLate().has_value(), tooLate) << ago;
        if (tooLate) {
            EXPECT_EQ(*rejoin.RejoinTooLate(), 9);
        }
    }
}

TEST_F(OfflineRoomTest, OnlyTheCurrentMastersAnswerCounts) {
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    const int32_t master = client.CurrentRoom()->MasterClientId;
    // Its own call's copy tells the caller nothing.
    mm.OnCallEvent(CALL_FOR_MASTER, master, Realtime::Value{});
    EXPECT_FALSE(mm.IsMasterClientAnwser());
    mm.OnCallEvent(MASTER_ANWSER, master + 5, Realtime::Value{});
    EXPECT_FALSE(mm.IsMasterClientAnwser()) << "an answer from anyone but the master is no answer";
    mm.OnCallEvent(MASTER_ANWSER, master, Realtime::Value{});
    EXPECT_TRUE(mm.IsMasterClientAnwser());
}

TEST(PartyKeys, CountIsTheLastPiece) {
    EXPECT_EQ(NewMatchMakingManager::ParsePartyId("local-u1", 2), "PPlocal-u1_2");
    EXPECT_EQ(NewMatchMakingManager::GetCountOfTeam("PPlocal-u1_2"), 2);
    EXPECT_EQ(NewMatchMakingManager::GetCountOfTeam("PPnone"), 0);
}

TEST(PartyKeys, TheMatchKeyIsTheRoomNameAndItsCreationTime) {
    Realtime::RoomInfo room;
    room.Name = "u1-1700000000-42";
    EXPECT_EQ(NewMatchMakingManager::GetRoomNameUnique(room), "u1-1700000000-42-0");
    room.CustomProperties["TCG"] = Realtime::Value(int32_t{1700000005});
    EXPECT_EQ(NewMatchMakingManager::GetRoomNameUnique(room), "u1-1700000000-42-1700000005");
    EXPECT_EQ(NewMatchMakingManager::GetCountOfTeam("PPx_y"), 0);
}

TEST(PlayerRecords, RoundTripAndRefuseWhatNoGameHas) {
    PlayerRoomProps p;
    p.info = {static_cast<int32_t>(HeroType::THUNDER_0d), 2, 12, 305};
    p.heroLevel = 7;
    p.botLevel = 9;
    const PlayerRoomProps back = PlayerRoomProps::FromBytes(p.ToBytes());
    const Lockstep::RuntimePlayer r =
        ParseRuntinePlayer(back, "Bo", TeamId::RED, 4, true, static_cast<Lockstep::BotLevel>(back.botLevel));
    EXPECT_EQ(r.heroType, HeroType::THUNDER_0d);
    EXPECT_EQ(r.skillType2, Lockstep::SkillType::GHOST_FADE);
    EXPECT_EQ(r.skinIndex, 5) << "skin 305 is skin 5";
    EXPECT_EQ(r.heroLevel, 7);
    EXPECT_EQ(r.BotLevel, Lockstep::BotLevel::MASTER);
    std::vector<uint8_t> bytes = p.ToBytes();
    bytes.pop_back();
    EXPECT_THROW(PlayerRoomProps::FromBytes(bytes), std::invalid_argument);
    p.info.heroType = 999;
    EXPECT_THROW(ParseRuntinePlayer(p, "Bo", TeamId::RED, 0, false, Lockstep::BotLevel::TUTORIAL),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Game
