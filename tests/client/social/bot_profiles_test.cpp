/*
 * Drives the pool of bot profiles and its skill book through a fixture that builds them from the
 * default star rows, a small JSON skill table and a wide list of offered skills. CreateNewBot
 * turns a star total into a profile, GetRandomBot meets a free one again or makes another, and
 * FinishBattle frees those of a finished match. Skill picks go through the book, which joins the
 * offered skills with the roles read from the table. Where draws are random, the tests repeat them
 * and check what must hold for any pick.
 */
#include "client/social/matchmaking/bot_profiles.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

namespace Game {
namespace {

using Lockstep::BotLevel;
using Lockstep::HeroType;
using Lockstep::SkillType;

std::vector<SkillType> AllSelectable() {
    std::vector<SkillType> out;
    for (int s = 1; s <= 17; ++s) out.push_back(static_cast<SkillType>(s));
    out.push_back(SkillType::HEALING_TURRET);
    return out;
}

// A skill table of the four skills the black list leaves, spread over the three roles, and one fury skill.
SkillDataConfig RoleTable() {
    // The filter numbers come back as roles: 1 is DAMAGE (skills 2 and 3), 2 is SUPPORT (skill 1)
    // and 3 is EFFECT (skill 12). Fury skill 24 also carries 2, so a lookup that mixed in the fury
    // list would show a second support skill.
    const std::string stats = R"({"listSkills": [
        {"skillType": 1, "skillFilter": 2}, {"skillType": 2, "skillFilter": 1},
        {"skillType": 3, "skillFilter": 1}, {"skillType": 12, "skillFilter": 3}],
        "listSkillFurys": [{"skillType": 24, "skillFilter": 2}]})";
    // The loader asks for tables by file name; any file but the skill stats gets empty lists. The
    // text is captured by value, so the source does not depend on this function's local.
    return SkillDataConfig::Load(TableSource(
        [stats](const std::string& file) {
            return file == "skill_stats.json" ? stats : std::string(R"({"listSkills": [], "listSkillFurys": []})");
        },
        "test"));
}

struct BotProfilesTest : ::testing::Test {
    // Members are built before this body runs, so bots is handed data while it has no rows yet;
    // the rows loaded here must still reach it.
    BotProfilesTest() { data.LoadConfig(BotDataDriven::DefaultRows()); }
    BotDataDriven data;
    SkillDataConfig table = RoleTable();
    // Declared last because it takes data and the address of table: both must be built before it
    // and outlive it.
    ApplicationBot bots{data, BotSkillBook{AllSelectable(), &table}, 7};
};

// Arena 1 ends at 3 stars and each later arena spans 25, so 4 opens arena 2 and 29 opens arena 3,
// while 28 is still arena 2 with its star wrapped to 0. For 130, five full arenas after the first
// 3 stars make 128, leaving star 2 in arena 7. The level is the total divided by ten, rounded
// down: 29 gives 2.
TEST_F(BotProfilesTest, StarTotalsGiveArenaDivisionStarAndLevel) {
    struct Row {
        // The total asked for is clamped to the rows' range before anything is derived from it: 0
        // becomes 1 and 500 becomes 130.
        int32_t given, total, arena, star, level;
    };
    // A low total still makes a level-1 profile: nobody shows level 0.
    for (const Row& r : {Row{3, 3, 1, 3, 1}, Row{4, 4, 2, 1, 1}, Row{28, 28, 2, 0, 2}, Row{29, 29, 3, 1, 2},
                         Row{130, 130, 7, 2, 13}, Row{0, 1, 1, 1, 1}, Row{500, 130, 7, 2, 13}}) {
        const BotInfo& bot = bots.CreateNewBot(r.given, BotLevel::MASTER, HeroType::VIPER_0b);
        EXPECT_EQ(bot.totalStar, r.total) << r.given;
        EXPECT_EQ(bot.arena, r.arena) << r.given;
        EXPECT_EQ(bot.star, r.star) << r.given;
        EXPECT_EQ(bot.level, r.level) << r.given;
        EXPECT_GE(bot.heroLevel, 1) << "every star total has a row";
    }
}

TEST_F(BotProfilesTest, RowsCoverEveryStarTotalOnceAndRefuseDuplicates) {
    const auto rows = BotDataDriven::DefaultRows();
    // Size and both ends are enough here: a repeated id would already have made the fixture's own
    // LoadConfig throw.
    ASSERT_EQ(rows.size(), 130u);
    EXPECT_EQ(rows.front().id, 1);
    EXPECT_EQ(rows.back().id, 130);
    EXPECT_LT(rows.front().heroLevel, rows.back().heroLevel) << "stronger players meet stronger bots";
    BotDataDriven twice;
    EXPECT_THROW(twice.LoadConfig({{5, 1, 1, 1}, {5, 2, 1, 1}}), std::invalid_argument);
    EXPECT_THROW(twice.LoadConfig({{131, 1, 1, 1}}), std::invalid_argument);
}

