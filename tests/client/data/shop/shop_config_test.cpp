/*
 * Lays server shop data, parsed from JSON, over a local catalogue and checks which fields change.
 * Boosters and monthly packs follow different rules when the server has no entry for their id, so
 * the tests cover both kinds side by side. The overlay takes the version first, then boosters,
 * then monthly packs, and that order decides what has already changed when a missing list makes it
 * throw. The last test calls the server-side look-ups directly.
 */
#include "client/data/shop/shop_config.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/json_mapping.h"

using namespace Game;

namespace {

// Each call builds a new catalogue, so a test can start over after an overlay has altered its
// copy. The booster coins and tickets are non-zero, which lets a zero after the overlay show that
// it was written.
ShopConfig Catalogue() {
    ShopConfig shop;
    shop.version = 3;
    shop.booterConfigs = {{1, "Key Doubler", 200, 1, TypeItemInGame::Battle_Key_Boost, 50, 0},
                          {2, "Season Doubler", 300, 2, TypeItemInGame::Season_Point_Boost, 60, 10}};
    shop.monthlyPacks = {{1, "Recruit Month", 2000, 0, 120, 30}, {2, "Veteran Month", 6000, 1, 300, 40}};
    return shop;
}

TEST(ShopConfig, ServerOverlayZeroesUnlistedBoostersAndKeepsUnlistedMonthlyPacks) {
    ShopConfig shop = Catalogue();
    // Booster 2 goes from 300 coins and 2 tickets to 900 and 5. Its "price" and "saleOf" differ
    // from the shipped 60 and 10, so the checks below would notice if either were copied.
    shop.ApplyFromServer(Base::ReadJson<ShopConfigServer>(R"({"version": 4,
        "booterConfigs": [{"id": 2, "coin": 900, "ticket": 5, "price": "#70", "saleOf": 50}],
        "monthlyPacks": [{"id": 1, "coin": 2500, "gem": 80, "pigGId": 2}]})"));

    EXPECT_EQ(shop.version, 4);
    EXPECT_EQ(shop.booterConfigs[0].coin, 0) << "a booster the server leaves out gives nothing";
    EXPECT_EQ(shop.booterConfigs[0].ticket, 0);
    const BooterItemConfig& season = shop.booterConfigs[1];
    EXPECT_EQ(season.coin, 900);
    EXPECT_EQ(season.ticket, 5);
    EXPECT_EQ(season.price, 60) << "price, sale, name and kind stay as shipped";
    EXPECT_EQ(season.saleOf, 10);
    EXPECT_EQ(season.packName, "Season Doubler");
    EXPECT_EQ(season.booterType, TypeItemInGame::Season_Point_Boost);

    // For a listed monthly pack coin and pigGId are overwritten, 2000 to 2500 and 0 to 2, while
    // price stays local.
    EXPECT_EQ(shop.monthlyPacks[0].coin, 2500);
    EXPECT_EQ(shop.monthlyPacks[0].pigGId, 2);
    EXPECT_EQ(shop.monthlyPacks[0].price, 120);
    EXPECT_EQ(shop.monthlyPacks[1].coin, 6000) << "a monthly pack the server leaves out keeps its own";
    EXPECT_EQ(shop.monthlyPacks[1].pigGId, 1);
}

TEST(ShopConfig, ListTheServerLeftOutStopsTheOverlayAtTheFirstPackThatNeedsIt) {
    // An empty list is a list: every booster is zeroed.
    ShopConfig shop = Catalogue();
    shop.ApplyFromServer(
        Base::ReadJson<ShopConfigServer>(R"({"version": 4, "booterConfigs": [], "monthlyPacks": []})"));
    EXPECT_EQ(shop.booterConfigs[1].coin, 0);
    EXPECT_EQ(shop.monthlyPacks[1].coin, 6000);

    // A missing list is not: the version is taken first, and nothing after the failing pack changes.
    shop = Catalogue();
    // Booster 1 drops from 200 coins to 7 before the first monthly pack throws. The overlay does
    // not roll back, so a caller that catches the error holds a partly updated shop.
    const auto noMonthly =
        Base::ReadJson<ShopConfigServer>(R"({"version": 5, "booterConfigs": [{"id": 1, "coin": 7}]})");
    EXPECT_THROW(shop.ApplyFromServer(noMonthly), std::runtime_error);
    EXPECT_EQ(shop.version, 5);
    EXPECT_EQ(shop.booterConfigs[0].coin, 7);
    EXPECT_EQ(shop.monthlyPacks[0].coin, 2000);

    // With the booster list missing, the first booster already throws, so its 200 coins remain
    // even though a monthly list is present.
    shop = Catalogue();
    EXPECT_THROW(shop.ApplyFromServer(Base::ReadJson<ShopConfigServer>(R"({"version": 5, "monthlyPacks": []})")),
                 std::runtime_error);
    EXPECT_EQ(shop.booterConfigs[0].coin, 200);

    // No pack needs a list the catalogue has no packs for.
    ShopConfig empty;
    // The throw comes from handling a pack, not from checking the lists up front: with no packs,
    // both lists may be absent and the version is still taken.
    EXPECT_NO_THROW(empty.ApplyFromServer(Base::ReadJson<ShopConfigServer>(R"({"version": 2})")));
    EXPECT_EQ(empty.version, 2);
}

TEST(ShopConfigServer, LookUpsGiveTheFirstEntryOfAnIdOrAnEntryThatGivesNothing) {
    const auto server = Base::ReadJson<ShopConfigServer>(R"({"version": 1,
        "booterConfigs": [{"id": 3, "coin": 10}, {"id": 3, "coin": 20}],
        "monthlyPacks": [{"id": 4, "coin": 30, "gem": 5, "pigGId": 1}, {"id": 4, "coin": 40}]})");
    EXPECT_EQ(server.GetBoostItemServer(3).coin, 10);
    EXPECT_EQ(server.GetMonthlyPackServer(4).coin, 30);

    // An id of -1 marks "not found", and the look-up returns it instead of throwing when the list
    // exists but lacks the id.
    const BoostItemServer noBoost = server.GetBoostItemServer(9);
    EXPECT_EQ(noBoost.id, -1);
    EXPECT_EQ(noBoost.coin, 0);
    EXPECT_EQ(noBoost.ticket, 0);
    EXPECT_TRUE(noBoost.price.empty());
    const PackItemServer noPack = server.GetMonthlyPackServer(9);
    EXPECT_EQ(noPack.id, -1);
    EXPECT_EQ(noPack.coin + noPack.gem + noPack.pigGId, 0);
}

}  // namespace
