#include <gtest/gtest.h>

#include "client/data/player/event_records.h"

using namespace Game;

TEST(TierItem, TierIdFromTheKey) {
    DTTierItemModel item;
    item.key = "12_4";
    EXPECT_EQ(item.TierId(), 12);
    DTTierItemModel bad;
    bad.key = "x_4";
    bad.tierId = 7;
    EXPECT_EQ(bad.TierId(), 7);
    item.SoldOut();
    EXPECT_FALSE(item.CanCollect());
    item.DoUnlock();
    EXPECT_TRUE(item.CanCollect());
}

TEST(BattleBox, ListsThePartsOfAtLeastOne) {
    DTBattleBoxModel box;
    box.coin = 10;
    box.heroCards = {{7, 3}, {8, 0}};
    EXPECT_EQ(box.GetListItem(),
              (std::vector<CollectedItem>{{TypeItemInGame::COIN, 0, 10}, {TypeItemInGame::HERO_CARD, 7, 3}}));
}

TEST(EventHistory, ESportStreaksAndPoints) {
    DTESportEventHistory history;
    OtherPlayer player;
    player.totalTrophieMax = 500;
    BattleEndRewards win{10, 0, 0}, lose{-30, 0, 0};
    struct Step {
        BattleEndResult result;
        int32_t streak, points;
    };
    for (auto s : {Step{BattleEndResult::WIN, 1, 1}, Step{BattleEndResult::WIN, 2, 3},
                   Step{BattleEndResult::LOSE, -1, -1}, Step{BattleEndResult::DRAW, 0, 0}}) {
        history.UpdateHistory(s.result, s.result == BattleEndResult::LOSE ? &lose : &win, player);
        EXPECT_EQ(history.currentWinStreak, s.streak);
        EXPECT_EQ(history.currentWinPoint, s.points);
        // Special-event matchmaking goes by the player's best trophies and the event's own.
        EXPECT_EQ(player.currentEventTrophy, 500 + history.trophy);
        EXPECT_EQ(player.currentEventWinPoint, s.points);
    }
    EXPECT_EQ(history.trophy, 10) << "trophies never go below zero";
    history.UpdateHistory(BattleEndResult::WIN, nullptr, player);
    EXPECT_EQ(history.battleCount, 4);
    EXPECT_EQ(player.currentEventWinPoint, 0) << "a battle without its reward changes nothing";
}

TEST(EventHistory, HeroChallengeMarksAndTheEndOfARound) {
    DTHeroChallengeEventHistory history;
    history.UpdateHistory(BattleEndResult::WIN);
    EXPECT_FALSE(history.UpdateHistory(BattleEndResult::WIN));
    EXPECT_EQ(history.rewardClaimingProgress[0], 0);
    EXPECT_TRUE(history.MeetRewardedCondition());

    DTHeroChallengeEventHistory claimed;
    claimed.winCount = 1;
    claimed.rewardClaimingProgress[0] = 1;
    claimed.UpdateHistory(BattleEndResult::WIN);
    EXPECT_EQ(claimed.rewardClaimingProgress[0], 1);
    EXPECT_EQ(claimed.battleCount, 1);

    DTHeroChallengeEventHistory losing;
    EXPECT_FALSE(losing.UpdateHistory(BattleEndResult::LOSE));
    EXPECT_FALSE(losing.UpdateHistory(BattleEndResult::LOSE));
    EXPECT_TRUE(losing.UpdateHistory(BattleEndResult::LOSE));
    EXPECT_EQ(losing.loseCount, 3);
}