TEST_F(BotProfilesTest, ABotInAMatchIsNotMetAgainUntilItsBattleIsOver) {
    // This reference and the pointers in match are used after many more profiles are made, so the
    // pool must not move its profiles as it grows.
    BotInfo& first = bots.CreateNewBot(10, BotLevel::MASTER, HeroType::VIPER_0b);
    first.status = PlayerStatus::IN_BATTLE;
    // Every profile is busy: the draws find nothing free and a new profile is made.
    std::vector<const BotInfo*> match{&first};
    for (int i = 0; i < 20; ++i) {
        BotInfo& bot = bots.GetRandomBot(10, BotLevel::MASTER, 0, HeroType::MORTAR_0e);
        // Marking each bot busy at once keeps the next round from drawing it, so 20 rounds add 20
        // profiles to the first one.
        bot.status = PlayerStatus::IN_BATTLE;
        match.push_back(&bot);
    }
    EXPECT_EQ(bots.Profiles().size(), 21u);
    // A namesake in another match stays busy: the match's result frees its own profiles, not their names.
    BotInfo& namesake = bots.CreateNewBot(10, BotLevel::MASTER, HeroType::VIPER_0b);
    namesake.playerName = first.playerName;
    namesake.status = PlayerStatus::IN_BATTLE;
    // A participant the pool does not own: FinishBattle has to accept it in the list, and the
    // check below passes over it.
    const BotInfo stranger;
    match.push_back(&stranger);
    bots.FinishBattle(match);
    for (const BotInfo* p : match) {
        if (p != &stranger) {
            EXPECT_EQ(p->status, PlayerStatus::ONLINE) << p->playerName;
        }
    }
    EXPECT_EQ(namesake.status, PlayerStatus::IN_BATTLE);
    const size_t before = bots.Profiles().size();
    // All profiles but the namesake are free again. The one met takes the hero and level of this
    // request, not those it was made with.
    BotInfo& again = bots.GetRandomBot(10, BotLevel::GOLD, 0, HeroType::THUNDER_0d);
    EXPECT_EQ(bots.Profiles().size(), before) << "a free profile of a near star total is met again";
    EXPECT_EQ(again.heroUsing, HeroType::THUNDER_0d);
    EXPECT_EQ(again.CurBotLevel, BotLevel::GOLD);
}

TEST_F(BotProfilesTest, ABotsHeroLevelStaysWithinWhatItsRarityAllows) {
    // The row of star total 130 gives level 9; a hero whose rarity tops out at 5 plays at 5.
    bots.SetHeroLevelMax({{HeroType::VIPER_0b, 5}, {HeroType::MORTAR_0e, 11}});
    EXPECT_EQ(bots.CreateNewBot(130, BotLevel::MASTER, HeroType::VIPER_0b).heroLevel, 5);
    EXPECT_EQ(bots.CreateNewBot(130, BotLevel::MASTER, HeroType::MORTAR_0e).heroLevel, 9);
    EXPECT_EQ(bots.CreateNewBot(1, BotLevel::MASTER, HeroType::MORTAR_0e).heroLevel, 1);
    // A hero the tables do not know gets no hero data.
    BotInfo& unknown = bots.CreateNewBot(130, BotLevel::MASTER, HeroType::THUNDER_0d);
    EXPECT_EQ(unknown.heroLevel, 0);
}

TEST_F(BotProfilesTest, NewProfilesWearAvatarsOfTheTable) {
    EXPECT_EQ(bots.CreateNewBot(40, BotLevel::MASTER, HeroType::VIPER_0b).avatar, 0) << "no table, no avatar";
    bots.SetAvatars({3, 5, 8});
    std::set<int32_t> worn;
    for (int i = 0; i < 40; ++i) worn.insert(bots.CreateNewBot(40, BotLevel::MASTER, HeroType::VIPER_0b).avatar);
    // Comparing whole sets checks both ways: no avatar outside the table is worn, and none of the
    // three is left out over 40 draws.
    EXPECT_EQ(worn, (std::set<int32_t>{3, 5, 8}));
}

TEST_F(BotProfilesTest, NamesReadLikePlayersNames) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string name = bots.MakeName();
        ASSERT_GE(name.size(), 3u);
        // The cast matters because passing a negative char to the character functions is
        // undefined.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_TRUE(
            std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            << name << " must fit between the underscores of a room key";
        seen.insert(name);
    }
    EXPECT_GT(seen.size(), 20u);
    // With every name the draws give in use, a name still comes, and it is nobody's.
    ApplicationBot other{data, BotSkillBook{}, 3};
    std::set<std::string> every;
    // Collects names from a second instance in bulk, to use up the ordinary ones before bots is
    // asked for a name outside the set. The name it falls back on must end in a digit.
    for (int i = 0; i < 200000; ++i) every.insert(other.MakeName());
    const std::string spare = bots.MakeName(every);
    EXPECT_FALSE(every.contains(spare)) << spare;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(spare.back()))) << spare;
}

