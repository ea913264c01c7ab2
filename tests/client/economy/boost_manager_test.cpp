/*
 * Exercises per-kind boost counters: granting, using, formatting them as text and notifying a
 * listener. Grants and uses report success through their return value, and a registered callback
 * receives the resulting count.
 */
#include "client/economy/boost_manager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;

namespace {

TEST(BoostManager, CountersGrowByGrantsAndShrinkByOneUseNeverBelowZero) {
    BoostManager boosts;
    // A negative grant is refused and leaves the count at 0. The grant of 2 then allows exactly
    // two uses, and the third returns false.
    EXPECT_FALSE(boosts.AddBoost(BoostType::BOOST_EXP, -3));
    EXPECT_EQ(boosts.GetValueBoost(BoostType::BOOST_EXP), 0);
    EXPECT_TRUE(boosts.AddBoost(BoostType::BOOST_EXP, 2));
    EXPECT_TRUE(boosts.UseBoost(BoostType::BOOST_EXP));
    EXPECT_TRUE(boosts.UseBoost(BoostType::BOOST_EXP));
    EXPECT_FALSE(boosts.UseBoost(BoostType::BOOST_EXP));
    EXPECT_EQ(boosts.GetValueBoost(BoostType::BOOST_EXP), 0);
    EXPECT_FALSE(boosts.HaveBoost(BoostType::BOOST_EXP));

    // NONE and a value that is no kind hold nothing and change nothing.
    for (BoostType none : {BoostType::NONE, static_cast<BoostType>(42)}) {
        // Adding to such a kind still returns true, so true alone does not prove that a counter
        // grew.
        EXPECT_TRUE(boosts.AddBoost(none, 5));
        EXPECT_FALSE(boosts.UseBoost(none));
        EXPECT_FALSE(boosts.HaveBoost(none));
        EXPECT_EQ(boosts.GetValueBoost(none), 0);
    }
}

TEST(BoostManager, TheLeftStringListsKeySeasonExperienceGloryAndQuest) {
    BoostManager boosts;
    // Five different values make each position in the string traceable to its field.
    boosts.SetBoostData(
        {.boostBattleKey = 1, .boostExp = 2, .boostSeasonPoint = 3, .boostClanQuest = 4, .boostGlory = 5});
    EXPECT_EQ(boosts.GetBoostLeftString(), "1_3_2_5_4");
}

TEST(BoostManager, OneCallbackPerKindHearsTheCountAtOnceAndOnEveryChangeButNotAWholeReplacement) {
    BoostManager boosts;
    boosts.AddBoost(BoostType::BOOST_GLORY, 3);
    std::vector<int32_t> first, second;
    boosts.RegisterBoostChange(BoostType::BOOST_GLORY, [&](int32_t v) { first.push_back(v); });
    boosts.UseBoost(BoostType::BOOST_GLORY);
    // Registering again for the same kind replaces the first callback, which stops at {3, 2}. The
    // new one gets the current 2 at once, then 6 after the grant of 4.
    boosts.RegisterBoostChange(BoostType::BOOST_GLORY, [&](int32_t v) { second.push_back(v); });
    boosts.AddBoost(BoostType::BOOST_GLORY, 4);
    // Replacing all data calls no callback, otherwise second would end with an extra 0.
    boosts.SetBoostData({});
    boosts.UnRegisterBoostChange(BoostType::BOOST_GLORY);
    boosts.AddBoost(BoostType::BOOST_GLORY, 1);
    EXPECT_EQ(first, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(second, (std::vector<int32_t>{2, 6}));
}

}  // namespace
