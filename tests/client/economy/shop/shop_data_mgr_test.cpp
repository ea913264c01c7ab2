/*
 * Checks pack, colour and picture lookups over small tables filled by hand, so nothing here
 * depends on the shipped data. The manager tests hand a shared ShopConfig and a ShopSpr to Init
 * and then read packs by id, before and after server values are laid over the config. The ShopSpr
 * tests need no manager and ask the tables directly. Several tables hold duplicate entries on
 * purpose, which makes the order of entries part of what is checked.
 */
#include "client/economy/shop/shop_data_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/log_listener.h"

using namespace Game;

namespace {

TEST(ShopDataMgr, FindsPacksByIdFirstOneWinningAndSeesALaterOverlay) {
    auto shop = std::make_shared<ShopConfig>();
    // Both entries have id 1, so a lookup that let the last match win would return "Second".
    shop->booterConfigs = {{1, "First", 100, 1, TypeItemInGame::Battle_Key_Boost, 50, 0},
                           {1, "Second", 900, 9, TypeItemInGame::Battle_EXP_Boost, 90, 0}};
    shop->monthlyPacks = {{2, "Month", 2000, 1, 120, 30}};
    ShopSpr pictures;
    pictures.arrayItemSpr = {{2, 1, "ticket", ""}};
    ShopDataMgr mgr;
    EXPECT_EQ(mgr.GetShopSpr().GetSprite(TypeItemInGame::TICKET, 1), "") << "no pictures before Init";
    mgr.Init(shop, pictures);
    // The manager must hold this very object and not a copy: ApplyFromServer below is called on
    // shop alone, yet the manager has to report the new values.
    EXPECT_EQ(mgr.GetShopConfig(), shop.get());
    EXPECT_EQ(mgr.GetShopSpr().GetSprite(TypeItemInGame::TICKET, 1), "ticket");
    EXPECT_EQ(mgr.GetBoosterPackConfig(1).packName, "First");
    EXPECT_EQ(mgr.GetMonthlyItemConfig(2).pigGId, 1);

    ShopConfigServer server;
    server.version = 1;
    // Server entries are matched to packs by id: pack 1 then reads coin 400, and month pack 2
    // reads pigGId 3 in place of 1.
    server.booterConfigs = std::vector<BoostItemServer>{{1, 400, 4, "", 0}};
    server.monthlyPacks = std::vector<PackItemServer>{{2, 3000, 0, 3}};
    shop->ApplyFromServer(server);
    EXPECT_EQ(mgr.GetBoosterPackConfig(1).coin, 400) << "the shop shows what the server said";
    EXPECT_EQ(mgr.GetMonthlyItemConfig(2).pigGId, 3);
}

TEST(ShopDataMgr, PackItDoesNotHoldIsAllZeroAndLogged) {
    auto shop = std::make_shared<ShopConfig>();
    shop->booterConfigs = {{1, "Key Doubler", 100, 1, TypeItemInGame::Battle_Key_Boost, 50, 0}};
    ShopDataMgr mgr;
    mgr.Init(shop, ShopSpr{});
    // The capture has to exist before the two failing lookups, since they log while they run.
    Base::LogCapture log(Base::LogLevel::Error);

    const BooterItemConfig booster = mgr.GetBoosterPackConfig(7);
    EXPECT_EQ(booster.packId, 0);
    EXPECT_TRUE(booster.packName.empty());
    EXPECT_EQ(booster.coin + booster.ticket + booster.price + booster.saleOf, 0);
    EXPECT_TRUE(log.Contains("Booster Pack is null"));

    // No monthly packs were set, so id 1 is missing here although a booster has that id; the
    // message ends with the id asked for.
    const MonthlyPackItemConfig month = mgr.GetMonthlyItemConfig(1);
    EXPECT_EQ(month.packId + month.coin + month.pigGId + month.price + month.saleOf, 0);
    EXPECT_TRUE(month.packName.empty());
    EXPECT_TRUE(log.Contains("error, GetMonthlyItemConfig - 1"));

    EXPECT_THROW(mgr.Init(nullptr, ShopSpr{}), std::invalid_argument);
}

TEST(ShopSpr, ColoursByTypeAndRarityFirstEntryWinningWhiteWhenMissing) {
    const Engine::ThemeColor white{255, 255, 255, 255}, gold{255, 197, 49, 255}, violet{200, 107, 255, 255},
        grey{184, 194, 224, 255};
    ShopSpr colours;
    // SKIN_EPIC stands first as violet and again as gold; violet must win.
    colours.arrayColorConfig = {
        {ColorType::SKIN_EPIC, violet}, {ColorType::LEGENDARY_COLOR, gold}, {ColorType::SKIN_EPIC, gold}};
    EXPECT_EQ(colours.GetColor(SkinRare::EPIC), violet);
    EXPECT_EQ(colours.GetColor(Rare::LEGENDARY), gold) << "a card rarity reads its type at rarity + 10";
    EXPECT_EQ(colours.GetColor(ColorType::COMMON_COLOR), white);
    EXPECT_EQ(colours.GetColor(Rare::NONE), white) << "no colour type 13";

    // Each table answers from its own entries alone.
    ShopSpr other;
    // A lookup cache shared between tables would fail here, because colours must still answer
    // white for COMMON after other has answered grey.
    other.arrayColorConfig = {{ColorType::COMMON_COLOR, grey}};
    EXPECT_EQ(other.GetColor(Rare::COMMON), grey);
    EXPECT_EQ(other.GetColor(SkinRare::EPIC), white);
    EXPECT_EQ(colours.GetColor(Rare::COMMON), white);
}

TEST(ShopSpr, ItemPicturesByThePileAnAmountMakesTrimmedWhenThereIsACut) {
    ShopSpr table;
    // Each row gives a type, the smallest amount it serves, a picture and its cut version. The
    // rows are out of order, so the choice must go by amount: 9 tickets reach only the row for 1,
    // 10 reach the row for 10 and 99999 the row for 100. Of the two rows for 10, the first wins.
    table.arrayItemSpr = {{2, 100, "tickets_pile", "tickets_pile_cut"},
                          {2, 1, "ticket", ""},
                          {2, 10, "tickets_few", ""},
                          {9, 0, "boost_keys", ""},
                          {9, 0, "boost_other", ""},
                          {2, 10, "tickets_few_again", ""}};
    struct Case {
        TypeItemInGame type;
        int32_t quantity;
        bool isTrim;
        const char* sprite;
    };
    // Amounts below the smallest row, 0 and -5, still get that row's picture, and a trimmed
    // request for 10 falls back to the full picture.
    for (const Case& c :
         {Case{TypeItemInGame::TICKET, 1, false, "ticket"}, Case{TypeItemInGame::TICKET, 9, false, "ticket"},
          Case{TypeItemInGame::TICKET, 10, false, "tickets_few"},
          Case{TypeItemInGame::TICKET, 99999, false, "tickets_pile"},
          Case{TypeItemInGame::TICKET, 100, true, "tickets_pile_cut"},
          Case{TypeItemInGame::TICKET, 10, true, "tickets_few"}, Case{TypeItemInGame::TICKET, 0, false, "ticket"},
          Case{TypeItemInGame::TICKET, -5, false, "ticket"},
          Case{TypeItemInGame::Battle_Key_Boost, 3, false, "boost_keys"},
          Case{TypeItemInGame::Battle_EXP_Boost, 3, false, ""}, Case{TypeItemInGame::NONE, 0, false, ""}}) {
        EXPECT_EQ(table.GetSprite(c.type, c.quantity, c.isTrim), c.sprite)
            << static_cast<int>(c.type) << " x" << c.quantity << (c.isTrim ? " trimmed" : "");
    }
}

}  // namespace
