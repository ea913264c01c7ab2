/*
 * Fills matches with bots and checks the levels, heroes, names, room keys and teams that come out.
 * Level data feeds ApplicationBot, which holds the bot profiles, and BotMatchingManager draws on
 * them for the places a BotFillContext leaves free. A fill comes at once from NewAddAllBot, or
 * over several frames when AddAllBot or AddSomeBots starts it and Update is called until Filling
 * turns false. Bots stay IN_BATTLE until their manager releases them, makes a new fill or is
 * destroyed.
 */
#include "client/social/matchmaking/bot_matching_manager.h"

#include <algorithm>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "sim/core/frame/entities/entities.h"

namespace Game {
namespace {

using Lockstep::BotLevel;
using Lockstep::HeroRange;
using Lockstep::HeroType;
using Lockstep::InGameMode;
using Lockstep::TeamId;

// Twenty heroes numbered from 0, with role and range cycling in threes: hero 4 has 4 % 3 = 1, so
// it is an ASSASSIN with range 1.
std::vector<BotHeroInfo> Roster() {
    std::vector<BotHeroInfo> heroes;
    heroes.reserve(20);
    const EHeroFilter roles[] = {EHeroFilter::MASKSMAN, EHeroFilter::ASSASSIN, EHeroFilter::TANK};
    for (int h = 0; h < 20; ++h)
        heroes.push_back({static_cast<HeroType>(h), roles[h % 3], static_cast<HeroRange>(h % 3)});
    return heroes;
}

struct BotMatchingTest : ::testing::Test {
    BotMatchingTest() {
        // The members are built before this body runs, so bots starts on unloaded data and an
        // empty skill book; both are supplied here, before the first fill.
        data.LoadConfig(BotDataDriven::DefaultRows());
        std::vector<Lockstep::SkillType> skills;
        for (int s = 1; s <= 17; ++s) skills.push_back(static_cast<Lockstep::SkillType>(s));
        bots.SetSkillBook(BotSkillBook{skills});
        context.heroes = Roster();
        context.randomHeroesPool = {0, 4, 8, 12};
        // The player's own hero takes one of team 1's three places, which leaves two bots to add
        // there and three in team 2.
        context.allTeamsMembersDict[1] = {HeroType::VIPER_0b};
    }
    std::vector<AddedBot> Fill() { return fill.NewAddAllBot(context); }
    // Keeps the order of adding and one entry per bot, so comparing with a vector checks the
    // number of bots as well as their levels.
    static std::vector<BotLevel> LevelsOf(const std::vector<AddedBot>& bots, int team) {
        std::vector<BotLevel> out;
        for (const AddedBot& b : bots)
            if (b.team == team) out.push_back(b.profile.CurBotLevel);
        return out;
    }

