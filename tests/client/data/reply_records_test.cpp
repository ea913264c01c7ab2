/*
 * Exercises the small pieces of logic that the shop, item, battle and lucky pack records carry
 * besides their data. The tests build records by hand, with no JSON, files or clock, and check
 * sorting, sold-out marks, bounded logs and win rates. Deal items are addressed by a text key of
 * the form type_itemId, and Extract must have split it before a deal is sorted by type.
 */
#include <gtest/gtest.h>

#include "client/data/player/account/player_info.h"
#include "client/data/player/records/reply_records.h"

using namespace Game;

TEST(DealItem, ExtractNeedsTwoWholeNumbers) {
    DTDealItemModel item;
    item.key = "3_105";
    ASSERT_TRUE(item.Extract());
    EXPECT_EQ(item.type, 3);
    EXPECT_EQ(item.itemId, 105);
    // In turn: one part, three parts, a part that is no number, an empty key and an empty second
    // part.
    for (const char* key : {"3", "3_1_2", "a_1", "", "3_"}) {
        DTDealItemModel bad;
        bad.key = key;
        // A marker value: a failed Extract must leave the earlier type in place and not store half
        // a result.
        bad.type = 9;
        EXPECT_FALSE(bad.Extract()) << key;
        EXPECT_EQ(bad.type, 9);
    }
}

TEST(ShopRecords, DealSortsByItemTypeAndSoldOutMarksEveryItemOfTheKey) {
    DTDailyDealModel deal;
    for (const char* key : {"4_2", "0_1", "3_7", "0_9"}) {
        DTDealItemModel item;
        item.key = key;
        ASSERT_TRUE(item.Extract());
        deal.arrayItem.push_back(item);
    }
    // The free item shares its key with one in the array, so a single DoSoldOut has to reach both
    // places.
    deal.freeItem.key = "3_7";
    deal.Sort();
    std::string order;
    for (const auto& item : deal.arrayItem) order += item.key + " ";
    EXPECT_EQ(order, "0_1 0_9 3_7 4_2 ");
    deal.DoSoldOut("3_7");
    // Index 2 is where 3_7 stands after the sort; it was added at the same position, but behind
    // 4_2 and 0_1.
    EXPECT_EQ(deal.arrayItem[2].isSoldOut, 1);
    EXPECT_EQ(deal.freeItem.isSoldOut, 1);
    EXPECT_EQ(deal.arrayItem[0].isSoldOut + deal.arrayItem[1].isSoldOut + deal.arrayItem[3].isSoldOut, 0);
}

TEST(ShopRecords, EventPacksStayActiveUntilTheirLastItemIsSoldOut) {
    DTSpecialEventPackModel packs;
    using R = EventHeroAndSkillRestrictionType;
    EXPECT_EQ(packs.GetPackByRestrictionId(R::ASSASSIN_1), nullptr);
    packs.isActive = 1;
    EXPECT_FALSE(packs.IsActive()) << "no item to sell";
    // ASSASSIN_1 comes twice, at index 0 and 2, both with key 3_1. The lookup must return the
    // first, while DoSoldOut must mark both.
    for (R restriction : {R::ASSASSIN_1, R::TANK_1, R::ASSASSIN_1}) {
        DTSpecialEventPackItem pack;
        pack.restrictionId = restriction;
        pack.timeExpired = static_cast<double>(restriction);
        DTDealItemModel item;
        item.key = restriction == R::ASSASSIN_1 ? "3_1" : "4_2";
        pack.arrayItem.push_back(item);
        packs.arrayItem.push_back(pack);
    }
    ASSERT_NE(packs.GetPackByRestrictionId(R::ASSASSIN_1), nullptr);
    EXPECT_EQ(packs.GetPackByRestrictionId(R::ASSASSIN_1), &packs.arrayItem[0]);
    EXPECT_EQ(packs.GetPackByRestrictionId(R::MASKSMAN_5), nullptr);
    EXPECT_TRUE(packs.IsActive());
    packs.DoSoldOut("3_1");
    EXPECT_EQ(packs.arrayItem[2].arrayItem[0].isSoldOut, 1);
    // The TANK_1 pack still has 4_2 to sell, which keeps the whole offer active.
    EXPECT_TRUE(packs.IsActive());
    packs.DoSoldOut("4_2");
    EXPECT_FALSE(packs.IsActive());
    // Puts one item back on sale, so that the switched-off flag is the only reason left for the
    // offer to be inactive.
    packs.arrayItem[1].arrayItem[0].isSoldOut = 0;
    packs.isActive = 0;
    EXPECT_FALSE(packs.IsActive()) << "an offer switched off";
}

