#include "client/ads/home_gift_popup.h"

#include <gtest/gtest.h>

#include "client/ads/ads.h"

namespace Game {
namespace {

// Coins and cards show 1 % more a player level, halves to the even number; other kinds as they are.
TEST(HomeGiftPopup, ASlotShowsCoinsAndCardsRaisedByLevel) {
    struct Case {
        HomeRewardGift gift;
        int32_t level, shown;
    };
    for (const Case& c : {Case{{TypeItemInGame::COIN, 100}, 10, 110}, Case{{TypeItemInGame::HERO_CARD, 8}, 25, 10},
                          Case{{TypeItemInGame::SKILL_CARD, 50}, 1, 50}, Case{{TypeItemInGame::GEM, 5}, 25, 5},
                          Case{{TypeItemInGame::Battle_Key, 60}, 30, 60}})
        EXPECT_EQ(ShownGiftValue(c.gift, c.level), c.shown)
            << static_cast<int32_t>(c.gift.type) << " " << c.gift.value << " at level " << c.level;
}

// A video's gift is shown in a fixed order, each part of some amount once, cards by their hero or skill.
TEST(HomeGiftPopup, AVideosGiftIsShownInOrder) {
    Protocol::DTRewardsVideoModel reward;
    reward.coin = 12;
    reward.gem = 2;
    reward.btleKeyBoost = 1;
    reward.battleKey = 15;
    reward.heroCards = {{4, 3}, {7, 0}};
    EXPECT_EQ(VideoRewardItems(reward), (std::vector<CollectedItem>{{TypeItemInGame::Battle_Key_Boost, 0, 1},
                                                                    {TypeItemInGame::GEM, 0, 2},
                                                                    {TypeItemInGame::COIN, 0, 12},
                                                                    {TypeItemInGame::Battle_Key, 0, 15},
                                                                    {TypeItemInGame::HERO_CARD, 4, 3}}));
    EXPECT_TRUE(VideoRewardItems({}).empty());
}

}  // namespace
}  // namespace Game