    // The order matters: each of the next two members is built on the one before, and fill is
    // destroyed while the bots it has to free still exist.
    BotDataDriven data;
    ApplicationBot bots{data, BotSkillBook{}, 11};
    BotMatchingManager fill{bots};
    BotFillContext context;
};

TEST_F(BotMatchingTest, ANewcomerAloneGetsTheFirstBattlesPlan) {
    struct Row {
        int32_t battles, lastScore;
        BotLevel own, other;
    };
    using enum BotLevel;
    // The first battle ignores the score, as 5000 still gives TUTORIAL opponents. After one battle
    // the edge lies between 2000 and 2001; after two, 2000 gives BRONZE and 2500 SILVER. The
    // player's own side is BRONZE throughout.
    for (const Row& r : {Row{0, 5000, BRONZE, TUTORIAL}, Row{1, 2000, BRONZE, TUTORIAL}, Row{1, 2001, BRONZE, BRONZE},
                         Row{2, 2000, BRONZE, BRONZE}, Row{2, 2500, BRONZE, SILVER}}) {
        context.player.battle = r.battles;
        context.player.lastTotalScoreFinish = r.lastScore;
        const auto added = Fill();
        // FirstBattlesPlan takes no context, so it is asked after Fill has handed the manager one.
        ASSERT_TRUE(fill.FirstBattlesPlan()) << r.battles;
        EXPECT_EQ(LevelsOf(added, 1), std::vector<BotLevel>(2, r.own)) << r.battles << " " << r.lastScore;
        EXPECT_EQ(LevelsOf(added, 2), std::vector<BotLevel>(3, r.other)) << r.battles << " " << r.lastScore;
    }
    // At TUTORIAL and BRONZE the plan's heroes are the gentle ones.
    context.player.battle = 0;
    // The score is still 2500 from the last row, which makes no difference at battle 0. All five
    // bots are then TUTORIAL or BRONZE, so each one must have a gentle hero.
    for (const AddedBot& b : Fill()) {
        const HeroType gentle[] = {HeroType::REDEMPTION_0a, HeroType::MORTAR_0e, HeroType::VAN_GUARD_0c,
                                   HeroType::YSOLDE_3a};
        EXPECT_NE(std::find(std::begin(gentle), std::end(gentle), b.profile.heroUsing), std::end(gentle));
    }
}

TEST_F(BotMatchingTest, FromTheRedSideThePlanIsMirrored) {
    context.myTeamId = TeamId::RED;
    // Replaces the whole map, so that team 1 has no player left in it. The plan goes by the
    // player's side and not by the team number.
    context.allTeamsMembersDict = {{2, {HeroType::VIPER_0b}}};
    const auto added = Fill();
    EXPECT_EQ(LevelsOf(added, 2), std::vector<BotLevel>(2, BotLevel::BRONZE)) << "two team-mates";
    EXPECT_EQ(LevelsOf(added, 1), std::vector<BotLevel>(3, BotLevel::TUTORIAL));
}

TEST_F(BotMatchingTest, TheFirstBattlesPlanIsOnlyForOnePlayerInTwoTeams) {
    // A party of two newcomers: the free places are counted, not the fixed plan's five bots.
    context.allTeamsMembersDict = {{1, {HeroType::VIPER_0b, HeroType::THUNDER_0d}}};
    auto added = Fill();
    EXPECT_FALSE(fill.FirstBattlesPlan());
    EXPECT_EQ(LevelsOf(added, 1).size(), 1u);
    EXPECT_EQ(LevelsOf(added, 2).size(), 3u);
    // Solo survival: twelve teams of one, every other team gets its bot.
    context.currentInGameMode = InGameMode::SOLO_SURVIVAL;
    context.MAX_PLAYER = 12;
    context.MAX_PLAYER_IN_TEAM = 1;
    // The lone player fills team 3, leaving 12 - 1 = 11 places.
    context.allTeamsMembersDict = {{3, {HeroType::VIPER_0b}}};
    added = Fill();
    EXPECT_FALSE(fill.FirstBattlesPlan());
    ASSERT_EQ(added.size(), 11u);
    for (const AddedBot& b : added) EXPECT_NE(b.team, 3);
}

TEST_F(BotMatchingTest, OrdinaryBotsPlayMasterAndBronzeAfterThreeLossesInARow) {
    // Twenty battles are past both the first battles' plan and the limit of 13 in the next test,
    // so only the streak decides the level here.
    context.player.battle = 20;
    // Losses count downwards: two in a row still give MASTER, the third gives BRONZE, for both
    // teams alike.
    for (auto [streak, level] : {std::pair{-2, BotLevel::MASTER}, std::pair{-3, BotLevel::BRONZE}}) {
        context.player.curWinSK = streak;
        const auto added = Fill();
        ASSERT_EQ(added.size(), 5u);
        for (const AddedBot& b : added) EXPECT_EQ(b.profile.CurBotLevel, level) << streak;
    }
}

TEST_F(BotMatchingTest, UpTo13BattlesHeroesComeFromTheRemotePoolWithoutRepeatsOrYsolde) {
    context.player.battle = 13;
    // The heroes may differ from fill to fill, so one good draw would prove little.
    for (int round = 0; round < 20; ++round) {
        const auto added = Fill();
        // Blue starts with the player's own hero, so a bot repeating it fails as well. The lists
        // are separate because the rule holds within a team; the same hero on both sides passes.
        std::vector<HeroType> blue{HeroType::VIPER_0b}, red;
        for (const AddedBot& b : added) {
            EXPECT_NE(b.profile.heroUsing, HeroType::YSOLDE_3a);
            std::vector<HeroType>& team = b.team == 1 ? blue : red;
            EXPECT_EQ(std::find(team.begin(), team.end(), b.profile.heroUsing), team.end()) << "a hero once a team";
            team.push_back(b.profile.heroUsing);
        }
    }
}

TEST_F(BotMatchingTest, OnlyTheMasterAddsBotsAndKeysCountOnAcrossFills) {
    context.isMasterClient = false;
    // A client that is not the master also uses up no key numbers: the count below still starts at
    // 1.
    EXPECT_TRUE(Fill().empty());
    context.isMasterClient = true;
    const auto first = Fill();
    const auto second = Fill();
    const std::regex key(R"(BOT_([12])_([A-Za-z0-9]+)_(\d+))");
    int expected = 1;
    for (const auto* list : {&first, &second}) {
        for (const AddedBot& b : *list) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(b.roomKey, m, key)) << b.roomKey;
            EXPECT_EQ(std::stoi(m[1].str()), b.team);
            EXPECT_EQ(m[2].str(), b.profile.playerName);
            // The counter runs on through both lists: the first fill's five bots end at 5 and the
            // second's begin at 6.
            EXPECT_EQ(std::stoi(m[3].str()), expected++);
            EXPECT_EQ(b.profile.status, PlayerStatus::IN_BATTLE);
            // A team-mate bot goes by its key, as real team-mates go by their ids.
            EXPECT_EQ(b.profile.id.empty(), b.team != 1);
        }
    }
}