TEST(ShopRecords, LeavingTheGuildTakesItsFrames) {
    DTPlayerItemModel items;
    items.AddAvatarFrame(3);
    items.AddAvatar(4);
    OtherPlayer player;
    player.avatarFrame = 3;
    // The worn frame is passed by reference: it is 3 before the call and -1 after it, while the
    // avatar list is left alone.
    items.RemoveAvatarFrameWhenLeaveClan(player.avatarFrame);
    EXPECT_TRUE(items.listFrame.empty());
    EXPECT_EQ(items.listAvatar, std::vector<int32_t>{4});
    EXPECT_EQ(player.avatarFrame, -1);
}

TEST(BattleRecords, LogKeepsTheMostRecentAndProfileCountsWins) {
    DTPlayerBattleLogModel log;
    for (int i = 0; i < 25; ++i) {
        BattleLogModel entry;
        entry.result = BattleEndResult::WIN;
        entry.heroType = i;
        log.AddHistoryBattle(entry);
    }
    ASSERT_EQ(log.listNew.size(), 19u);
    // Of the 25 entries, numbered 0 to 24, the last 19 stay, so the oldest one left is 25 - 19 =
    // 6.
    EXPECT_EQ(log.listNew.front().heroType, 6);

    DTBattleProfileModel profile;
    // With no battles there is nothing to divide by, and the rate is still a readable text.
    EXPECT_EQ(profile.GetWinRate(), "0%");
    profile.AddHistoryBattle(BattleEndResult::WIN);
    profile.AddHistoryBattle(BattleEndResult::WIN);
    EXPECT_EQ(profile.curWinSK, 2);
    profile.AddHistoryBattle(BattleEndResult::LOSE);
    EXPECT_EQ(profile.curWinSK, 0);
    // Two wins in three battles, rounded to two decimals; the loss resets the current run but not
    // the count of wins.
    EXPECT_EQ(profile.GetWinRate(), "66.67%");
}

TEST(LuckyPack, CommonsOnEvenSlotsRarerOnOddAndOverflowInTheFreeSlots) {
    auto cards = [](std::initializer_list<const char*> rares) {
        std::vector<CardItem> out;
        int id = 0;
        // Ids count up from 0 within one list, so a card's id tells its place in the input.
        for (const char* r : rares) out.push_back(CardItem{id++, r, 1, ""});
        return out;
    };
    DTLuckyPackModel fits;
    fits.currHeroCards = cards({"common", "epic"});
    fits.currSkillCards = cards({"legendary", "common"});
    // Commons fill slots 0 and 2, the hero's before the skill's, and the rarer cards fill 1 and 3.
    const auto& a = fits.AllCards();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].cardType + a[0].rare, "herocommon");
    EXPECT_EQ(a[1].rare, "epic");
    EXPECT_EQ(a[2].cardType + a[2].rare, "skillcommon");
    EXPECT_EQ(a[3].rare, "legendary");

    DTLuckyPackModel commons;
    commons.currHeroCards = cards({"common", "common", "common", "epic"});
    const auto& b = commons.AllCards();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[1].rare, "epic");
    // Three commons meet two even slots: ids 0 and 1 take them, the epic takes slot 1, and the
    // third common, id 2, goes to the odd slot left free.
    EXPECT_EQ(b[3].cardID, 2);
    // A second call returns the same list object, so it must not append the cards again.
    EXPECT_EQ(&commons.AllCards(), &b);
}
