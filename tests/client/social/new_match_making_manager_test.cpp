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
        me.level = 14;
        me.arena = 3;
        me.star = 7;
        me.avatar = 5;
        party.CreateParty(me);
        bots.SetAvatars({2, 6});
        for (int h = 0; h < 20; ++h)
            setup.bots.heroes.push_back({static_cast<HeroType>(h), static_cast<EHeroFilter>(1 + h % 3),
                                         static_cast<Lockstep::HeroRange>(h % 3)});
        setup.bots.randomHeroesPool = {0, 4, 8, 12};
        setup.roomName = "OfflineRoom1";
        setup.now = [this] { return clock; };
        setup.saveRoomStatus = [this](const std::string& room, int32_t, bool justJoined, int32_t region) {
            saved.emplace_back(room, justJoined);
            savedRegions.push_back(region);
        };
    }
    // Serves the room a frame at a time until the start or a failure; false when neither came.
    bool Walk(NewMatchMakingManager& mm) {
        if (!mm.FindRoom()) return false;
        // The offline bot time is at most 7 s.
        return Frames(mm, 8 * 60);
    }
    bool Frames(NewMatchMakingManager& mm, int frames) {
        for (int i = 0; i < frames && !mm.Started() && mm.Failure().empty(); ++i) {
            client.Service();
            mm.SelfUpdate();
            clock += 1.0 / 60;
        }
        return mm.Started() || !mm.Failure().empty();
    }

    Realtime::RoomClient client{
        Realtime::ClientSettings{.Version = "rs_ver1", .FixedRegion = Realtime::RegionCode::asia}};
    Meddler meddler{client};
    RankedBattlePartyController party;
    BotDataDriven data;
    ApplicationBot bots{data, BotSkillBook{}, 3};
    BotMatchingManager fill{bots};
    MatchMakingSetup setup;
    double clock = 100.0;
    std::vector<std::pair<std::string, bool>> saved;
    std::vector<int32_t> savedRegions;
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
    // Each participant's profile goes through the room with its record, the bots' as their profiles say.
    EXPECT_EQ(std::vector<int>({me.level, me.arena, me.star, me.avatar}), std::vector<int>({14, 3, 7, 5}));
    int blue = 1, red = 0;
    for (size_t i = 0; i < mm.config().bots.size(); ++i) {
        const Lockstep::RuntimePlayer& bot = mm.config().bots[i];
        EXPECT_EQ(bot.index, static_cast<int32_t>(i) + 1);
        EXPECT_TRUE(bot.isBot);
        EXPECT_FALSE(bot.PlayerName.empty());
        EXPECT_TRUE(bot.avatar == 2 || bot.avatar == 6) << int(bot.avatar);
        EXPECT_GE(bot.arena, 1);
        (bot.teamId == TeamId::BLUE ? blue : red)++;
    }
    EXPECT_EQ(blue, 3);
    EXPECT_EQ(red, 3);
    EXPECT_EQ(mm.GetPlayerByIndex(4)->index, 4);
    EXPECT_EQ(party.LocalMember()->status, PlayerStatus::IN_BATTLE);
    EXPECT_EQ(mm.KnownPlayers(), 1u);
    EXPECT_EQ(mm.PartyPlayers(NewMatchMakingManager::ParsePartyId(party.PartyId(), 1)).size(), 1u);
}

TEST_F(OfflineRoomTest, APartyOfOneHasItsTeamsSetWhenTheBotTimeIsUp) {
    // The room holds one of the match's six places: the teams wait for more players until the bot time ends.
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(mm.FindRoom());
    for (int i = 0; i < 30 && !client.InRoom(); ++i) Frames(mm, 1);
    ASSERT_TRUE(client.InRoom());
    // The room's creator drew its bot time, in offline mode a short one.
    const double wait = mm.TimeAddBot();
    EXPECT_GE(wait, 1.0);
    EXPECT_LE(wait, 7.0);
    const double joined = clock;
    Frames(mm, static_cast<int>((wait - 1.0) * 60));
    EXPECT_FALSE(mm.Started());
    EXPECT_EQ(mm.myTeamId(), TeamId::NONE) << "no team before the bot time is up";
    ASSERT_TRUE(Frames(mm, 150));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    // The room's creation time is in whole seconds: the timer may have begun up to one second early.
    EXPECT_GT(clock - joined, wait - 1.0);
}