TEST_F(BotProfilesTest, EverySkillPathGivesTwoDifferentSkillsBotsMayTake) {
    const auto black = BotSkillBook::GetBlackListSkill();
    for (HeroType hero : {HeroType::REDEMPTION_0a, HeroType::MORTAR_0e, HeroType::PIPPA_TUFT_2c}) {
        for (BotLevel level : {BotLevel::BRONZE, BotLevel::SILVER, BotLevel::MASTER}) {
            for (bool tutorial : {true, false}) {
                for (int i = 0; i < 30; ++i) {
                    BotInfo& bot = bots.CreateNewBot(20, level, hero);
                    bot.CurBotLevel = level;
                    // The list starts empty for each bot, so no role still missing from a team
                    // steers the pick.
                    std::vector<ESkillFilter> roles;
                    bots.SetBotHeroTypeSkill(bot, hero, level, roles, tutorial);
                    ASSERT_NE(bot.skillOne, bot.skillTwo);
                    // The newcomers' plan needs both the tutorial flag and a level of BRONZE or
                    // below; either alone leaves the pick to the other paths.
                    if (tutorial && level <= BotLevel::BRONZE) {
                        const std::vector<SkillType> four{SkillType::GRAPE_SHOT, SkillType::SHIELD,
                                                          SkillType::TIMER_BOMB, SkillType::SUPER_ROCKET};
                        EXPECT_NE(std::find(four.begin(), four.end(), bot.skillOne), four.end());
                        EXPECT_NE(std::find(four.begin(), four.end(), bot.skillTwo), four.end());
                    }
                }
            }
        }
    }
    // Outside the newcomers' plan the tables drop the black-listed skills.
    BotInfo& bot = bots.CreateNewBot(20, BotLevel::MASTER, HeroType::MORTAR_0e);
    for (int i = 0; i < 50; ++i) {
        auto two = bots.RandomSkillByHeroRange(bot);
        // The draw may yield no pair, which is a valid answer here.
        if (!two) continue;
        for (SkillType s : *two) EXPECT_EQ(std::find(black.begin(), black.end(), s), black.end());
    }
}

TEST_F(BotProfilesTest, ASingleMissingRoleTakesASecondAndBothAreUsedUp) {
    std::vector<ESkillFilter> roles{ESkillFilter::SUPPORT};
    // The list is taken by reference and consumed. SHIELD is the table's only SUPPORT skill, so
    // the other skill must come from elsewhere, and the pair may hold them in either order.
    auto two = bots.RandomSkillWithSkillFilter(roles);
    ASSERT_TRUE(two);
    EXPECT_TRUE(roles.empty()) << "the next bot of the team sees the rest of the list";
    EXPECT_NE((*two)[0], (*two)[1]);
    const BotSkillBook& book = bots.SkillBook();
    EXPECT_TRUE(book.FilterOf((*two)[0]) == ESkillFilter::SUPPORT || book.FilterOf((*two)[1]) == ESkillFilter::SUPPORT);
}

TEST_F(BotProfilesTest, RolesComeFromTheSkillTableAndKeepToTheOfferedSkills) {
    const BotSkillBook& book = bots.SkillBook();
    EXPECT_EQ(book.BySkillFilter(ESkillFilter::DAMAGE), (std::vector{SkillType::GRAPE_SHOT, SkillType::TIMER_BOMB}));
    EXPECT_EQ(book.BySkillFilter(ESkillFilter::SUPPORT), std::vector{SkillType::SHIELD}) << "never the fury skill";
    EXPECT_EQ(book.FilterOf(SkillType::GHOST_FADE), ESkillFilter::EFFECT);
    EXPECT_EQ(book.FilterOf(SkillType::LASER), ESkillFilter::NONE) << "a skill the table lacks has no role";
    // A match that does not offer a skill keeps bots off it whatever its role.
    const BotSkillBook narrow{{SkillType::SHIELD, SkillType::GRAPE_SHOT}, &table};
    // TIMER_BOMB is DAMAGE in the table but not offered, so it drops out; GHOST_FADE, the only
    // EFFECT skill, leaves that role empty.
    EXPECT_EQ(narrow.BySkillFilter(ESkillFilter::DAMAGE), std::vector{SkillType::GRAPE_SHOT});
    EXPECT_TRUE(narrow.BySkillFilter(ESkillFilter::EFFECT).empty());
}

}  // namespace
}  // namespace Game
