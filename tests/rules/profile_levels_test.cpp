#include "rules/profile_levels.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Rules