TEST_F(OfflineRoomTest, BotsAreOrderedByTheirKeysCountNotByTheTablesOrder) {
    // "BOT_2_Aa_9" sorts first in the table but was added last: it must take the last index.
    PlayerRoomProps late;
    late.info.heroType = static_cast<int32_t>(HeroType::MORTAR_0e);
    late.botLevel = static_cast<uint8_t>(Lockstep::BotLevel::GOLD);
    // A master that took over counts its bots from 1 again: "BOT_2_Ab_9" shares its count with "BOT_2_Aa_9",
    // and both play, ordered by their keys' text, after the bots of lower counts.
    meddler.extra = {{"BOT_2_Ab_9", late.ToValue()}, {"BOT_2_Aa_9", late.ToValue()}, {"BOT_2", late.ToValue()}};
    client.AddListener(&meddler);
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    ASSERT_EQ(mm.config().countBot, 5) << "a key of too few pieces is no bot; one count shared is two bots";
    const std::vector<Lockstep::RuntimePlayer>& bots = mm.config().bots;
    EXPECT_EQ(bots[3].PlayerName, "Aa");
    EXPECT_EQ(bots[3].index, 4);
    const Lockstep::RuntimePlayer& last = bots.back();
    EXPECT_EQ(last.PlayerName, "Ab");
    EXPECT_EQ(last.index, 5);
    EXPECT_EQ(last.teamId, TeamId::RED);
    EXPECT_EQ(last.BotLevel, Lockstep::BotLevel::GOLD);
}

TEST_F(OfflineRoomTest, AnUnreadableParticipantAbandonsTheStart) {
    meddler.extra = {{"BOT_2_Broken_0", Realtime::CustomValue{PlayerRoomProps::kTypeCode, {1, 2, 3}}}};
    client.AddListener(&meddler);
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    EXPECT_FALSE(mm.Started());
    EXPECT_NE(mm.Failure().find("DIALOG_819"), std::string::npos) << mm.Failure();
}

TEST_F(OfflineRoomTest, ABotOnATeamTheMatchHasNotAbandonsTheStart) {
    // Team star has teams 1 and 2: a bot on a team that is no number, on none or on a third one has no place.
    PlayerRoomProps bot;
    bot.info.heroType = static_cast<int32_t>(HeroType::MORTAR_0e);
    for (const char* key : {"BOT_x_Ab_9", "BOT_0_Ab_9", "BOT_3_Ab_9"}) {
        Realtime::RoomClient room{
            Realtime::ClientSettings{.Version = "rs_ver1", .FixedRegion = Realtime::RegionCode::asia}};
        Meddler writer{room};
        writer.extra = {{key, bot.ToValue()}};
        room.AddListener(&writer);
        RankedBattlePartyController alone;
        alone.CreateParty(*party.LocalMember());
        BotMatchingManager botFill{bots};
        NewFindMatchMMM mm(room, alone, botFill, setup);
        ASSERT_TRUE(mm.FindRoom());
        for (int i = 0; i < 8 * 60 && !mm.Started() && mm.Failure().empty(); ++i) {
            room.Service();
            mm.SelfUpdate();
            clock += 1.0 / 60;
        }
        EXPECT_FALSE(mm.Started()) << key;
        EXPECT_NE(mm.Failure().find("DIALOG_819"), std::string::npos) << key << ": " << mm.Failure();
    }
}

