#include <gtest/gtest.h>

#include "client/data/save/local_rewards.h"

using namespace Game;

namespace {

DTBattleBoxModel Box(int32_t coins) {
    DTBattleBoxModel box;
    box.coin = coins;
    return box;
}

TEST(LocalRewards, NewPlayersGetTheFirstBox) {
    int32_t draws = 0;
    LocalRewards rewards({Box(1), Box(2), Box(3)}, [&](int32_t, int32_t hi) {
        ++draws;
        return hi;
    });
    EXPECT_EQ(rewards.GetRandomeBattleBox(3)->coin, 1);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(rewards.GetRandomeBattleBox(4)->coin, 3);
    EXPECT_FALSE(LocalRewards({}, {}).GetRandomeBattleBox(9));
}

TEST(LocalRewards, VideoGiftsByItemTypeGrowWithLevel) {
    LocalRewards rewards({}, [](int32_t lo, int32_t hi) { return lo == 20 && hi == 40 ? 30 : lo; });
    EXPECT_EQ(rewards.RandomeRewardVideoInHome(TypeItemInGame::COIN, false, 10, 0, 2).coin, 33);
    EXPECT_EQ(rewards.RandomeRewardVideoInHome(TypeItemInGame::COIN, true, 0, 0, 2).coin, 80);
    auto cards = rewards.RandomeRewardVideoInHome(TypeItemInGame::HERO_CARD, true, 50, 4, 2).heroCards;
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].id, 4);
    EXPECT_EQ(cards[0].amount, 12);
    EXPECT_EQ(rewards.RandomeRewardVideoInHome(TypeItemInGame::Battle_Key, false, 1, 0, 2).battleKey, 10);
    auto nothing = rewards.RandomeRewardVideoInHome(TypeItemInGame::AVATAR, true, 1, 0, 2);
    EXPECT_EQ(nothing.coin + nothing.gem + nothing.ticket + nothing.battleKey, 0);
    EXPECT_TRUE(nothing.heroCards.empty());
}

}  // namespace
