/*
 * Drives a RankSkillTank by hand, with a small ray function in place of a map, and reads back its
 * ranges, marker, line, cone and colour. A test opens an aim with ShowRange, points it with the
 * stick where direction matters, and steps Update at a fixed frame time until the smoothed values
 * can be checked. An aim already showing refuses another, so HideRange has to come between two
 * aims in one test.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "client/match/controls/rank_skill_tank.h"

namespace Game {
namespace {

const glm::vec4 kEnable{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kDisable{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kFrame = 1.0f / 60.0f;

// A weapon of range 5 and a wall standing across x = 3: every ray heading east stops there.
class AimTest : public ::testing::Test {
protected:
    AimTest() {
        aim.Initiate(kEnable, kDisable, [](glm::vec2 from, glm::vec2 d, float length, bool) {
            // Distance along d to the plane x = 3, capped at the asked length. From the origin, a
            // unit ray 30 degrees off east has d.x of about 0.866 and stops at 3.46; a ray with no
            // eastward part runs its full length. It holds only for rays starting west of the
            // wall.
            if (d.x <= 0.0f) return length;
            return std::min(length, (3.0f - from.x) / d.x);
        });
        // This range is what HideRange goes back to, and what targeting uses while the weapon
        // itself is aimed.
        aim.SetRangeWeapon(5.0f);
    }
    // Sixty frames make one second, so Frames(30) is half a second with the hero standing still.
    void Frames(int n, glm::vec3 hero = glm::vec3(0.0f)) {
        for (int i = 0; i < n; ++i) aim.Update(kFrame, hero);
    }
    RankSkillTank aim;
};

TEST_F(AimTest, ASecondShowIsRefusedAndHidingGivesTheWeaponsRangeBack) {
    ASSERT_TRUE(
        aim.ShowRange({.rangeType = Lockstep::RangeType::DIRECTION_SIMPLE, .range = 8.0f}, false, false, false));
    // The refused call must leave no trace: the range stays 8 and the circle 2 * 8 = 16, with
    // nothing taken from the range of 2.
    EXPECT_FALSE(aim.ShowRange({.rangeType = Lockstep::RangeType::POSITION, .range = 2.0f}, false, false, false));
    EXPECT_EQ(aim.CurrentRangeType(), Lockstep::RangeType::DIRECTION_SIMPLE) << "the first aim stays";
    EXPECT_FLOAT_EQ(aim.CurrentRange(), 8.0f);
    EXPECT_FLOAT_EQ(aim.CircleDiameter(), 16.0f);
    aim.HideRange();
    EXPECT_FALSE(aim.IsShowing());
    EXPECT_FLOAT_EQ(aim.CurrentRange(), 5.0f);
    EXPECT_FALSE(aim.ShowRange({.range = 8.0f}, false, false, true)) << "nothing is aimed by the dead";
}

// A charging weapon grows the circle, and the auto-target still keeps to the weapon's range; an aimed skill
// gives the auto-target its own range.
TEST_F(AimTest, AChargeWidensOnlyTheCircleAndASkillAimTargetsAtItsOwnRange) {
    // The first flag marks the weapon's own aim. Its range of 4 and the later 7 both differ from
    // the weapon's 5, so the target range shows which one is used.
    ASSERT_TRUE(aim.ShowRange({.rangeType = Lockstep::RangeType::DIRECTION_SIMPLE, .range = 4.0f}, true, false, false));
    aim.SetCurrentRange(7.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(aim.CircleDiameter(), 14.0f);
    EXPECT_FLOAT_EQ(aim.TargetRange(), 5.0f);
    aim.HideRange();
    ASSERT_TRUE(
        aim.ShowRange({.rangeType = Lockstep::RangeType::DIRECTION_SIMPLE, .range = 8.0f}, false, false, false));
    EXPECT_FLOAT_EQ(aim.TargetRange(), 8.0f);
}

TEST_F(AimTest, AnAreaSkillShowsItsRadiusAndKeepsTheWeaponsReachForTargeting) {
    ASSERT_TRUE(aim.ShowRange({.rangeType = Lockstep::RangeType::RANGE_AREA, .range = 9.0f, .radius = 2.0f}, false,
                              false, false));
    // The circle is twice the radius of 2. The skill's range of 9 is not taken up, so the current
    // range stays at the weapon's 5.
    EXPECT_FLOAT_EQ(aim.CircleDiameter(), 4.0f);
    EXPECT_FLOAT_EQ(aim.CurrentRange(), 5.0f);
}

TEST_F(AimTest, TheMarkerGlidesTowardsTheStickAtRateTwentyAndTheShapeFadesInAndOut) {
    ASSERT_TRUE(aim.ShowRange({.rangeType = Lockstep::RangeType::POSITION, .range = 5.0f, .radius = 1.5f}, false, false,
                              false));
    EXPECT_FLOAT_EQ(aim.MarkerDiameter(), 3.0f);
    aim.SetNewJoyAnchorPos({0.0f, 1.0f});
    // The stick's y runs along world z: full north at range 5 from z = 1 gives 6. No Update has
    // run yet, so this position does not wait for the gliding marker.
    EXPECT_EQ(aim.GetStickPosition({1.0f, 0.0f, 1.0f}), glm::vec3(1.0f, 0.0f, 6.0f)) << "a release lands on the stick";
    // At rate 20, a twentieth of a second covers 1 - 1/e, about 63 percent of the way. Steps of a
    // millisecond keep the result close to the continuous curve.
    for (int i = 0; i < 50; ++i) aim.Update(0.001f, glm::vec3(0.0f));  // 1/20 s in fine steps
    EXPECT_NEAR(aim.Direction().y / 5.0f, 1.0f - std::exp(-1.0f), 0.01f);
    Frames(30);
    // Alpha rises by one per second: 0.05 s from the fine steps plus 0.5 s of frames gives about
    // 0.55.
    EXPECT_NEAR(aim.MarkerAlpha(), 30.0f * kFrame + 0.05f, 0.01f);
    aim.SetNewJoyAnchorPos(glm::vec2(0.0f));
    const float before = aim.MarkerAlpha();
    Frames(6);
    EXPECT_NEAR(aim.MarkerAlpha(), before - 6.0f * kFrame, 1e-4f) << "at the centre it fades out";
}

TEST_F(AimTest, WallsCutTheLineAndTheConeAndTheConeIsAFanFromTheHero) {
    ASSERT_TRUE(aim.ShowRange({.rangeType = Lockstep::RangeType::DIRECTION_SIMPLE, .range = 5.0f}, true, false, false));
    aim.SetNewJoyAnchorPos({1.0f, 0.0f});
    // The direction glides after the stick, so the line is measured only once it has had time to
    // settle.
    Frames(30);
    // The line stops a twentieth short of what stops it, or of its range.
    EXPECT_NEAR(aim.LineLength(), 2.95f, 1e-3f) << "east, the wall is 3 away";
    aim.SetNewJoyAnchorPos({-1.0f, 0.0f});
    Frames(60);
    EXPECT_NEAR(aim.LineLength(), 4.95f, 1e-3f) << "west, nothing stops it";
    aim.HideRange();

    ASSERT_TRUE(aim.ShowRange({.rangeType = Lockstep::RangeType::CUSTOM_ANGLE, .range = 5.0f, .angle = 60.0f}, true,
                              false, false));
    aim.SetNewJoyAnchorPos({1.0f, 0.0f});
    Frames(60);
    const FieldOfView& cone = aim.Field();
    // An empty outline would make the unsigned size() - 1 below wrap round, so the test stops here
    // first.
    ASSERT_FALSE(cone.Outline().empty());
    for (const glm::vec3& p : cone.Outline()) EXPECT_LE(p.x, 3.0f + 1e-3f) << "no ray passes the wall";
    EXPECT_TRUE(std::any_of(cone.Outline().begin(), cone.Outline().end(), [](const glm::vec3& p) {
        return glm::length(p - glm::vec3(3, 0, 0)) < 1e-3f;
    })) << "straight ahead it stops at the wall";
    // The edges, 30 degrees off, meet the wall further out but still short of the range.
    const float edge = 3.0f / std::cos(30.0f * 3.14159265f / 180.0f);
    // The 60 degrees are the full spread, so each edge lies 30 degrees off and is cut at 3 / cos
    // 30, about 3.46, inside the range of 5.
    EXPECT_NEAR(cone.RightEdgeLength(), edge, 1e-2f);
    EXPECT_NEAR(cone.LeftEdgeLength(), edge, 1e-2f);
    EXPECT_EQ(cone.Triangles().size(), 3 * (cone.Outline().size() - 1)) << "one triangle between outline points";
    aim.HideRange();
    EXPECT_TRUE(aim.Field().Outline().empty()) << "a hidden aim keeps no cone";
}

TEST_F(AimTest, AShotGreysTheWeaponsAimForItsTriggerTimeAndReloadingKeepsItGrey) {
    ASSERT_TRUE(aim.ShowRange({.range = 5.0f}, true, false, false));
    EXPECT_TRUE(aim.IsEnabledColour());
    aim.SetTriggerTime(0.2f);
    aim.SetReloading(true);
    Frames(1);
    EXPECT_TRUE(aim.IsLocked());
    EXPECT_EQ(aim.Colour(), kDisable);
    // The 0.2 s trigger time is 12 frames, so after 21 frames only the reload still holds the
    // lock.
    Frames(20);
    EXPECT_EQ(aim.Colour(), kDisable) << "no shot is ready yet";
    aim.SetReloading(false);
    // The lock is worked out in Update, so a frame must pass before the colour returns.
    Frames(1);
    EXPECT_FALSE(aim.IsLocked());
    EXPECT_EQ(aim.Colour(), kEnable);

    // A skill's aim is not greyed by the weapon's lock.
    aim.HideRange();
    ASSERT_TRUE(aim.ShowRange({.range = 4.0f}, false, false, false));
    aim.SetTriggerTime(0.2f);
    // Two frames are far less than 0.2 s, so the trigger time is still running when the colour is
    // checked.
    Frames(2);
    EXPECT_EQ(aim.Colour(), kEnable);
}

}  // namespace
}  // namespace Game
