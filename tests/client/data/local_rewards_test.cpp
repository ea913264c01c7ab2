/*
 * Tests the reward picker and the table check behind it. Random draws are passed in as a function
 * of a lower and an upper bound, so a test decides what is drawn and can count the calls. Small
 * hand-built tables pin the rules, while the tables shipped with the game are loaded to prove that
 * their boxes and daily deals can be given out. The video gifts also need a user with a
 * configuration, a level and lists of heroes and skills, since these decide the amount and the
 * card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "client/data/player/account/application_user.h"
#include "client/data/save/local_rewards.h"

using namespace Game;

namespace {

DTBattleBoxModel Box(int32_t coins) {
    DTBattleBoxModel box;
    box.coin = coins;
    return box;
}

DataLocalConfig WithBoxes(std::vector<DTBattleBoxModel> boxes) {
    DataLocalConfig tables;
    tables.listBoxs = std::move(boxes);
    return tables;
}

// State and level get the same number, so Hero(2, 0) has both at zero and stands for a hero in the
// list that the player does not own.
DTPlayerHeroModel Hero(int32_t type, int32_t state) {
    DTPlayerHeroModel hero;
    hero.typeID = type;
    hero.state = state;
    hero.level = state;
    return hero;
}

GameDataConfig ShippedTables() { return GameDataConfig::Load(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables"); }

TEST(LocalRewards, NewPlayersGetTheFirstBox) {
    int32_t draws = 0;
    // The stub draws the upper bound and counts itself, which tells a fixed choice from a drawn
    // one. For 3 the first box comes back with no draw, for 4 the draw lands on the last box, the
    // one with 3 coins.
    LocalRewards rewards(WithBoxes({Box(1), Box(2), Box(3)}), [&](int32_t, int32_t hi) {
        ++draws;
        return hi;
    });
    EXPECT_EQ(rewards.GetRandomeBattleBox(3)->coin, 1);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(rewards.GetRandomeBattleBox(4)->coin, 3);
    // With no tables there is nothing to pick from, so the box is empty even for 9, well past the
    // count that gets the first box.
    EXPECT_FALSE(LocalRewards({}, {}).GetRandomeBattleBox(9));
    EXPECT_TRUE(LocalRewards({}, {}).GetRandomeDailyDeal().arrayItem.empty());
}

// Video gifts of cards go to a common hero or skill the player owns, the starters when there is none.
TEST(LocalRewards, VideoGiftsByItemTypeGrowWithLevelAndGoToOwnedCommons) {
    GameDataConfig config = ShippedTables();
    ApplicationUser user([] { return 0.0; }, config.profileLevels);
    // The user is handed the address of the configuration, so the configuration is declared first
    // and outlives it.
    user.SetConfig(&config);
    // A draw from 20 to 40 gives 30 and one with other bounds gives its upper end, which fixes the
    // amounts expected below.
    LocalRewards rewards({}, [](int32_t lo, int32_t hi) { return lo == 20 && hi == 40 ? 30 : hi; });
    user.GetMainPlayer().level = 10;
    EXPECT_EQ(rewards.RandomeRewardVideoInHome(TypeItemInGame::COIN, false, user).coin, 33);
    EXPECT_EQ(rewards.RandomeRewardVideoInHome(TypeItemInGame::Battle_Key, false, user).battleKey, 19);
    user.GetMainPlayer().level = 50;
    EXPECT_EQ(rewards.RandomeRewardVideoInHome(TypeItemInGame::COIN, true, user).coin, 120);
    // An avatar is not something a video gives: the reward comes back without amounts or cards
    // instead of failing.
    auto nothing = rewards.RandomeRewardVideoInHome(TypeItemInGame::AVATAR, true, user);
    EXPECT_EQ(nothing.coin + nothing.gem + nothing.ticket + nothing.battleKey, 0);
    EXPECT_TRUE(nothing.heroCards.empty());

    // With both lists empty there is no common to choose, so the starters answer: hero type 0 and
    // skill type 2.
    user.AddSkillsData({});
    user.AddHeroesData({});
    EXPECT_EQ(rewards.GetRandomHeroTypeCommon(user), 0);
    EXPECT_EQ(rewards.GetRandomSkllTypeCommon(user), 2);

    // Hero 1 is common, hero 3 epic and hero 2 common but not owned; skill 4 common, skill 9 epic.
    user.AddHeroesData({Hero(1, 1), Hero(3, 1), Hero(2, 0)});
    user.AddSkillsData({DTPlayerSkillModel::FakeData(4), DTPlayerSkillModel::FakeData(9)});
    auto cards = rewards.RandomeRewardVideoInHome(TypeItemInGame::HERO_CARD, true, user).heroCards;
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].id, 1);
    EXPECT_EQ(cards[0].amount, 12);
    auto skills = rewards.RandomeRewardVideoInHome(TypeItemInGame::SKILL_CARD, false, user).skillCards;
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].id, 4);
    EXPECT_EQ(skills[0].amount, 8);
}

TEST(DataLocalConfig, ShippedTablesSellEveryDayAndGiveABoxToNewPlayers) {
    const GameDataConfig config = ShippedTables();
    const DataLocalConfig& tables = config.dataLocalConfig;
    EXPECT_TRUE(tables.Check().empty());
    ASSERT_GE(tables.listBoxs.size(), 2u);
    EXPECT_FALSE(tables.rewardPassTutorial.GetListItem().empty());
    int32_t pick = 0;
    // The draw reads the loop's own counter by reference, so each pass picks the next deal.
    // Clamping keeps the answer within the bounds the picker asked for.
    LocalRewards rewards(tables, [&](int32_t lo, int32_t hi) { return std::clamp(pick, lo, hi); });
    for (pick = 0; pick < static_cast<int32_t>(tables.listDailyDeals.size()); ++pick) {
        const DTDailyDealModel deal = rewards.GetRandomeDailyDeal();
        ASSERT_FALSE(deal.arrayItem.empty()) << "deal " << pick;
        // The keys are read once the tables are loaded, so the shop knows what each item is.
        for (const DTDealItemModel& item : deal.arrayItem) EXPECT_TRUE(IsItemType(item.type)) << item.key;
    }
}

TEST(DataLocalConfig, CheckRefusesWhatTheShopCouldNotSell) {
    struct Case {
        const char* key;
        const char* price;
        int32_t quantity;
        bool good;
    };
    // A good key is two numbers joined by one underscore, the first a known item type: 14 and -1
    // are refused. A price is a sign and a number, where '&' and '#' pass, blanks are tolerated
    // and '$' is refused; the item 0_0 passes with no price. The quantity must be above zero.
    for (auto c : {Case{"3_1", "&200", 10, true}, Case{"0_0", "", 50, true}, Case{"3_1", "# 5 ", 1, true},
                   Case{"3", "&1", 1, false}, Case{"3_1_2", "&1", 1, false}, Case{"14_1", "&1", 1, false},
                   Case{"-1_1", "&1", 1, false}, Case{"3_1", "$5", 1, false}, Case{"3_1", "&x", 1, false},
                   Case{"3_1", "&1", 0, false}}) {
        DataLocalConfig tables;
        // The tutorial box is filled so that the item under test is the one possible fault.
        tables.rewardPassTutorial = Box(1);
        DTDealItemModel item;
        item.key = c.key;
        item.price = c.price;
        item.quantity = c.quantity;
        tables.listDailyDeals.emplace_back().arrayItem.push_back(item);
        EXPECT_EQ(tables.Check().empty(), c.good) << c.key << " " << c.price << " x" << c.quantity;
    }
    DataLocalConfig empty;
    empty.listBoxs.push_back(Box(0));
    DTDealItemModel& free = empty.listDailyDeals.emplace_back().freeItem;
    free.key = "0_0";
    free.price = "#1";
    free.quantity = 5;
    // The empty gift box, the empty box, the deal selling nothing and its priced free item.
    EXPECT_EQ(empty.Check().size(), 4u);
}

}  // namespace