TEST_F(OfflineRoomTest, PublishingAgainKeepsOneRecordPerPlayer) {
    // The player publishes itself twice more before the start arrives.
    const std::string key = NewMatchMakingManager::ParsePartyId(party.PartyId(), 1);
    PlayerRoomProps record;
    meddler.own = {{"PP", key}, {"PHPS", record.ToValue()}};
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
    // A start flag without its stamp tells nothing of what is left: the rejoin gives up.
    NewFindMatchMMM unstamped(client, party, fill, setup);
    unstamped.OnRoomPropertiesUpdate({{"SG", true}});
    EXPECT_FALSE(unstamped.Started());
    EXPECT_NE(unstamped.Failure().find("start time is unknown"), std::string::npos) << unstamped.Failure();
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

TEST_F(OfflineRoomTest, ASceneLoadedReportCountsItsSenderOnceUntilTheReset) {
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    EXPECT_TRUE(mm.ListUserSuccess().empty()) << "nobody reports a loaded scene by itself";
    const int32_t me = client.LocalPlayer()->ActorNumber;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(client.RaiseEvent(LOAD_SCENE_SUCCESS, Realtime::Value{}, {.Target = Realtime::EventTarget::All}));
    for (int i = 0; i < 10; ++i) client.Service();
    EXPECT_EQ(mm.ListUserSuccess(), std::vector<int32_t>{me});
    mm.OnCallEvent(LOAD_SCENE_SUCCESS, me + 3, Realtime::Value{});
    EXPECT_EQ(mm.ListUserSuccess(), (std::vector<int32_t>{me, me + 3}));
    mm.ResetData();
    EXPECT_TRUE(mm.ListUserSuccess().empty());
}

TEST_F(OfflineRoomTest, TheStartWaitsUntilTheTeamListsHoldEveryPlace) {
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(mm.FindRoom());
    // The teams are set once the room's bot time is up.
    for (int i = 0; i < 8 * 60 && mm.myTeamId() == TeamId::NONE; ++i) {
        client.Service();
        mm.SelfUpdate();
        clock += 1.0 / 60;
    }
    ASSERT_EQ(mm.myTeamId(), TeamId::BLUE);
    EXPECT_FALSE(mm.IsReadyForBattle());
    const Realtime::RoomInfo* room = client.CurrentRoom();
    ASSERT_NE(room, nullptr);
    bool flagged = false;
    EXPECT_TRUE(!Realtime::TryGet(room->CustomProperties, "SG", flagged) || !flagged)
        << "no start while bots are still to come";
    client.Service();
    room = client.CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->IsOpen) << "the master closes the room once the teams are set";
    ASSERT_TRUE(Frames(mm, 200));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    ASSERT_EQ(mm.AllTeamMembersDict().size(), 2u);
    EXPECT_EQ(mm.AllTeamMembersDict().at(1).size(), 3u);
    EXPECT_EQ(mm.AllTeamMembersDict().at(2).size(), 3u);
    EXPECT_EQ(mm.ListTeamA().size(), 3u);
    EXPECT_EQ(mm.ListTeamB().size(), 3u);
    EXPECT_EQ(mm.ListTeamA().front().id, "u1") << "the player came before its team's bots";
    EXPECT_EQ(mm.RealPlayerTeamA(), 1);
    EXPECT_EQ(mm.RealPlayerTeamB(), 0);
    EXPECT_EQ(mm.CurrentMatchingResult().CheckTeamIdForPlayer("u1"), TeamId::BLUE);
}

TEST_F(OfflineRoomTest, SurvivalTeamsComeFromTheArrangementAndEveryPlaceIsFilled) {
    setup.mode = Lockstep::InGameMode::DUAL_SURVIVAL;
    setup.MAX_PLAYER = 12;
    setup.MAX_PLAYER_IN_TEAM = 2;
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    ASSERT_TRUE(mm.Started()) << mm.Failure();
    EXPECT_EQ(mm.config().countBot, 11);
    EXPECT_EQ(mm.AllTeamMembersDict().size(), 6u);
    for (const auto& [team, members] : mm.AllTeamMembersDict()) EXPECT_EQ(members.size(), 2u) << team;
    EXPECT_TRUE(mm.ListTeamA().empty()) << "the two sides are star collecting's";
}

