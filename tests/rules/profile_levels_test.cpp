#include "rules/profile_levels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace Rules {
namespace {

// Levels 1 to 3 needing 100, 150 and 200: the experience each level takes, and the top level keeping the rest.
TEST(ProfileLevels, ExperienceRaisesLevelsEachTakingItsRequirement) {
    const ProfileLevels levels = ProfileLevels::FromRows({{1, 100}, {2, 150}, {3, 200}});
    struct Case {
        int32_t level, exp, gained, levelAfter, expAfter;
    };
    for (const Case& c : {Case{1, 99, 0, 1, 99}, Case{1, 100, 1, 2, 0}, Case{1, 260, 2, 3, 10}, Case{3, 500, 0, 3, 500},
                          Case{0, 500, 0, 0, 500}}) {
        int32_t level = c.level, exp = c.exp;
        EXPECT_EQ(levels.AddLevels(level, exp), c.gained) << c.level << " " << c.exp;
        EXPECT_EQ(level, c.levelAfter) << c.level << " " << c.exp;
        EXPECT_EQ(exp, c.expAfter) << c.level << " " << c.exp;
    }
}

// The gift is the row of the level reached: its keys once a level gained, its deal and feature once.
TEST(ProfileLevels, LevelUpGiftPaysTheReachedRowsKeysForEveryLevelGained) {
    const ProfileLevels levels =
        ProfileLevels::FromRows({{1, 100}, {2, 150, FeatureID::SOCIAL, 1, 20, 0}, {3, 200, FeatureID::CHAT, 2, 30, 5}});
    EXPECT_EQ(levels.GiftOf(2, 1), (LevelUpGift{1, 20, 0, FeatureID::SOCIAL}));
    EXPECT_EQ(levels.GiftOf(3, 2), (LevelUpGift{4, 60, 5, FeatureID::CHAT}));
    for (auto [reached, gained] : {std::pair{3, 0}, std::pair{4, 1}, std::pair{0, 1}})
        EXPECT_EQ(levels.GiftOf(reached, gained), LevelUpGift{}) << reached << " " << gained;
    EXPECT_THROW(ProfileLevels::FromRows({{1, 100}, {2, 150, FeatureID::NONE, 0, -5, 0}}), std::runtime_error);
}

}  // namespace
}  // namespace Rules
