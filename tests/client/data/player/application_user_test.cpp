/*
 * Drives a real ApplicationUser and MainPlayer through clock, currency, experience, event, status
 * and collection calls, and checks the values, raised events and saved data that result. Time
 * comes from a number the test sets, so nothing waits on a real clock. Restart tests write through
 * one set of managers, then open new ones on the same temporary folder and compare what was read
 * back. Where tables are needed, the config goes to the user before the offline data is parsed,
 * because the hero and skill collection is built over those tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "client/data/player/account/application_user.h"
#include "platform/base/log_listener.h"
#include "rules/profile_items.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// Rows are {level, experience needed to leave it}. Leaving level 1 takes 100 and level 2 takes
// 150, so 260 points from an empty level 1 end at level 3 with 10 left over. Level 4 is the last
// row and therefore the top.
Rules::ProfileLevels Levels() { return Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}, {3, 200}, {4, 250}}); }

// The user's clock reads `seconds` through the captured `this`, so a test moves time by assigning
// the field. A copied Holder would still read the clock of the one it was copied from, so tests
// build it in place.
struct Holder {
    double seconds = 0;
    ApplicationUser user{[this] { return seconds; }, Levels()};
};

// The player of the offline file in `folder`, read over the tables as a start of the game reads it, with the
// skills of `trialSkills` on trial.
struct OfflineHolder : Holder {
    // The file is opened first, then the config and the trial skills are handed over, and parsing
    // comes last. Parsing earlier would build the collection without the tables and without the
    // skills on trial.
    OfflineHolder(const fs::path& folder, GameDataConfig& config, std::vector<int32_t> trialSkills = {})
        : offline(folder, OfflineStart{"device", "Player", {}}) {
        offline.Start();
        user.SetConfig(&config);
        user.listTrialSkills = std::move(trialSkills);
        user.ParseDataApplication(offline);
    }
    // Held as a member because the user goes on writing to it after parsing: a later credit or
    // card shows up in `offline.DataModel()`, which several tests read.
    UserDataFakeManager offline;
};

TEST(ApplicationUser, ServerTimeFollowsTheAppClockAndDrivesTheTimers) {
    Holder h;
    h.seconds = 40;
    // The server time is tied to the clock reading at this moment, 40. When the clock stands at
    // 45.5, 5.5 seconds have passed and the server time is 1000 + 5.5 = 1005.5.
    h.user.SetServerTime(1000);
    h.seconds = 45.5;
    EXPECT_DOUBLE_EQ(h.user.ServerTime(), 1005.5);
    h.user.seasonInfo.seasonTimeExpire = 1000;
    struct Case {
        double server;
        int32_t left;
    };
    // The time left is rounded up, not cut off: 1000 - 999.9 leaves 0.1 and counts as 1, 1.1
    // counts as 2, and -0.5 rounds up to 0. A season that ended a full second ago gives -1, so
    // callers can meet negative values.
    for (auto c : {Case{999.9, 1}, Case{998.9, 2}, Case{1000.5, 0}, Case{1001, -1}}) {
        h.user.SetServerTime(c.server);
        EXPECT_EQ(h.user.GetDurationSeason(), c.left) << c.server;
        // The general event timers stay at 0 whatever the clock and the season say.
        EXPECT_EQ(h.user.GetEventTimeLeft(), 0) << c.server;
        EXPECT_EQ(h.user.GetTimeLeftToNextEvent(), 0) << c.server;
    }
}

TEST(ApplicationUser, TrackingBlockTellsThePlayerInItsOrder) {
    Holder h;
    // The league is named by the arena table's medal types.
    GameDataConfig config;
    // Entry `a` holds arena type `a + 1`, so the nine entries cover types 1 to 9. The last has
    // neither divisions nor stars, which makes it the case where a place must be named without
    // dividing by the stars per division.
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (int32_t a = 0; a < 9; ++a) {
        arenas[static_cast<size_t>(a)].medalType = static_cast<Rules::ArenaType>(a + 1);
        arenas[static_cast<size_t>(a)].countDevision = a == 8 ? 0 : 3;
        arenas[static_cast<size_t>(a)].starPerDevision = a == 8 ? 0 : 4;
    }
    config.leagueSystemConfig = Rules::ArenaConfig::FromArenas(arenas);
    h.user.SetConfig(&config);
    h.user.SetServerTime(1000);
    // 4600 - 1000 leaves 3600 seconds, which the context's formatter turns into the "60m" expected
    // in the block.
    h.user.seasonInfo.seasonTimeExpire = 4600;
    MainPlayer& p = h.user.GetMainPlayer();
    p.id = "p7";
    p.arena = 5;
    // The place comes from the trophies in the arena (120 to a division here), not from a stored division.
    p.devision = 3;
    // 130 is 10 past the first division's 120 trophies and short of the 240 that end the second,
    // so the player stands in the middle one of three, shown as "II".
    p.trophieInCurrentArena = 130;
    p.level = 4;
    p.maxArena = 6;
    p.ticket = 3;
    p.coin = 120;
    p.gem = 9;
    const TrackingContext context{.region = "eu",
                                  .memoryMB = 3072,
                                  .screenHeight = 720,
                                  .screenWidth = 1280,
                                  .deviceId = "d1",
                                  .gameVersion = "LIVE_3_1.2",
                                  .battlePassTier = 4,
                                  .tutorialStep = 3,
                                  .formatDuration = [](int64_t s) { return std::to_string(s / 60) + "m"; }};
    using Block = std::vector<std::pair<std::string, std::string>>;
    // The block is a vector of pairs, so the comparison covers the order of the entries as well as
    // their text. Screen height comes before width. With no battle played yet, the stage is "T"
    // and the tutorial step; with no clan id, the guild entry is a fixed text.
    EXPECT_EQ(h.user.GetParamTracking(context), (Block{{"Region_RAM_SH_SW", "eu_3072_720_1280"},
                                                       {"UserID_DeviceID", "p7_d1"},
                                                       {"CurRank_SeasonTier_TimeLeft", "GOLD II_4_60m"},
                                                       {"HeroOwnNum", "0_0_0"},
                                                       {"SkillOwnNum", "0_0_0"},
                                                       {"PlayerLevel_MaxArena", "4_6"},
                                                       {"Ticket_Coin_Gem", "3_120_9"},
                                                       {"BattleNumber", "T3"},
                                                       {"GameVersion", "LIVE_3_1.2"},
                                                       {"GuildID", "Not_In_Guild"}}));
    // After the first battle the stage is the battle count; the champion arena has no division.
    p.playerMatch.battle = 12;
    // The 130 trophies are still set, yet no numeral follows the arena's name, because arena 9 was
    // given zero divisions above.
    p.arena = 9;
    p.clanId = "g5";
    const Block block = h.user.GetParamTracking(context);
    EXPECT_EQ(block[2].second, "CHAMPION_4_60m");
    EXPECT_EQ(block[7].second, "12");
    EXPECT_EQ(block[9].second, "g5");
}

TEST(ApplicationUser, CreditsAndDebitsRaiseEventsAndRefuseBadAmounts) {
    Holder h;
    std::vector<std::tuple<int32_t, bool, bool>> coins;
    auto sub = h.user.onAddCoinEvent.Connect(
        [&](int32_t n, bool effect, bool credit) { coins.emplace_back(n, effect, credit); });
    // A credit of zero returns 0 and raises no event; neither does the refused debit of 60 from a
    // balance of 50. The list checked below therefore holds two entries for four calls.
    EXPECT_EQ(h.user.CreditCoin(0, true), 0);
    EXPECT_EQ(h.user.CreditCoin(50, true), 50);
    EXPECT_FALSE(h.user.DebitCoin(60));
    // A negative coin debit takes its magnitude: 50 - 20 leaves 30, and the event carries 20 with
    // the credit flag false. Gems differ, as the debit of -3 below is refused and the balance
    // stays at 5.
    EXPECT_TRUE(h.user.DebitCoin(-20));
    EXPECT_EQ(h.user.GetMainPlayer().coin, 30);
    EXPECT_EQ(coins, (std::vector<std::tuple<int32_t, bool, bool>>{{50, true, true}, {20, false, false}}));
    h.user.CreditGem(5, false);
    EXPECT_FALSE(h.user.DebitGem(-3));
    EXPECT_EQ(h.user.GetMainPlayer().gem, 5);
}

TEST(ApplicationUser, PendingRewardsLandInOrderAndResetKeepsGlory) {
    Holder h;
    // With 100 needed for the next level, the 30 pending points stay within the current one.
    h.user.GetMainPlayer().expNeed = 100;
    std::vector<std::string> order;
    auto a = h.user.onAddCoinEvent.Connect([&](int32_t, bool, bool) { order.push_back("coin"); });
    auto b = h.user.onAddGemEvent.Connect([&](int32_t, bool, bool) { order.push_back("gem"); });
    auto c = h.user.onAddTicketEvent.Connect([&](int32_t, bool, bool) { order.push_back("ticket"); });
    auto d = h.user.onAddExpEvent.Connect(
        [&](int32_t, int32_t, bool, bool, const std::function<void()>&) { order.push_back("exp"); });
    h.user.tempCoin = 50;
    h.user.tempTicket = 2;
    h.user.tempExp = 30;
    // The pending gems were left at 0, so no gem event is raised and the order goes from coin
    // straight to ticket. Once paid out, the pending amounts are back at 0, so a second call would
    // have nothing left to pay.
    h.user.CheckAllCurrencyTemp("Reward_Popup", true);
    EXPECT_EQ(order, (std::vector<std::string>{"coin", "ticket", "exp"}));
    EXPECT_EQ(h.user.tempCoin + h.user.tempGem + h.user.tempTicket + h.user.tempExp, 0);

    h.user.tempGloryBattle = 7;
    h.user.AddBattleKey(3);
    h.user.ResetAllTempKey();
    EXPECT_EQ(h.user.battleKeyTemp, 0);
    EXPECT_EQ(h.user.tempGloryBattle, 7);
}

TEST(ApplicationUser, ExperienceClimbsLevelsAndStopsAtTheTop) {
    Holder h;
    auto& p = h.user.GetMainPlayer();
    p.level = 1;
    p.expNeed = 100;
    // Starts at -1 so that an event reporting zero levels could be told apart from no event at
    // all.
    int32_t gained = -1;
    auto sub = h.user.onAddExpEvent.Connect(
        [&](int32_t, int32_t levels, bool, bool, const std::function<void()>&) { gained = levels; });
    // 260 - 100 reaches level 2 with 160 left, and 160 - 150 reaches level 3 with 10 left, where
    // 200 are needed next. The call returns true because levels were gained; the small loss that
    // follows returns false and keeps the level.
    EXPECT_TRUE(h.user.DoAddAndSubExp(260, true, false));
    EXPECT_EQ(gained, 2);
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.exp, 10);
    EXPECT_EQ(p.expNeed, 200);
    EXPECT_FALSE(h.user.DoAddAndSubExp(-5, true, false));
    EXPECT_EQ(p.level, 3);
    // Far more than the table's remaining rows ask for: the climb ends at level 4 instead of
    // looking for a row that does not exist.
    h.user.DoAddAndSubExp(10000, true, false);
    EXPECT_EQ(p.level, 4);
}

// The level-up gift shows the keys the server paid with the battle; without a payment (play without an account) it
// is the reached row's, once a level gained.
TEST(ApplicationUser, TheLevelUpGiftIsWhatTheServerPaidElseTheTablesRow) {
    // Built by hand instead of with Holder, because the shared level rows carry no gift. Here the
    // row for level 3 adds a feature and the amounts 2, 25 and 0.
    double seconds = 0;
    ApplicationUser user{
        [&] { return seconds; },
        Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}, {3, 200, Rules::FeatureID::CHAT, 2, 25, 0}})};
    user.GetMainPlayer().level = 3;
    // With nothing paid by the server, the row's amounts are multiplied by the levels gained: 2 x
    // 2 = 4, 2 x 25 = 50 and 2 x 0 = 0. The feature is taken as it stands.
    EXPECT_EQ(user.TakeLevelUpGift(2), (Rules::LevelUpGift{4, 50, 0, Rules::FeatureID::CHAT}));
    // The payment is given as battle keys first, while the gift lists them second, so (30, 1)
    // appears as 1 and 30. It is a total and is not multiplied by the two levels. The payment of
    // zeros that follows does not overwrite it.
    user.LevelUpKeysPaid(30, 1);
    user.LevelUpKeysPaid(0, 0);
    EXPECT_EQ(user.TakeLevelUpGift(2), (Rules::LevelUpGift{1, 30, 0, Rules::FeatureID::CHAT}));
    // The previous call used the payment up, so the amount comes from the row again: 1 x 25.
    EXPECT_EQ(user.TakeLevelUpGift(1).battleKey, 25) << "a payment is shown once";
}

TEST(ApplicationUser, SpecialEventsKeepTheFirstRecordOfAnId) {
    using R = EventHeroAndSkillRestrictionType;
    Holder h;
    h.user.SetCurrentSpecialEvents(
        {{.id = "a", .heroAndSkillRestriction = R::MASKSMAN_1}, {.id = "b", .heroAndSkillRestriction = R::MASKSMAN_2}});
    // Setting the events adds to those held rather than replacing them. "a" keeps its first
    // restriction, and "b" stays although this second list does not name it.
    h.user.SetCurrentSpecialEvents({{.id = "a", .heroAndSkillRestriction = R::ASSASSIN_2}});
    EXPECT_EQ(h.user.DicActiveSpecialEvents().at("a").heroAndSkillRestriction, R::MASKSMAN_1);
    EXPECT_EQ(h.user.DicActiveSpecialEvents().size(), 2u);
    // The record moves to the id inside the new event: "b" is removed and the replacement is
    // stored under "c", not under the key passed in.
    h.user.UpdateSpecialEventsDict("b", {.id = "c"});
    EXPECT_FALSE(h.user.DicActiveSpecialEvents().contains("b"));
    EXPECT_TRUE(h.user.DicActiveSpecialEvents().contains("c"));
    // A replacement under an id already held leaves that event as it was.
    h.user.UpdateSpecialEventsDict("c", {.id = "a", .heroAndSkillRestriction = R::TANK_1});
    EXPECT_FALSE(h.user.DicActiveSpecialEvents().contains("c"));
    EXPECT_EQ(h.user.DicActiveSpecialEvents().at("a").heroAndSkillRestriction, R::MASKSMAN_1);
}

// Gives a test its own folder for saved files, named after the process so that test runs going on
// at the same time do not share saves. Tests within one process reuse the same path, which is why
// it is cleared both before and after each one.
class OfflinePlay : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fracas-holder-" + std::to_string(::getpid()));
        // Removes what an interrupted run may have left under the same process id. The folder is
        // not created again here, so a test that writes a file itself has to create it first.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(OfflinePlay, GemToCoinRefusedWhenTheGemsAreShort) {
    UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
    offline.Start();
    Holder h;
    h.user.ParseDataApplication(offline);
    h.user.CreditGem(5, false);
    std::vector<std::pair<GemToCoinResult, int32_t>> results;
    const auto note = [&](GemToCoinResult r, int32_t coins) { results.push_back({r, coins}); };
    h.user.RequestGemToCoin(10, note);
    h.user.RequestGemToCoin(5, note);
    // A request for zero gems never calls back, so three requests give two results. The offline
    // answers arrive within the call, which lets the test read them straight away.
    h.user.RequestGemToCoin(0, note);
    EXPECT_EQ(results,
              (std::vector<std::pair<GemToCoinResult, int32_t>>{{GemToCoinResult::NOT_ENOUGH_GEMS, 0},
                                                                {GemToCoinResult::DONE, Rules::RateGemToCoin(5) * 5}}));
    EXPECT_EQ(h.user.GetMainPlayer().gem, 0);
}

TEST_F(OfflinePlay, BalancesAndTrophiesSurviveARestart) {
    {
        UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
        offline.Start();
        Holder h;
        h.user.ParseDataApplication(offline);
        auto& p = h.user.GetMainPlayer();
        p.totalTrophie = 340;
        p.trophieInCurrentArena = 40;
        p.level = 3;
        // The trophies and the level above are plain assignments on the player. The credit comes
        // after them so that what it stores includes those values too.
        h.user.CreditCoin(75, false);
    }
    // Started with another device id on purpose: the saved player's id has to win over the start
    // values, which apply to a new player.
    UserDataFakeManager offline(folder, OfflineStart{"other", "Player", {}});
    offline.Start();
    Holder h;
    h.user.ParseDataApplication(offline);
    const auto& p = h.user.GetMainPlayer();
    EXPECT_EQ(p.id, "device");
    EXPECT_EQ(p.coin, 75);
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.totalTrophie, 340);
    EXPECT_EQ(p.trophieInCurrentArena, 40);
}

}  // namespace

namespace {

// The tests that load these tables depend on their contents, such as which hero and skill ids
// exist and which skin starts out locked. A change to the tables can therefore fail a test here
// without any change to the code.
fs::path TablesFolder() { return fs::path(FRACAS_CONTENT_FILES) / "tables"; }

TEST_F(OfflinePlay, LeaguePositionSurvivesARestart) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    const Rules::ArenaConfig& league = config.leagueSystemConfig;
    // The full trophy span of arena 1. Gaining that plus 40 moves a new player into arena 2 with
    // 40 trophies there.
    int32_t span = league.Arena(1).GetMaxTrophieOnArena();
    {
        OfflineHolder h(folder, config);
        h.user.GetMainPlayer().UpOrDownArena(league, span + 40);
        // Moving through the arenas changes the player in memory; the one-coin credit after it
        // gets the new position stored before the restart.
        h.user.CreditCoin(1, false);
    }
    OfflineHolder h(folder, config);
    const auto& p = h.user.GetMainPlayer();
    EXPECT_EQ(p.arena, 2);
    EXPECT_EQ(p.trophieInCurrentArena, 40);
    EXPECT_EQ(p.maxArena, 2) << "the highest arena is kept too";
    // The total is what the arenas below are worth, as stars times trophies per star, plus the 40
    // in this one. The division's share is the remainder of those 40 after whole divisions.
    EXPECT_EQ(p.totalTrophie, 40 + league.Arena(2).totalStarPrevArena * Rules::ArenaConfig::TROPHIE_PER_STAR);
    EXPECT_EQ(p.curTrophieDivision, 40 % (league.Arena(2).starPerDevision * Rules::ArenaConfig::TROPHIE_PER_STAR));
}

TEST_F(OfflinePlay, AnOfflineFileFromBeforeTheArenaTrophiesKeepsThemFromItsTotal) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    const Rules::ArenaConfig& league = config.leagueSystemConfig;
    // The trophies that all arenas below the third are worth together. The saved total is set 75
    // above this, so 75 is what must come out as the trophies within the arena.
    const int32_t below = league.Arena(3).totalStarPrevArena * Rules::ArenaConfig::TROPHIE_PER_STAR;
    ASSERT_GT(below, 0);
    fs::create_directories(folder);
    // The record deliberately has no trophies for the current arena. The stream is a temporary
    // that closes at the end of the statement, so the text is fully written before the file is
    // read below.
    std::ofstream(folder / "playerDataFake.dat")
        << R"({"record":"UserDataFakeModel","data":{"isPassTutorial":true,"mainDataFake":{"id":"old","arena":3,)"
        << R"("maxArena":3,"totalTrophie":)" << below + 75 << "}}}";
    {
        OfflineHolder h(folder, config);
        const auto& p = h.user.GetMainPlayer();
        EXPECT_EQ(p.arena, 3);
        EXPECT_EQ(p.trophieInCurrentArena, 75);
        EXPECT_EQ(p.totalTrophie, below + 75) << "the upgrade loses no trophy";
        h.user.CreditCoin(1, false);
        EXPECT_EQ(h.offline.DataModel().mainDataFake->trophieInCurrentArena, 75) << "and the file keeps them now";
    }
    // A file too short for its arena starts the arena empty rather than below it.
    std::ofstream(folder / "playerDataFake.dat")
        << R"({"record":"UserDataFakeModel","data":{"mainDataFake":{"arena":3,"totalTrophie":5}}})";
    // A total of 5 is less than the arenas below are worth, so the subtraction would go negative;
    // the result is held at 0.
    OfflineHolder h(folder, config);
    EXPECT_EQ(h.user.GetMainPlayer().trophieInCurrentArena, 0);
}

TEST(MainPlayer, BattleKeyCapsPerModeAndTheBonusPeriod) {
    MainPlayer p;
    p.maxBattleKey = 10;
    p.maxBattleKeyKingMode = 5;
    // King mode has a cap of its own: 5 + 3 = 8. Taking 50 from the ranked cap of 10 stops at 0.
    // Death match has no cap, which is reported as -1, and its bonus wait is 0.
    p.AddMaxBattleKeysByGameMode(3, GameMode::KING);
    p.SubMaxBattleKey(50, GameMode::RANKED);
    EXPECT_EQ(p.GetMaxBattleKeysByGameMode(GameMode::KING), 8);
    EXPECT_EQ(p.GetMaxBattleKeysByGameMode(GameMode::RANKED), 0);
    EXPECT_EQ(p.GetMaxBattleKeysByGameMode(GameMode::DEATH_MATCH), -1);
    EXPECT_EQ(p.GetDurationCanGetBonusMaxKey(GameMode::DEATH_MATCH, 10, 100000), 0);
    p.lastTimeGetMaxKey = 1000;
    // The period lasts 7200 seconds from the last grant: 1000 + 7200 - 8000 = 200 are left and no
    // keys are given.
    EXPECT_EQ(p.GetDurationCanGetBonusMaxKey(GameMode::RANKED, 20, 1000 + 7000), 200);
    EXPECT_EQ(p.maxBattleKey, 0);
    // At 8300 the period has been over for 100 seconds. The call itself adds the 20 keys and
    // restarts the period from now, yet returns the overrun as -100, so asking for the duration
    // also changes the player.
    EXPECT_EQ(p.GetDurationCanGetBonusMaxKey(GameMode::RANKED, 20, 1000 + 7300), -100);
    EXPECT_EQ(p.maxBattleKey, 20);
    EXPECT_DOUBLE_EQ(p.lastTimeGetMaxKey, 8300);

    // The older ranked period: the seconds left, or 20 keys and a whole new period once it ended.
    EXPECT_EQ(p.GetDurationCanGet20MaxKey(8300 + 7200), 0);
    EXPECT_EQ(p.maxBattleKey, 20);
    EXPECT_EQ(p.GetDurationCanGet20MaxKey(8300 + 7201), 7200);
    EXPECT_EQ(p.maxBattleKey, 40);
    EXPECT_DOUBLE_EQ(p.lastTimeGetMaxKey, 8300 + 7201);
}

TEST(ApplicationUser, MatchmakingTrophiesMoveByStreakAndCollection) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    Holder h;
    h.user.SetConfig(&config);
    // Builds one hero, type 0, and two skills, types 1 and 2, that differ between cases just in
    // their trophies. Those are the ids passed to GetMyTrophie below.
    auto trophies = [](int32_t hero, int32_t s1, int32_t s2) {
        DTPlayerHeroModel h0;
        h0.typeID = 0;
        h0.state = 1;
        h0.level = 1;
        h0.trophie = hero;
        return std::tuple{std::vector<DTPlayerHeroModel>{h0},
                          std::vector<DTPlayerSkillModel>{{0, 1, 1, 1, 0, s1}, {0, 1, 1, 2, 0, s2}}};
    };
    struct Case {
        int32_t hero, s1, s2, streak, shift;
    };
    // The first two cases vary the collection with no streak: 19 trophies move nothing, 40 and 20
    // add 2. The rest vary the streak with an empty trophy count. Its effect is not proportional:
    // -5 takes 4, while -30 takes 12 rather than 24.
    for (auto c : {Case{19, 0, 0, 0, 0}, Case{40, 20, 0, 0, 2}, Case{0, 0, 0, -5, -4}, Case{0, 0, 0, 30, 12},
                   Case{0, 0, 0, -30, -12}}) {
        auto [heroes, skills] = trophies(c.hero, c.s1, c.s2);
        // One user serves all the cases, so adding the data again has to replace the trophies of
        // the case before. Otherwise the 40 and 20 of the second case would shift the later ones.
        h.user.AddSkillsData(skills);
        h.user.AddHeroesData(heroes);
        EXPECT_EQ(h.user.GetMyTrophie(500, c.streak, 0, 1, 2), 500 + c.shift) << c.hero << " " << c.streak;
    }
}

TEST_F(OfflinePlay, CardsUnlockIntoTheQueuesAndUpgradesPayFromTheBalance) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    OfflineHolder h(folder, config);
    int32_t heroCost = h.user.GetHeroDataModel(3)->CardNeedUpgrade();
    // One card short of the cost must not queue the hero; the single card added next does. This
    // pins the threshold at exactly the cost.
    h.user.AddCardForHero(3, heroCost - 1);
    EXPECT_TRUE(h.user.queueHeroUnlock.empty());
    h.user.AddCardForHero(3, 1);
    h.user.AddCardForHero(1, h.user.GetHeroDataModel(1)->CardNeedUpgrade());
    h.user.AddCardForSkill(4, h.user.GetSkillCardModel(4)->CardNeed());
    // An id outside the collection is ignored, however many cards it brings, so the skill queue
    // below holds just the one for skill 4.
    h.user.AddCardForSkill(99, 1000);
    ASSERT_EQ(h.user.queueHeroUnlock.size(), 2u);
    EXPECT_EQ(h.user.queueHeroUnlock[0]->HeroType(), 3);
    EXPECT_EQ(h.user.queueSkillUnlock.size(), 1u);
    EXPECT_EQ(h.offline.DataModel().GetHeroModel(3)->level, 1);

    auto skill = h.user.GetSkillCardModel(1);
    h.user.AddCardForSkill(1, skill->CardNeed());
    h.user.CreditCoin(skill->CoinNeed(), false);
    // The price is read before the upgrade, while it is still the one being paid. The check that
    // it is above zero matters, since a free upgrade would leave the balance at 0 as well.
    int32_t coins = skill->CoinNeed();
    EXPECT_EQ(h.user.UpgradeSkillData(1)->DtPlayerSkill().level, 2);
    EXPECT_EQ(h.user.GetMainPlayer().coin, 0);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(h.user.UpgradeHeroData(77), nullptr);

    std::vector<std::pair<std::string, bool>> names;
    auto sub = h.user.OnChangeNameHandle.Connect([&](const std::string& n, bool ok) { names.emplace_back(n, ok); });
    // Both attempts raise the event, the empty name included, so a listener has to look at the
    // flag to learn whether the name was taken.
    h.user.ChangeYourName("", true);
    h.user.ChangeYourName("Zed", true);
    EXPECT_EQ(h.user.GetMainPlayer().playerName, "Zed");
    EXPECT_EQ(names.size(), 2u);
}

// The main player's playing status is the status file's too; a match room cleared once the loading screen is
// up leaves the player without one, and one cleared before leaves it as it was.
TEST_F(OfflinePlay, AClearedMatchRoomLeavesThePlayerWithoutAStatusOnceTheLoadingScreenIsUp) {
    // Declared before the holder, so it is destroyed after it: the user is given a pointer to this
    // object.
    UserStatusDataManager status(folder);
    status.Start();
    Holder h;
    h.user.SetUserStatus(&status);
    bool loadingUp = false;
    status.isLoadingSceneLoaded = [&loadingUp] { return loadingUp; };
    // Closes the loop between the two objects. The user writes its status to the status file, and
    // clearing a room there comes back through this callback to change the player.
    status.changeMainPlayerStatus = [&h](PlayerStatus s) { h.user.ChangeStatus(s, false); };
    const MainPlayer& player = h.user.GetMainPlayer();
    // The first round runs with the loading screen not yet up: the file's status becomes NONE
    // while the player stays IN_BATTLE. The second round sets both to IN_BATTLE again, and then
    // both end at NONE.
    for (const bool up : {false, true}) {
        loadingUp = up;
        h.user.ChangeStatus(PlayerStatus::IN_BATTLE, false);
        EXPECT_EQ(player.status, PlayerStatus::IN_BATTLE);
        EXPECT_EQ(status.GetPlayerStatus(), PlayerStatus::IN_BATTLE);
        status.SaveRoomStatus("", 0, false, -1);
        EXPECT_EQ(status.GetPlayerStatus(), PlayerStatus::NONE);
        EXPECT_EQ(player.status, up ? PlayerStatus::NONE : PlayerStatus::IN_BATTLE) << up;
        EXPECT_EQ(player.statusPlaying, static_cast<int32_t>(player.status));
    }
}

// Online, a status the backend must know waits for its answer, and a refusal changes nothing; without an
// account nothing is asked.
TEST_F(OfflinePlay, AStatusTheBackendMustKnowChangesOnlyOnceItTookIt) {
    UserStatusDataManager status(folder);
    status.Start();
    Holder h;
    h.user.SetUserStatus(&status);
    std::vector<std::pair<PlayerStatus, std::function<void(std::optional<std::string>)>>> asked;
    // Keeps the question and its answer callback instead of replying, so the test decides when and
    // how the backend answers and can look at the state in between.
    h.user.links.tellStatus = [&asked](PlayerStatus s, std::function<void(std::optional<std::string>)> answer) {
        asked.emplace_back(s, std::move(answer));
    };
    const MainPlayer& player = h.user.GetMainPlayer();
    // With the second argument false the change is applied at once, even though a backend link is
    // set.
    h.user.ChangeStatus(PlayerStatus::IN_PARTY, false);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(player.status, PlayerStatus::IN_PARTY);

    h.user.ChangeStatus(PlayerStatus::IN_BATTLE, true);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, PlayerStatus::IN_BATTLE);
    EXPECT_EQ(player.status, PlayerStatus::IN_PARTY) << "not before the answer";
    {
        Base::LogCapture errors(Base::LogLevel::Error);
        // An answer holding a text is a refusal: it is logged and both the player and the file
        // keep IN_PARTY. An empty answer, as given to the next request, means the backend
        // accepted.
        asked[0].second("service unavailable");
        EXPECT_TRUE(errors.Contains("Change status error - service unavailable"));
    }
    EXPECT_EQ(player.status, PlayerStatus::IN_PARTY);
    EXPECT_EQ(status.GetPlayerStatus(), PlayerStatus::IN_PARTY);
    h.user.ChangeStatus(PlayerStatus::IN_BATTLE, true);
    asked[1].second(std::nullopt);
    EXPECT_EQ(player.status, PlayerStatus::IN_BATTLE);
    EXPECT_EQ(player.statusPlaying, static_cast<int32_t>(PlayerStatus::IN_BATTLE));
    EXPECT_EQ(status.GetPlayerStatus(), PlayerStatus::IN_BATTLE);

    UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
    offline.Start();
    // Reading the offline data turns the same user into a player without an account. The next
    // change asks for the backend to be told, but the count of questions stays at 2 and the status
    // changes immediately.
    h.user.ParseDataApplication(offline);
    h.user.ChangeStatus(PlayerStatus::FINDING_BATTLE, true);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(player.status, PlayerStatus::FINDING_BATTLE);
}

TEST_F(OfflinePlay, NewMarksStayInTheStatusFileAndSelectedSkinsAreOwned) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    {
        UserStatusDataManager status(folder);
        status.Start();
        // Marked before the player's data is parsed, because the models take their new mark from
        // the status file as they are built.
        status.MarkNewSkill(4);
        UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
        offline.Start();
        Holder h;
        h.user.SetConfig(&config);
        h.user.SetUserStatus(&status);
        h.user.ParseDataApplication(offline);
        EXPECT_TRUE(h.user.GetSkillCardModel(4)->isNew);
        EXPECT_FALSE(h.user.GetHeroDataModel(3)->isNew);
        h.user.AddCardForHero(3, h.user.GetHeroDataModel(3)->CardNeedUpgrade());
    }
    UserStatusDataManager status(folder);
    status.Start();
    EXPECT_EQ(*status.DataModel().newHeros, std::vector<int32_t>{3}) << "an unlock is marked new across a restart";
    Holder h;
    h.user.SetConfig(&config);
    h.user.SetUserStatus(&status);
    h.user.SetSkins(&config.skinConfig);
    DTPlayerHeroModel viper;
    viper.typeID = 1;
    viper.state = 1;
    viper.level = 1;
    viper.skinSellected.skinId = 101;
    // Makes sure the skin starts out locked, so that finding it unlocked afterwards can be put
    // down to adding the hero who wears it.
    ASSERT_FALSE(config.skinConfig.GetSkinConfig(101).isUnlocked);
    // Hero 1 is the one handed in, yet hero 3 has a model afterwards, since the collection covers
    // the table's heroes whether owned or not. The skin is unlocked in the shared config itself,
    // not in a copy held by the user.
    h.user.AddHeroesData({viper});
    EXPECT_TRUE(h.user.GetHeroDataModel(3)->isNew);
    EXPECT_TRUE(config.skinConfig.GetSkinConfig(101).isUnlocked) << "the skin a hero stands in is owned";
}

TEST_F(OfflinePlay, AMadeUpNameIsTwelveBase36CharactersGivenThroughTheRename) {
    std::string first;
    {
        UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
        offline.Start();
        Holder h;
        h.user.ParseDataApplication(offline);
        std::vector<std::string> renamed;
        auto sub = h.user.OnChangeNameHandle.Connect([&](const std::string& n, bool ok) {
            if (ok) renamed.push_back(n);
        });
        offline.CreateNewPlayerName(h.user);
        first = h.user.GetMainPlayer().playerName;
        ASSERT_EQ(first.size(), 12u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << first;
        EXPECT_EQ(renamed, std::vector<std::string>{first});
        offline.CreateNewPlayerName(h.user);
        // The name has 36^12 possible values, about 4.7 x 10^18, so two random draws being equal
        // by chance is not a practical concern.
        EXPECT_NE(h.user.GetMainPlayer().playerName, first) << "each name is drawn anew";
        // The second name is kept for the comparison after the restart, as it is the one that
        // should have replaced the first in the file.
        first = h.user.GetMainPlayer().playerName;
    }
    UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
    offline.Start();
    EXPECT_EQ(offline.DataModel().mainDataFake->playerName, first) << "the name is saved";
}

// A new player is named once: the start's name (or none) is replaced, a name of its own stays, and no name is
// made once the tutorial's reward is paid.
TEST_F(OfflinePlay, ANewPlayerIsNamedOnceAndKeepsTheName) {
    UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
    offline.Start();
    Holder h;
    h.user.ParseDataApplication(offline);
    ASSERT_EQ(h.user.GetMainPlayer().playerName, "Player");
    EXPECT_TRUE(offline.NameNewPlayer(h.user));
    const std::string named = h.user.GetMainPlayer().playerName;
    EXPECT_EQ(named.size(), 12u);
    EXPECT_EQ(offline.DataModel().mainDataFake->playerName, named);
    EXPECT_FALSE(offline.NameNewPlayer(h.user)) << "the next visit keeps the name";
    EXPECT_EQ(h.user.GetMainPlayer().playerName, named);

    for (const char* start : {"", "default"}) {
        // The starting names are written to the offline model and not to the user, so the answer
        // has to follow what is stored there.
        offline.DataModel().mainDataFake->playerName = start;
        EXPECT_TRUE(offline.NameNewPlayer(h.user)) << "a player without a name of its own: '" << start << "'";
    }
    // "Player" alone would be replaced, as shown at the start of the test. Putting it back leaves
    // the paid reward as the reason for the refusal.
    offline.DataModel().mainDataFake->playerName = "Player";
    offline.DataModel().isRecieveRewardTutorial = true;
    EXPECT_FALSE(offline.NameNewPlayer(h.user)) << "the tutorial's reward is paid";
}

TEST_F(OfflinePlay, CollectionHasEveryHeroAndSkillOwnedOrNot) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    OfflineHolder h(folder, config, {3});
    EXPECT_EQ(h.user.DicHeroDataModel().size(), config.heroDataConfig.DicHeroData().size());
    EXPECT_EQ(h.user.DicSkillDataModel().size(), config.skillConfig.GetOnlySkills().size());
    EXPECT_TRUE(h.user.GetHeroDataModel(0)->CanUsing());
    EXPECT_FALSE(h.user.GetHeroDataModel(1)->CanUsing());
    EXPECT_TRUE(h.user.GetSkillCardModel(3)->IsCanSellect());
    EXPECT_FALSE(h.user.GetSkillCardModel(4)->IsCanSellect());
    EXPECT_EQ(h.user.GetSkillCardModel(26), nullptr) << "fury skills are not collected";
    EXPECT_EQ(h.user.GetHeroInfoAnalytic(), "1_0_0");
    EXPECT_EQ(h.user.GetSkillInfoAnalytic(), "2_0_0");

    // Random draws reach every type of the collection and nothing else.
    std::mt19937 random(11);
    std::set<int32_t> heroes, skills;
    for (int i = 0; i < 400; ++i) {
        heroes.insert(h.user.GetRandomeHeroInDic(random).value());
        skills.insert(h.user.GetRandomeSkillTypeInDic(random).value());
    }
    EXPECT_EQ(heroes.size(), h.user.DicHeroDataModel().size());
    EXPECT_EQ(skills.size(), h.user.DicSkillDataModel().size());
    for (int32_t skill : skills) EXPECT_TRUE(h.user.DicSkillDataModel().contains(skill));
    Holder empty;
    EXPECT_FALSE(empty.user.GetRandomeHeroInDic(random)) << "an empty collection has nothing to draw";

    // Cards won in offline play reach the offline file.
    auto skill = h.user.GetSkillCardModel(4);
    // The offline manager is passed in directly, so the cards are saved without going through the
    // user.
    skill->DoAddCard(skill->CardNeed(), &h.offline);
    EXPECT_TRUE(skill->IsUnlock());
    // Opened while the first manager is still alive, which shows that the card was written when it
    // was added and not when that manager closed.
    UserDataFakeManager again(folder, OfflineStart{});
    again.Start();
    const DTPlayerSkillModel* stored = again.DataModel().GetSkillModel(4);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->level, 1);
}

// In the ranked, survival and king modes a battle pair with a skill the player neither owns nor has on trial
// goes back to shield and grape shot, in the table too; other modes keep the pair.
TEST_F(OfflinePlay, BattleSkillsTheCollectionCannotPlayFallBackToTheDefault) {
    GameDataConfig config = GameDataConfig::Load(TablesFolder());
    OfflineHolder h(folder, config, {3});
    auto playable = [&h](int32_t skill) { return h.user.CanPlayBattleSkill(skill); };
    EXPECT_TRUE(playable(1)) << "a starter skill";
    EXPECT_TRUE(playable(3)) << "on trial";
    EXPECT_FALSE(playable(4)) << "not owned";
    EXPECT_FALSE(playable(26)) << "a fury skill has no model";

    HeroDataConfig& heroes = config.heroDataConfig;
    heroes.SetSkillBattle(0, {3, 4});
    // The custom mode is asked first, while the table still holds {3, 4}; the king mode call after
    // it rewrites the entry.
    EXPECT_EQ(heroes.SkillBattle(0, GameMode::CUSTOM_MODE, playable), (std::array<int32_t, 2>{3, 4}));
    // One skill that cannot be played replaces the whole pair: 3 is on trial and could stay, but
    // goes along with 4.
    EXPECT_EQ(heroes.SkillBattle(0, GameMode::KING, playable), (std::array<int32_t, 2>{1, 2}));
    EXPECT_EQ(heroes.GetHeroConfig(0)->skillBattle, (std::array<int32_t, 2>{1, 2})) << "kept in the dictionary";
    EXPECT_EQ(heroes.listHeroItemConfigs.front().skillBattle, (std::array<int32_t, 2>{1, 2})) << "and the list";
    // Both skills can be played now, one on trial and one owned, so the ranked mode returns the
    // pair unchanged.
    heroes.SetSkillBattle(0, {3, 2});
    EXPECT_EQ(heroes.SkillBattle(0, GameMode::RANKED, playable), (std::array<int32_t, 2>{3, 2}));
    EXPECT_FALSE(heroes.SkillBattle(999, GameMode::RANKED, playable)) << "no such hero";
}

}  // namespace