// The result cards and the likes they trade know players by name: in one match no two go by the same one,
// though the pool holds namesakes free at every star total and a player shares a name with some of them.
TEST_F(BotMatchingTest, NoBotOfAMatchSharesANameWithAnotherOrWithAPlayer) {
    context.player.battle = 20;
    context.playerNames = {"Felix"};
    // Odd star totals become Otto and even ones Felix, 65 of each. They are MASTER bots because
    // that is the level fills ask for at 20 battles without a losing streak.
    for (int32_t star = 1; star <= 130; ++star)
        bots.CreateNewBot(star, BotLevel::MASTER, HeroType::VIPER_0b).playerName = star % 2 ? "Otto" : "Felix";
    for (int match = 0; match < 5; ++match) {
        const auto added = Fill();
        ASSERT_EQ(added.size(), 5u);
        // Starts from the players' names, so the insert fails for a bot named like a player as
        // well as for two bots alike. The copy is new for each match, since a name may return in a
        // later one.
        std::set<std::string> names = context.playerNames;
        for (const AddedBot& b : added) EXPECT_TRUE(names.insert(b.profile.playerName).second) << b.profile.playerName;
    }
}

TEST_F(BotMatchingTest, AFillsBotsAreFreedWhenItsMatchIsOverOrAbandoned) {
    context.player.battle = 20;
    // Counts over the profiles in bots, which both managers in this test share.
    auto busy = [&] {
        return std::count_if(bots.Profiles().begin(), bots.Profiles().end(),
                             [](const auto& p) { return p->status == PlayerStatus::IN_BATTLE; });
    };
    ASSERT_EQ(Fill().size(), 5u);
    EXPECT_EQ(busy(), 5);
    fill.ReleaseBots();
    EXPECT_EQ(busy(), 0) << "the result is recorded";
    // A match that never reaches its end (its start abandoned, its road gone) frees its bots all the same.
    {
        // The first manager has already released its bots, so from here the count shows only what
        // this one holds. Nothing calls ReleaseBots on it: the end of the scope has to free them.
        BotMatchingManager abandoned{bots};
        ASSERT_EQ(abandoned.NewAddAllBot(context).size(), 5u);
        EXPECT_EQ(busy(), 5);
        // A new fill for the next match frees the last one's first.
        ASSERT_EQ(abandoned.NewAddAllBot(context).size(), 5u);
        // Five and not ten, as the earlier five were given back.
        EXPECT_EQ(busy(), 5);
    }
    EXPECT_EQ(busy(), 0);
}

