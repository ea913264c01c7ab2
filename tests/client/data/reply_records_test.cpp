#include <gtest/gtest.h>

#include "client/data/player/reply_records.h"

using namespace Game;

TEST(DealItem, ExtractNeedsTwoWholeNumbers) {
    DTDealItemModel item;
    item.key = "3_105";
    ASSERT_TRUE(item.Extract());
    EXPECT_EQ(item.type, 3);
    EXPECT_EQ(item.itemId, 105);
    for (const char* key : {"3", "3_1_2", "a_1", "", "3_"}) {
        DTDealItemModel bad;
        bad.key = key;
        bad.type = 9;
        EXPECT_FALSE(bad.Extract()) << key;
        EXPECT_EQ(bad.type, 9);
    }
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
    EXPECT_EQ(log.listNew.front().heroType, 6);

    DTBattleProfileModel profile;
    EXPECT_EQ(profile.GetWinRate(), "0%");
    profile.AddHistoryBattle(BattleEndResult::WIN);
    profile.AddHistoryBattle(BattleEndResult::WIN);
    EXPECT_EQ(profile.curWinSK, 2);
    profile.AddHistoryBattle(BattleEndResult::LOSE);
    EXPECT_EQ(profile.curWinSK, 0);
    EXPECT_EQ(profile.GetWinRate(), "66.67%");
}

TEST(LuckyPack, CommonsOnEvenSlotsRarerOnOddAndOverflowInTheFreeSlots) {
    auto cards = [](std::initializer_list<const char*> rares) {
        std::vector<CardItem> out;
        int id = 0;
        for (const char* r : rares) out.push_back(CardItem{id++, r, 1, ""});
        return out;
    };
    DTLuckyPackModel fits;
    fits.currHeroCards = cards({"common", "epic"});
    fits.currSkillCards = cards({"legendary", "common"});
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
    EXPECT_EQ(b[3].cardID, 2);
    EXPECT_EQ(&commons.AllCards(), &b);
}
