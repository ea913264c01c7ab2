/*
 * Drives AnalyticManager with made-up game data and checks the events that reach its sink. The
 * manager pulls what it needs, such as the player's status, card levels or ping, from the
 * callables of an AnalyticsContext, builds a list of key and value pairs and hands it to the
 * Recorder, which keeps it for the checks. Initialization must come first, or events are dropped.
 * Some events open with a shared block and some do not, and an event whose values cannot be
 * gathered may turn into a LogDebug one; the tests pin down which behaviour applies where.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/ads/analytic_manager.h"

namespace Game {
namespace {

// Parameters stay in the order they were sent, since some tests check which key comes first.
struct Event {
    std::string name;
    Services::AnalyticsParameters params;
    // Returns the first match, so a key sent twice would show its earlier value only. The marker
    // for a missing key lets a test tell it from a key sent with an empty value.
    std::string Get(const std::string& key) const {
        for (const auto& [k, v] : params) {
            if (k == key) return v;
        }
        return "<absent>";
    }
};

// Checks each key's value on the event, naming the key that differs; "<absent>" expects no such key.
void ExpectParams(const Event& e, std::initializer_list<std::pair<const char*, const char*>> expected) {
    for (const auto& [key, value] : expected) EXPECT_EQ(e.Get(key), value) << e.name << " " << key;
}

// The events that carry the shared block carry it first.
void ExpectSharedBlockFirst(const Event& e) {
    // The assertion must precede front(), which is undefined on an empty list. It leaves this
    // helper only; the calling test goes on.
    ASSERT_FALSE(e.params.empty()) << e.name;
    EXPECT_EQ(e.params.front().first, "UserID_DeviceID") << e.name << ": the shared block comes first";
}

class Recorder : public Services::AnalyticsSink {
public:
    void LogEvent(const std::string& name, const Services::AnalyticsParameters& params) override {
        // Throws before the event is stored, so a refused event leaves no trace in events and the
        // size checks can tell it from a delivered one.
        if (name == failOn) throw std::runtime_error("the service refused it");
        events.push_back({name, params});
    }
    std::vector<Event> events;
    std::string failOn;
};

class AnalyticsTest : public ::testing::Test {
protected:
    // Builds a new context on each call, so a test can replace one callable in its copy without
    // touching the fixture's own manager.
    AnalyticsContext Context() {
        AnalyticsContext c;
        c.paramTracking = [] { return AnalyticParams{{"UserID_DeviceID", std::string("p1_d1")}}; };
        // Read through this at the time of the call, so a test can change status after the manager
        // has been built.
        c.playerStatus = [this] { return status; };
        c.loadingScene = [] { return std::string("Assets/Scenes/MenuGame.scene"); };
        c.stage = [] { return std::string("T3"); };
        c.ping = [] { return 80; };
        c.gameTime = [] { return 12.5f; };
        c.partyMode = [] { return 1; };
        // Hero 3 at level 2 and hero 7 at level 1, not unlocked yet; every skill card at level 4.
        c.heroCardLevel = [](int32_t hero) -> std::optional<std::pair<int32_t, bool>> {
            if (hero == 3) return std::pair{2, true};
            if (hero == 7) return std::pair{1, false};
            // Other heroes count as unknown to the player's data, which the box test uses to make
            // an event fail.
            return std::nullopt;
        };
        c.skillCardLevel = [](int32_t) -> std::optional<int32_t> { return 4; };
        c.userId = [] { return std::string("p1"); };
        c.friendGuildIds = [] { return std::vector<std::string>{"g7", "", "g7", "g2"}; };
        return c;
    }
    // The order of these members matters: analytics is built from sink and from a context that
    // reads status, so both come before it and outlive it.
    Recorder sink;
    PlayerStatus status = PlayerStatus::ONLINE;
    AnalyticManager analytics{sink, Context()};
};

TEST_F(AnalyticsTest, NothingBeforeInitialisationThenEveryEventNamesTheOneBefore) {
    // An event dropped before Initialization does not become the previous one either: PrevEvent
    // stays NONE, and the first event really sent still carries NONE.
    analytics.LogFindMatch(0, 2, 0);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(analytics.PrevEvent(), "NONE");
    analytics.Initialization();
    analytics.LogFindMatch(0, 2, 0);
    // The last argument ends up in the name: 0 gives plain FindMatch and 1 gives FindMatch1. The
    // full name is what the next event would carry as PreEvent.
    analytics.LogFindMatch(0, 2, 1);
    analytics.LogStartGame(true, true, 12, 3, 0);
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[0].Get("PreEvent"), "NONE");
    EXPECT_EQ(sink.events[1].name, "FindMatch1");
    EXPECT_EQ(sink.events[1].Get("PreEvent"), "FindMatch");
    EXPECT_EQ(sink.events[2].name, "StartGameRe");
    EXPECT_EQ(sink.events[2].Get("isMulti"), "True");
    EXPECT_EQ(sink.events[2].Get("TimeCur"), "12.5");
    EXPECT_EQ(sink.events[0].params.front().first, "mode") << "no shared block on the match-flow events";
}

TEST_F(AnalyticsTest, BattleWarningsAreCountedAndReportedOnceBackHome) {
    analytics.Initialization();
    // Warnings in battle only raise a counter. Nothing is sent until the check back home, which
    // turns the three calls into one event with Count 3.
    for (int i = 0; i < 3; ++i) analytics.LogConnectionLost(PlayerStatus::IN_BATTLE, true, "PingLow", 1);
    EXPECT_TRUE(sink.events.empty());
    analytics.CheckCountConnectionLostWhenHome();
    ASSERT_EQ(sink.events.size(), 1u);
    const Event& e = sink.events[0];
    EXPECT_EQ(e.name, "Connection_lost");
    ExpectSharedBlockFirst(e);
    // Screen is InGame although the fixture's status is ONLINE by now: the event tells where the
    // warnings arose, not where they are reported.
    ExpectParams(e, {{"Count", "3"}, {"Source", "HomeCheck"}, {"Type", "sign"}, {"Screen", "InGame"}});
    // The first check has set the count back, so a second one finds nothing to send.
    analytics.CheckCountConnectionLostWhenHome();
    EXPECT_EQ(sink.events.size(), 1u) << "nothing new to report";
    analytics.LogConnectionLost(PlayerStatus::IN_BATTLE, false, "RealtimeInGame", 1);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].Get("Type"), "pop-up") << "a disconnect is reported at once";
}

TEST_F(AnalyticsTest, DebugLogsAreCutAndAFailedEventBecomesOne) {
    analytics.Initialization();
    status = PlayerStatus::OFFLINE;
    // Thirty characters go in and 24 come out, which keeps the log value short whatever the caller
    // passes.
    analytics.LogDebugAnalytic(LogDebugType::ERROR, "f", "C", "feat", std::string(30, 'x'));
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].Get("log"), std::string(24, 'x'));
    // While the player is OFFLINE the screen is the word Loading with the scene's path joined on,
    // without a separator.
    EXPECT_EQ(sink.events[0].Get("Screen"), "LoadingAssets/Scenes/MenuGame.scene");
    EXPECT_EQ(sink.events[0].Get("type"), "2");

    sink.failOn = "Coin_Change";
    // The sink throws here, yet the exception does not reach the caller and no LogDebug takes the
    // event's place, as the size stays 1. Only the name Coin_Change is refused, so a debug event
    // would have been recorded.
    analytics.LogChangeValue(LogCurrency::COIN, -50, "Shop");
    EXPECT_EQ(sink.events.size(), 1u) << "the failed event is lost";
    sink.failOn.clear();
    // The same call succeeds once the sink accepts it, so one refusal does not switch the manager
    // off. The amount keeps its minus sign beside the type Minus.
    analytics.LogChangeValue(LogCurrency::COIN, -50, "Shop");
    EXPECT_EQ(sink.events.back().Get("ChangeType"), "Minus");
    EXPECT_EQ(sink.events.back().Get("ChangeAmount"), "-50");
    EXPECT_EQ(sink.events.back().Get("ChangeUnit"), "Coin");
}

TEST_F(AnalyticsTest, AGuardedEventWhoseMapCannotBeBuiltSendsADebugEventInstead) {
    AnalyticsContext broken = Context();
    // The shared block is now what fails, while the event is still being built and before the sink
    // is called. That is the case which becomes a LogDebug naming the event in its function key.
    broken.paramTracking = []() -> AnalyticParams { throw std::runtime_error("no main player"); };
    AnalyticManager manager(sink, broken);
    manager.Initialization();
    manager.LogNewUser();
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].name, "LogDebug");
    EXPECT_EQ(sink.events[0].Get("type"), "4");
    EXPECT_EQ(sink.events[0].Get("function"), "NewUser");
    EXPECT_EQ(sink.events[0].Get("feature"), "LogAnalytic");
    // This event still arrives although paramTracking keeps throwing, so it does not depend on the
    // shared block.
    manager.LogDoneTutorial(3);
    EXPECT_EQ(sink.events.back().name, "Tutorial3");
    EXPECT_EQ(sink.events.back().Get("step"), "3");
}

TEST(AnalyticNames, RanksAndScreens) {
    EXPECT_EQ(AnalyticManager::GetTrackingRankName(5, 2), "Gold 2");
    // A rank outside the known names gives an empty name, but the space and the division remain.
    EXPECT_EQ(AnalyticManager::GetTrackingRankName(10, 1), " 1");
    Recorder sink;
    // None of the context's callables is set here, so the manager has to cope with each one it
    // would ask.
    AnalyticManager manager(sink, {});
    EXPECT_EQ(manager.GetScreenCur(PlayerStatus::IN_PARTY_READY), "Menu");
    EXPECT_EQ(manager.GetScreenCur(PlayerStatus::FINDING_BATTLE), "FindingBattle");
    EXPECT_EQ(manager.GetScreenCur(PlayerStatus::NONE), "Loading");
    EXPECT_EQ(AnalyticText(false), "False");
    // The float is written in its short form, not as 0.100000 or with the digits a conversion to
    // double would add.
    EXPECT_EQ(AnalyticText(0.1f), "0.1");
    manager.Initialization();
    manager.LogFindMatch(2, 1, 0);
    ASSERT_EQ(sink.events.size(), 1u) << "an event of the match flow needs nothing the game has not yet";
    EXPECT_EQ(sink.events[0].Get("BattleNumber"), "NONE");
}

TEST_F(AnalyticsTest, ABattleEndPacksTheMatchIntoJoinedKeysAndNumbersTheEarlyBattles) {
    analytics.Initialization();
    // This value appears as the middle part of PlayingMode_RemoteConfig_Local, in 0_2_True; the
    // True comes from localData.
    analytics.SetRemoteConfigType(2);
    // Fields left unset show up as zeros within the joined keys, so a key keeps its number of
    // parts. With realPlayersA at 1 and the other team untouched, RSR_T1RP_T2RP_ES reads
    // 1_1_0_640.
    BattleEndReport r;
    r.gameMode = static_cast<int32_t>(GameMode::RANKED);
    r.localData = true;
    r.hero = BattleEndReport::Hero{.type = 7,
                                   .level = 3,
                                   .role = "TANK",
                                   .rarity = "EPIC",
                                   .seasonLevel = 5,
                                   .seasonPoint = 30,
                                   .seasonPointRequire = 140};
    r.damageTaken = 830;
    r.damageDealt = 2140;
    r.skill1 = BattleEndReport::Skill{.type = 12, .level = 2, .damage = 600};
    r.kills = 4;
    r.deaths = 1;
    r.stars = 9;
    r.assists = 2;
    r.result = "WIN";
    r.battleLength = 180.0f;
    r.titles = "MVP_TEAMMVP_";
    r.realPlayersA = 1;
    r.finalScore = 640;
    r.reward.result = 1;
    r.reward.battleKey = 20;
    r.reward.exp = 10;
    r.reward.battleKeyHero = 1;
    // Sets the third place of BEBoostUsed, 0_0_1_0_0, the same place in which boostsLeft holds its
    // 4.
    r.reward.isDoubleExp = true;
    r.boostsLeft = "0_0_4_0_0";
    // The win rate is wins over battles, 3 / 4 = 0.75, at the end of PreEvent_FR_WR.
    r.wins = 3;
    r.battles = 4;
    // MS_ES_DS_ListBR holds both scores and their difference, 12 - 5 = 7; its last part is empty
    // here, which leaves the closing underscore.
    r.ownScore = 12;
    r.enemyScore = 5;
    r.userId = "p1";
    analytics.LogBattleEndNew(r);
    // One call sends two events: the full report, then a short one whose name ends in the number
    // of battles, here 4.
    ASSERT_EQ(sink.events.size(), 2u);
    const Event& e = sink.events[0];
    EXPECT_EQ(e.name, "BattleEndNew");
    ExpectSharedBlockFirst(e);
    // No card of skill 2, no key of it.
    ExpectParams(e, {{"PlayingMode_RemoteConfig_Local", "0_2_True"},
                     {"HeroName_Level_Type_Rarity", "7_3_TANK_EPIC"},
                     {"HeroDMGIn_HeroDMGOut", "830_2140"},
                     {"Kills_Deaths_Stars_Support", "4_1_9_2"},
                     {"Skill1Name_Level_DMG", "12_2_600"},
                     {"Skill2Name_Level_DMG", "<absent>"},
                     {"BEResult_BattleLenght_BETitle", "WIN_180_MVP_TEAMMVP_"},
                     {"RSR_T1RP_T2RP_ES", "1_1_0_640"},
                     {"Key_Spoint_EXP_Glory_KHSTU_DU_PKRU", "20_0_10_0_1_0_0"},
                     {"HeroCurSLvl_HeroNewSLvl", "4_5"},
                     {"HeroSPoint_Bal", "30_140"},
                     {"BEBoostUsed", "0_0_1_0_0"},
                     {"BoostLeft", "0_0_4_0_0"},
                     {"PreEvent_FR_WR", "NONE_0_0.75"},
                     {"MS_ES_DS_ListBR", "12_5_7_"}});
    EXPECT_EQ(sink.events[1].name, "BattleEndNew4");
    EXPECT_EQ(sink.events[1].Get("UserId"), "p1");

    // Without the hero's data its key is left out; past 210 battles there is no numbered event, and outside
    // ranked matches the reward's result counts 0.
    sink.events.clear();
    // A missing hero removes three keys altogether instead of filling them with zeros, unlike a
    // number that was left unset.
    r.hero.reset();
    r.gameMode = static_cast<int32_t>(GameMode::KING);
    r.battles = 211;
    analytics.LogBattleEndNew(r);
    ASSERT_EQ(sink.events.size(), 1u);
    for (const char* key : {"HeroName_Level_Type_Rarity", "HeroCurSLvl_HeroNewSLvl", "HeroSPoint_Bal"})
        EXPECT_EQ(sink.events[0].Get(key), "<absent>") << key;
    EXPECT_EQ(sink.events[0].Get("RSR_T1RP_T2RP_ES"), "0_1_0_640");
    // The limit is inclusive: 210 still sends the numbered event that 211 did not.
    r.battles = 210;
    analytics.LogBattleEndNew(r);
    EXPECT_EQ(sink.events.back().name, "BattleEndNew210");
}

TEST_F(AnalyticsTest, AnOpenedBoxListsItsCardsThreeAtLeastWithThePlayersLevels) {
    analytics.Initialization();
    DTBattleBoxModel box;
    box.coin = 120;
    box.ticket = 2;
    // Each pair is a card's id and how many were found. Hero 7 is at level 1 but not unlocked,
    // hence 1Locked, and NA fills the list up to three places so that names, numbers and levels
    // stay aligned.
    box.heroCards = {{3, 10}, {7, 5}};
    box.skillCards = {{11, 1}, {12, 2}, {13, 3}, {14, 4}};
    analytics.LogOpenBox(box, "", 0, "Gem", "Home");
    ASSERT_EQ(sink.events.size(), 1u);
    const Event& open = sink.events[0];
    EXPECT_EQ(open.name, "Box_Open");
    ExpectSharedBlockFirst(open);
    // Four skill cards need no filling.
    ExpectParams(open, {{"BoxName", "NaN"},
                        {"Coin", "120"},
                        {"HeroCardName", "3_7_NA"},
                        {"HeroCardNumber", "10_5_NA"},
                        {"CurrentHeroLevel", "2_1Locked_NA"},
                        {"SkillCardName", "11_12_13_14"},
                        {"CurrentSkillLevel", "4_4_4_4"},
                        {"Tickets", "2"},
                        {"CostToOpen", "NONE"},
                        {"Source", "Home"}});

    // The coins and cards set above are still in the box, so the zeros and the NA entries come
    // from the flag alone.
    box.isNull = true;
    analytics.LogOpenBox(box, "Battle Box", 30, "Gem", "Shop");
    EXPECT_EQ(sink.events[1].Get("Coin"), "0") << "a box flagged as none is an empty one";
    EXPECT_EQ(sink.events[1].Get("HeroCardName"), "NA_NA_NA");
    EXPECT_EQ(sink.events[1].Get("CurrentSkillLevel"), "NA_NA_NA");
    EXPECT_EQ(sink.events[1].Get("CostToOpen"), "30");

    // A card of a hero the player's data does not know fails the event into a debug one.
    box = DTBattleBoxModel{};
    // The level lookup returns nothing for hero 99. The whole Box_Open event is given up, not just
    // that card's level.
    box.heroCards = {{99, 1}};
    analytics.LogOpenBox(box, "Battle Box", 0, "Key", "Home");
    EXPECT_EQ(sink.events[2].name, "LogDebug");
    EXPECT_EQ(sink.events[2].Get("function"), "Box_Open");
}

TEST_F(AnalyticsTest, AdsAndTheBattleBreakDownCarryTheirValuesAfterTheSharedBlock) {
    analytics.Initialization();
    analytics.LogAdsAnalytic("Watch", "HOME_COIN", "Coin", 50, false);
    // at() throws when no event was recorded, so the test fails cleanly instead of reading past
    // the end.
    const Event& ads = sink.events.at(0);
    EXPECT_EQ(ads.name, "Ads");
    ExpectSharedBlockFirst(ads);
    ExpectParams(ads, {{"Type", "HOME_COIN"}, {"Ping", "80"}, {"Amount", "50"}, {"FirstOpenBox", "False"}});

    BattleBreakDownReport d;
    // The average bullet damage is not worked out from these two: 5400 / 90 would be 60, while the
    // report below shows 0 for it.
    d.weaponDamage = 5400;
    d.weaponTriggers = 90;
    d.damageUpgrade = 12.5f;
    d.superStar = 1;
    // Five entries for levels 2 to 6; a level that was not reached stays 0 and is still sent.
    d.timeToLevel = {20, 45, 0, 0, 0};
    d.maxKillStreak = 3;
    d.maxKillCombo = 2;
    d.scoreOverTime = "1_2_4_4_6_7";
    // The second argument is the highest level reached in the match, sent as the first part of
    // MaxIngameLevel_SuperStar.
    analytics.LogDataBreakDown(d, 4);
    const Event& breakDown = sink.events.at(1);
    EXPECT_EQ(breakDown.name, "BattleBreakDown");
    EXPECT_EQ(breakDown.params.size(), 15u) << "the shared block and fourteen keys";
    ExpectParams(breakDown, {{"DmgNormal_TriggerNormal", "5400_90"},
                             {"AvgBulletDmg_HeroDmgUpgrade", "0_12.5"},
                             {"MaxIngameLevel_SuperStar", "4_1"},
                             {"TimeLV2_TimeLV3_TimeLV4_TimeLV5_TimeLV6", "20_45_0_0_0"},
                             {"MaxKillStreak_MaxKillCombo", "3_2"},
                             {"Time30_T60_T90_T120_T150_T180", "1_2_4_4_6_7"}});
}

// A guild of three with the player in it: 1200 glory earned, 300 coins and 20 gems given.
GuildTrack Guild() {
    // The player p1 stands in the middle of the list, so a lookup that took the first or last
    // member would report the wrong numbers. The guild is returned by value, which lets a test
    // alter its own.
    return {.guildId = "g7",
            .country = "VN",
            .level = 4,
            .rankArena = 5,
            .rankDivision = 2,
            .vaultCoin = 900,
            .vaultGem = 40,
            .members = {{"p2", 0, 0, 0, "Member"}, {"p1", 1200, 300, 20, "Elder"}, {"p3", 0, 0, 0, "Leader"}}};
}

TEST_F(AnalyticsTest, GuildReportsCarryTheGuildAndThePlayersOwnRecord) {
    analytics.Initialization();
    // The fixture's friends list g7 twice, g2 once and one entry without a guild, so the count is
    // per friend and not per distinct guild.
    EXPECT_EQ(analytics.GetAmountFriendInGuild("g7"), 2);
    analytics.TrackingJoinGuild(Guild(), "Search");
    analytics.TrackingLeaveGuild(Guild());
    // The last argument picks the currency, 1 being gems. Vault_Balance repeats the vault as
    // passed in, 900_40, without adding the 50 just given.
    analytics.TrackingGuildDonate(Guild(), 50, 1);
    ASSERT_EQ(sink.events.size(), 3u);
    ExpectParams(sink.events[0], {{"UserID", "p1"},
                                  {"BattleNumber", "T3"},
                                  {"GuildID", "g7"},
                                  {"Location", "VN"},
                                  {"Ranking_Required", "Gold 2"},
                                  {"Source", "Search"},
                                  {"Total_Member", "3"}});
    EXPECT_EQ(sink.events[0].params.front().first, "UserID") << "no shared block on the guild reports";
    ExpectParams(sink.events[1], {{"Acc_Glory", "1200"},
                                  {"Acc_Coin_Donate", "300"},
                                  {"Acc_Gem_Donate", "20"},
                                  {"Guild_friend", "2"},
                                  {"Guild_Level", "4"}});
    ExpectParams(sink.events[2], {{"Amount", "50"}, {"Unit", "Gem"}, {"Vault_Balance", "900_40"}});

    // Without the player's own record, leaving and donating report the fault instead.
    GuildTrack stranger = Guild();
    // The second entry is p1, so the guild is otherwise intact and only the player's own record is
    // gone.
    stranger.members.erase(stranger.members.begin() + 1);
    analytics.TrackingGuildDonate(stranger, 50, 0);
    ASSERT_EQ(sink.events.size(), 4u);
    // The debug event keeps the first 24 characters of its text.
    ExpectParams(sink.events[3], {{"function", "Guild_Donate"}, {"log", "Can't not found user in "}});
    EXPECT_EQ(sink.events[3].name, "LogDebug");
}

TEST_F(AnalyticsTest, GuildShopNamesItemsByTheirIdsAndPaymentsByCurrency) {
    analytics.Initialization();
    struct Row {
        int32_t item;
        TypeShopGuildAction action;
        GuildShopCurrency currency;
        const char *name, *unit, *actionText;
    };
    // Items are named by ranges of ids, so the rows sit at the edges: 99 and 100 part FrameAvatar
    // from Badge, and 609 and 610 part Quest_Boost from Glory_Boost. A request pays nothing, so
    // its unit is None even though a currency is passed.
    for (const Row& r :
         {Row{99, TypeShopGuildAction::PURCHASE, GuildShopCurrency::COIN, "FrameAvatar", "Coin", "Purchase"},
          Row{100, TypeShopGuildAction::PURCHASE, GuildShopCurrency::GEM, "Badge", "Gem", "Purchase"},
          Row{600, TypeShopGuildAction::SEND, GuildShopCurrency::COIN_CLAN, "Quest_Boost", "VaultCoin", "Send"},
          Row{609, TypeShopGuildAction::SEND, GuildShopCurrency::GEM_CLAN, "Quest_Boost", "VaultGem", "Send"},
          Row{610, TypeShopGuildAction::REQUEST, GuildShopCurrency::GEM, "Glory_Boost", "None", "Request"}}) {
        analytics.TrackingShopGuild(Guild(), r.action, 10, r.currency, "Shop_Guild", r.item, 1);
        ExpectParams(sink.events.back(),
                     {{"Item_Name", r.name}, {"Unit", r.unit}, {"Action", r.actionText}, {"Role", "Elder"}});
    }
    // The board's number is sent as the text Board 3, while the quest's own numbers go out as they
    // are.
    analytics.TrackingGuildQuest(Guild(), {.questId = 12, .name = "Win", .amount = 5, .amountDone = 2, .boardId = 3});
    ExpectParams(sink.events.back(), {{"QuestID", "12"}, {"Board", "Board 3"}, {"Quest_Amount_Done", "2"}});
}

TEST_F(AnalyticsTest, GuildMailsAreReportedButNothingIsSent) {
    analytics.Initialization();
    // The manager is initialised, so the unchanged count is not the silence from before
    // Initialization. It also rules out a LogDebug for any of the three actions.
    const std::size_t before = sink.events.size();
    for (TypeActionMail action : {TypeActionMail::RECEIVE, TypeActionMail::READ, TypeActionMail::INTERAC})
        analytics.TrackingGuildMail(Guild(), {.mailId = "m9", .type = 14}, action, "Donate");
    EXPECT_EQ(sink.events.size(), before);
}

}  // namespace
}  // namespace Game