TEST_F(BotMatchingTest, AFillForTheRoomComesAfterItsWaitOneBotOfEachTeamAFrame) {
    context.player.battle = 20;
    // Only starts the fill, with the current time; the bots come out of later Update calls, from
    // 0.2 seconds on.
    fill.AddAllBot(context, 10.0);
    EXPECT_TRUE(fill.Filling());
    EXPECT_TRUE(fill.Update(10.1).empty()) << "the master waits a moment before the bots come";
    std::vector<std::vector<AddedBot>> frames;
    // Exactly three frames also means that Filling turns false in the frame that brings the last
    // bot, with no empty frame after it.
    for (double now = 10.2; fill.Filling(); now += 0.02) frames.push_back(fill.Update(now));
    // Team 1 has its player and two free places, team 2 three: frames of 2, 2 and 1 bots.
    ASSERT_EQ(frames.size(), 3u);
    std::vector<int> teams;
    for (const auto& frame : frames)
        for (const AddedBot& bot : frame) teams.push_back(bot.team);
    EXPECT_EQ(teams, (std::vector<int>{1, 2, 1, 2, 2})) << "the teams fill side by side";
    // The keys count on in the order the bots came, across the teams.
    int expected = 1;
    for (const auto& frame : frames)
        for (const AddedBot& bot : frame)
            EXPECT_TRUE(bot.roomKey.ends_with("_" + std::to_string(expected++))) << bot.roomKey;
    // A full team gets no fill: three of three in team 1.
    context.allTeamsMembersDict[1] = {HeroType::VIPER_0b, HeroType::MORTAR_0e, HeroType::THUNDER_0d};
    fill.AddAllBot(context, 0.0);
    int redOnly = 0;
    // A bot for any team but 2 adds 100, so a sum of 3 proves three red bots and no blue one.
    for (double now = 0.2; fill.Filling(); now += 0.02)
        for (const AddedBot& bot : fill.Update(now)) redOnly += bot.team == 2 ? 1 : 100;
    EXPECT_EQ(redOnly, 3);
    fill.AddAllBot(context, 0.0);
    fill.StopFilling();
    // The time is far past the wait, so an empty answer comes from the stop and not from waiting.
    EXPECT_TRUE(fill.Update(5.0).empty()) << "a stopped fill adds nothing";
}

TEST_F(BotMatchingTest, ACustomBattleGetsTheBotsItAskedForOnTheSidesItAskedFor) {
    context.player.battle = 20;
    // With no members both teams are wholly free, so the numbers asked for decide the fill: {2, 0}
    // leaves team 2 empty despite its three places.
    context.allTeamsMembersDict.clear();
    struct Case {
        int blue, red;
    };
    for (auto [blue, red] : {Case{2, 0}, Case{0, 3}, Case{1, 2}}) {
        fill.AddSomeBots(context, blue, red, 0.0);
        EXPECT_TRUE(fill.Update(0.4).empty()) << "a custom battle waits half a second";
        // Indexed by team number, 1 or 2; entry 0 is only there to make that work.
        int counted[3] = {0, 0, 0};
        for (double now = 0.5; fill.Filling(); now += 0.02)
            for (const AddedBot& bot : fill.Update(now)) ++counted[bot.team];
        EXPECT_EQ(counted[1], blue) << blue << "/" << red;
        EXPECT_EQ(counted[2], red) << blue << "/" << red;
    }
}