TEST_F(OfflineRoomTest, TheRoomIsKeptForARejoinWhenJoinedAndWhenStarted) {
    {
        NewFindMatchMMM mm(client, party, fill, setup);
        ASSERT_TRUE(Walk(mm));
        ASSERT_TRUE(mm.Started()) << mm.Failure();
        EXPECT_EQ(saved, (std::vector<std::pair<std::string, bool>>{{"OfflineRoom1", true}, {"OfflineRoom1", false}}));
        // The room is kept with the region the link stands in.
        const auto asia = static_cast<int32_t>(Realtime::RegionCode::asia);
        EXPECT_EQ(savedRegions, (std::vector<int32_t>{asia, asia}));
    }
    // A rejoin keeps what was kept.
    saved.clear();
    setup.rejoin = true;
    NewFindMatchMMM rejoin(client, party, fill, setup);
    rejoin.OnRoomPropertiesUpdate({{"SG", true}});
    EXPECT_TRUE(saved.empty());
}

// Back in its room, a rejoining player's seat still holds what it published when it first joined: the rejoin
// publishes nothing again and keeps no room of its own.
TEST_F(OfflineRoomTest, ARejoinPublishesNothingOnJoining) {
    setup.rejoin = true;
    NewFindMatchMMM rejoin(client, party, fill, setup);
    // The link comes up; the room it goes back into is asked for here, as the reconnect names it.
    ASSERT_TRUE(rejoin.FindRoom());
    for (int i = 0; i < 30 && !client.IsConnectedAndReady(); ++i) client.Service();
    ASSERT_TRUE(client.JoinOrCreateRoom("OfflineRoom1", Realtime::RoomOptions{}));
    for (int i = 0; i < 30; ++i) client.Service();
    ASSERT_TRUE(client.InRoom());
    const Realtime::Player* me = client.LocalPlayer();
    ASSERT_NE(me, nullptr);
    EXPECT_FALSE(me->CustomProperties.contains("PP"));
    EXPECT_FALSE(me->CustomProperties.contains("PHPS"));
    EXPECT_TRUE(saved.empty());
}

TEST_F(OfflineRoomTest, ARoomThatCannotBeMadeIsSearchedForTwiceMoreThenGivenUp) {
    struct Failures : Realtime::RoomListener {
        void OnCreateRoomFailed(Realtime::ErrorCode, const std::string&) override { ++count; }
        int count = 0;
    } failures;
    client.AddListener(&failures);
    NewFindMatchMMM mm(client, party, fill, setup);
    ASSERT_TRUE(Walk(mm));
    // The first room fails: the search leaves it and makes the match's room again, whose name the room left
    // behind still holds, so both later attempts fail too.
    mm.OnCreateRoomFailed(Realtime::ErrorCode{}, "full");
    EXPECT_EQ(mm.Failure(), "") << "the first failure searches again";
    for (int i = 0; i < 50 && mm.Failure().empty(); ++i) {
        client.Service();
        mm.SelfUpdate();
    }
    EXPECT_EQ(failures.count, NewMatchMakingManager::MAX_ATTEMPT_JOIN - 1);
    EXPECT_NE(mm.Failure().find("DIALOG_819"), std::string::npos) << mm.Failure();
    client.RemoveListener(&failures);
}

