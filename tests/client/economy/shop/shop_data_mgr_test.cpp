#include "client/economy/shop/shop_data_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/log_listener.h"

using namespace Game;

namespace {

TEST(ShopDataMgr, FindsPacksByIdFirstOneWinningAndSeesALaterOverlay) {
    auto shop = std::make_shared<ShopConfig>();
    shop->booterConfigs = {{1, "First", 100, 1, TypeItemInGame::Battle_Key_Boost, 50, 0},
                           {1, "Second", 900, 9, TypeItemInGame::Battle_EXP_Boost, 90, 0}};
    shop->monthlyPacks = {{2, "Month", 2000, 1, 120, 30}};
    ShopDataMgr& mgr = ShopDataMgr::Instance();
    mgr.Init(shop, ShopSpr{});
    EXPECT_EQ(mgr.GetShopConfig(), shop.get());
    EXPECT_EQ(mgr.GetBoosterPackConfig(1).packName, "First");
    EXPECT_EQ(mgr.GetMonthlyItemConfig(2).pigGId, 1);

    ShopConfigServer server;
    server.version = 1;
    server.booterConfigs = std::vector<BoostItemServer>{{1, 400, 4, "", 0}};
    server.monthlyPacks = std::vector<PackItemServer>{{2, 3000, 0, 3}};
    shop->ApplyFromServer(server);
    EXPECT_EQ(mgr.GetBoosterPackConfig(1).coin, 400) << "the shop shows what the server said";
    EXPECT_EQ(mgr.GetMonthlyItemConfig(2).pigGId, 3);
}

TEST(ShopDataMgr, PackItDoesNotHoldIsAllZeroAndLogged) {
    auto shop = std::make_shared<ShopConfig>();
    shop->booterConfigs = {{1, "Key Doubler", 100, 1, TypeItemInGame::Battle_Key_Boost, 50, 0}};
    ShopDataMgr& mgr = ShopDataMgr::Instance();
    mgr.Init(shop, ShopSpr{});
    Base::LogCapture log(Base::LogLevel::Error);

    const BooterItemConfig booster = mgr.GetBoosterPackConfig(7);
    EXPECT_EQ(booster.packId, 0);
    EXPECT_TRUE(booster.packName.empty());
    EXPECT_EQ(booster.coin + booster.ticket + booster.price + booster.saleOf, 0);
    EXPECT_TRUE(log.Contains("Booster Pack is null"));

    const MonthlyPackItemConfig month = mgr.GetMonthlyItemConfig(1);
    EXPECT_EQ(month.packId + month.coin + month.pigGId + month.price + month.saleOf, 0);
    EXPECT_TRUE(month.packName.empty());
    EXPECT_TRUE(log.Contains("error, GetMonthlyItemConfig - 1"));

    EXPECT_THROW(mgr.Init(nullptr, ShopSpr{}), std::invalid_argument);
}

// The colour table is the run's own; this case alone fills it.
TEST(ShopSpr, ColoursByTypeAndRarityFirstEntryWinningWhiteWhenMissing) {
    const Engine::ThemeColor white{255, 255, 255, 255}, gold{255, 197, 49, 255}, violet{200, 107, 255, 255},
        grey{184, 194, 224, 255};
    ShopSpr colours;
    colours.arrayColorConfig = {
        {ColorType::SKIN_EPIC, violet}, {ColorType::LEGENDARY_COLOR, gold}, {ColorType::SKIN_EPIC, gold}};
    colours.InitDic();
    EXPECT_EQ(ShopSpr::GetColor(SkinRare::EPIC), violet);
    EXPECT_EQ(ShopSpr::GetColor(Rare::LEGENDARY), gold) << "a card rarity reads its type at rarity + 10";
    EXPECT_EQ(ShopSpr::GetColor(ColorType::COMMON_COLOR), white);
    EXPECT_EQ(ShopSpr::GetColor(Rare::NONE), white) << "no colour type 13";

    // A second filling only adds what was missing.
    ShopSpr later;
    later.arrayColorConfig = {{ColorType::SKIN_EPIC, grey}, {ColorType::COMMON_COLOR, grey}};
    later.InitDic();
    EXPECT_EQ(ShopSpr::GetColor(SkinRare::EPIC), violet);
    EXPECT_EQ(ShopSpr::GetColor(Rare::COMMON), grey);
}

}  // namespace