TEST_F(BotMatchingTest, ANewcomersHeroGetsTheBonusOfItsSkillClassInItsFirstBattles) {
    // The first battle has no last score and counts as the low class; later ones go by it.
    struct Case {
        int32_t battle, lastScore;
        const std::vector<PlayerBonusStatsInfo>* table;
    };
    // From the second battle on, 999 is low, 1000 medium and 2001 high. The number of battles also
    // picks the row of the table, so each table needs rows 0 to 2.
    for (auto [battle, lastScore, table] :
         {Case{0, 3000, &fill.BonousLowSkillPlayer}, Case{1, 999, &fill.BonousLowSkillPlayer},
          Case{1, 1000, &fill.BonousMediumSkillPlayer}, Case{2, 2001, &fill.BonousHighSkillPlayer}}) {
        const auto bonus = fill.GetBonusFirstBattles(battle, lastScore);
        ASSERT_TRUE(bonus) << battle << " " << lastScore;
        EXPECT_EQ(bonus->BonusArmor, (*table)[static_cast<size_t>(battle)].BonusArmor) << battle << " " << lastScore;
        EXPECT_EQ(bonus->BonusDamage.RawValue, (*table)[static_cast<size_t>(battle)].BonusDamage.RawValue);
    }
    EXPECT_GT(fill.BonousLowSkillPlayer[0].BonusArmor, fill.BonousHighSkillPlayer[0].BonusArmor)
        << "the weaker the player, the more help";
    // The result is empty from battle 3 on, even for the lowest score, so callers have to test it
    // before use.
    EXPECT_FALSE(fill.GetBonusFirstBattles(3, 0)) << "past the first battles there is none";
}

TEST(FirstBattleBonus, AddsArmourOnTopAndMultipliesDamageIntoBothTheStatAndItsStart) {
    Lockstep::Hero hero{};
    hero.HeroStats.Armor = hero.HeroStats.ArmorStart = Lockstep::FP::FromInt(40);
    hero.HeroStats.Damage = hero.HeroStats.DamageStart = Lockstep::FP::FromInt(500);
    // Armour is added, 40 + 300 = 340, while damage grows by a share, 500 * (1 + 1/5) = 600. A
    // fifth has no exact binary fixed-point form, hence the tolerance on damage but not on armour.
    ApplyFirstBattleBonus(hero, {.BonusArmor = 300, .BonusDamage = Lockstep::FP::_1 / Lockstep::FP::FromInt(5)});
    EXPECT_EQ(hero.HeroStats.Armor, Lockstep::FP::FromInt(340));
    EXPECT_EQ(hero.HeroStats.ArmorStart, Lockstep::FP::FromInt(340));
    EXPECT_NEAR(hero.HeroStats.Damage.AsDouble(), 600.0, 0.01);
    EXPECT_EQ(hero.HeroStats.DamageStart, hero.HeroStats.Damage) << "the start is the new damage";
}

TEST(BotLevels, ScoresAndSkillClassesConvertAtTheirEdges) {
    EXPECT_EQ(BotMatchingManager::ConvertToBotLevel(5), BotLevel::MASTER);
    // Scores beyond the range end at its edges: -9 gives TUTORIAL and 9 gives CHALLENGER.
    EXPECT_EQ(BotMatchingManager::ConvertToBotLevel(-9), BotLevel::TUTORIAL);
    EXPECT_EQ(BotMatchingManager::ConvertToBotLevel(9), BotLevel::CHALLENGER);
    EXPECT_EQ(BotMatchingManager::ConvertBotLevelToScore(BotLevel::SILVER), 1);
    // Below 1000 is -1, from 1000 to 2000 inclusive is 0 and above is 1, the same edges that
    // choose the bonus table.
    EXPECT_EQ(BotMatchingManager::GetTypeOfSkillPlayerWhenPlayWithBoth(999), -1);
    EXPECT_EQ(BotMatchingManager::GetTypeOfSkillPlayerWhenPlayWithBoth(1000), 0);
    EXPECT_EQ(BotMatchingManager::GetTypeOfSkillPlayerWhenPlayWithBoth(2000), 0);
    EXPECT_EQ(BotMatchingManager::GetTypeOfSkillPlayerWhenPlayWithBoth(2001), 1);
}

}  // namespace
}  // namespace Game