TEST_F(OfflineRoomTest, AMemberThatCannotFollowItsHostLeavesThePartyAfterAMoment) {
    RankedBattlePartyController members;
    PartyMember me = *party.LocalMember();
    ASSERT_TRUE(members.JoinParty(me, "party-7", "host-9", {}));
    NewCrossMatchMakingManager mm(client, members, fill, setup);
    mm.OnJoinRoomFailed(Realtime::ErrorCode{}, "no such room");
    mm.SelfUpdate();
    EXPECT_EQ(mm.Failure(), "") << "the member waits before it leaves";
    clock += NewMatchMakingManager::kLeavePartySeconds;
    mm.SelfUpdate();
    EXPECT_NE(mm.Failure().find("DIALOG_819"), std::string::npos) << mm.Failure();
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

TEST(PlayerRecords, TravelAsThirteenBigEndianShortsWithTheWinStreakBeforeTheLevel) {
    PlayerRoomProps p;
    p.info = {3, 12, 5, 301};
    p.heroLevel = 9;
    p.skill1Level = 4;
    p.skill2Level = 2;
    p.botLevel = 0;
    p.arena = 6;
    p.star = 15;
    p.winStreak = 2;
    p.level = 21;
    p.avatar = 7;
    const std::vector<uint8_t> wire = {0x00, 0x03, 0x00, 0x0C, 0x00, 0x05, 0x01, 0x2D, 0x00, 0x09, 0x00, 0x04, 0x00,
                                       0x02, 0x00, 0x00, 0x00, 0x06, 0x00, 0x0F, 0x00, 0x02, 0x00, 0x15, 0x00, 0x07};
    EXPECT_EQ(p.ToBytes(), wire);
    const PlayerRoomProps back = PlayerRoomProps::FromBytes(wire);
    EXPECT_EQ(back.ToBytes(), wire);
    EXPECT_EQ(back.info.skinId, 301);
    EXPECT_EQ(back.winStreak, 2);
    EXPECT_EQ(back.level, 21);
    EXPECT_EQ(back.avatar, 7);
    // A byte field past 127 stays unsigned; a negative choice comes back negative.
    p.level = 200;
    p.info.skinId = -2;
    const std::vector<uint8_t> high = p.ToBytes();
    EXPECT_EQ(high[22], 0x00);
    EXPECT_EQ(high[23], 0xC8);
    EXPECT_EQ(PlayerRoomProps::FromBytes(high).level, 200);
    EXPECT_EQ(PlayerRoomProps::FromBytes(high).info.skinId, -2);
    // It is the room client's custom type 'H'; a wrong length does not read.
    const Realtime::CustomValue value = p.ToValue();
    EXPECT_EQ(value.Type, 0x48);
    EXPECT_EQ(PlayerRoomProps::FromValue(value)->level, 200);
    EXPECT_FALSE(PlayerRoomProps::FromValue(Realtime::Value{high}));
    std::vector<uint8_t> shorter = high;
    shorter.pop_back();
    EXPECT_THROW(PlayerRoomProps::FromBytes(shorter), std::invalid_argument);
    Realtime::CustomTypes types;
    PlayerRoomProps::Register(types);
    PlayerRoomProps::Register(types);
    EXPECT_EQ(types.Read<PlayerRoomProps>(types.Make(p))->ToBytes(), high);
}

TEST(PlayerRecords, BecomeRuntimePlayersWithTheirProfileAndRefuseWhatNoGameHas) {
    PlayerRoomProps p;
    p.info = {static_cast<int32_t>(HeroType::THUNDER_0d), 2, 12, 305};
    p.heroLevel = 7;
    p.botLevel = 9;
    p.level = 21;
    p.arena = 4;
    p.star = 15;
    p.avatar = 6;
    const Lockstep::RuntimePlayer r =
        ParseRuntinePlayer(p, "Bo", TeamId::RED, 4, true, static_cast<Lockstep::BotLevel>(p.botLevel));
    EXPECT_EQ(r.heroType, HeroType::THUNDER_0d);
    EXPECT_EQ(r.skillType2, Lockstep::SkillType::GHOST_FADE);
    EXPECT_EQ(r.skinIndex, 5) << "skin 305 is skin 5";
    EXPECT_EQ(r.heroLevel, 7);
    EXPECT_EQ(r.BotLevel, Lockstep::BotLevel::MASTER);
    // The profile shown beside the name comes along; arena 0 is kept for a participant without one.
    EXPECT_EQ(std::vector<int>({r.level, r.arena, r.star, r.avatar}), std::vector<int>({21, 4, 15, 6}));
    EXPECT_EQ(Lockstep::RuntimePlayer{}.arena, 0);
    p.info.heroType = 999;
    EXPECT_THROW(ParseRuntinePlayer(p, "Bo", TeamId::RED, 0, false, Lockstep::BotLevel::TUTORIAL),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Game
