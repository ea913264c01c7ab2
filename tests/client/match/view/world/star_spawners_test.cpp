/*
 * Checks the countdown ring in the middle of the map and the super star that shares it, with times
 * and calls given by hand. The star hides the ring while its ready glow shows and gives it back
 * when it falls, and it turns the map's lock base on or off as heroes take and drop it. The tests
 * therefore look at the ring and the map points as well as at the star.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/match/view/player_entity.h"
#include "client/match/view/world/items/star_spawners.h"
#include "client/match/view/world/map_point_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

TEST(SpawnStarMidTest, TheRingEmptiesWithTheCountdownAndStopsAtZeroUntilTheNextItem) {
    SpawnStarMid middle;
    middle.UpdateTime(5.0f);
    EXPECT_EQ(middle.Fill(), 0.0f) << "nothing counts before play starts";
    // The time given here becomes the length of a full ring, so 2.5 s left later reads 2.5 / 10 =
    // 0.25.
    middle.DoStartRunTimeSpawn(10.0f);
    EXPECT_FLOAT_EQ(middle.Fill(), 1.0f) << "a full ring for the countdown it starts with";
    middle.UpdateTime(2.5f);
    EXPECT_FLOAT_EQ(middle.Fill(), 0.25f);
    // A reading below zero ends the countdown, and the time is held at 0 instead of going
    // negative.
    middle.UpdateTime(-0.1f);
    EXPECT_FALSE(middle.isRuningTime);
    EXPECT_EQ(middle.TimeCooldown(), 0.0f) << "shown as 0";
    middle.UpdateTime(9.0f);
    EXPECT_EQ(middle.Fill(), 0.0f) << "a stopped countdown ignores the timer";
    // Starts the countdown again with the length it had before: 9 s left of 10 gives 0.9.
    middle.DoSpawnMidleItem();
    middle.UpdateTime(9.0f);
    EXPECT_FLOAT_EQ(middle.Fill(), 0.9f);
    // A hidden ring keeps its last fill until it shows again.
    middle.SetActiveCooldown(false);
    middle.UpdateTime(4.0f);
    EXPECT_FLOAT_EQ(middle.Fill(), 0.9f);
    middle.SetActiveCooldown(true);
    middle.UpdateTime(4.0f);
    EXPECT_FLOAT_EQ(middle.Fill(), 0.4f);
}

class SpawnSuperStarTest : public ::testing::Test {
protected:
    PlayerEntity& Hero(Lockstep::TeamId team) {
        PlayerEntity& view = scene.Create("hero").Add<PlayerEntity>();
        view.teamID = team;
        return view;
    }

    // The ring and the map points come before the star, which is built from both and acts on these
    // very objects; the tests read its effects straight from them.
    Engine::Scene scene;
    SpawnStarMid middle;
    MapPointManager points = [] {
        MapPointManager p;
        p.lockBase = glm::vec3(0.0f, 0.0f, -10.0f);
        return p;
    }();
    SpawnSuperStar star{&middle, points};
};

TEST_F(SpawnSuperStarTest, TheReadyGlowTakesTheRingsPlaceInTheLastSecondsUntilTheStarFalls) {
    star.StartRuntime(60.0f);
    // 30 s is still too early for the glow and 15 s is within it, so the change lies somewhere
    // between the two.
    star.LockstepUpdate(30.0f);
    EXPECT_FALSE(star.ReadyShown());
    EXPECT_TRUE(middle.CooldownShown());
    star.LockstepUpdate(15.0f);
    EXPECT_TRUE(star.ReadyShown());
    EXPECT_FALSE(middle.CooldownShown());
    star.LockstepUpdate(0.0f);
    EXPECT_FALSE(star.isAvailable) << "the countdown is over";
    EXPECT_TRUE(star.ReadyShown()) << "the glow waits for the star itself";
    star.DoSpawnSuperStar({1.0f, 0.0f, 2.0f}, 1.0f);
    EXPECT_FALSE(star.ReadyShown());
    EXPECT_TRUE(middle.CooldownShown());
    EXPECT_TRUE(star.CanGetSuperStar);
}

TEST_F(SpawnSuperStarTest, ACountdownStartingInsideTheLastSecondsShowsTheGlowAtOnce) {
    star.StartRuntime(8.0f);
    // No earlier reading outside the last seconds comes first, so the glow must follow from the
    // time left and not from seeing the limit crossed.
    star.LockstepUpdate(8.0f);
    EXPECT_TRUE(star.ReadyShown());
    EXPECT_TRUE(star.isAvailable);
}

TEST_F(SpawnSuperStarTest, TheLandingBurstIsForTheFirstSuperStarOnlyAndLastsTwoSeconds) {
    std::vector<float> shakes;
    // Records the delay of each shake, so the list tells both how often the camera was shaken and
    // with what delay.
    star.shakeCamera = [&shakes](float delay) { shakes.push_back(delay); };
    star.DoSpawnSuperStar({}, 0.0f);
    EXPECT_TRUE(star.LandingShown());
    // 1.9 s and then 0.2 s make 2.1 s, one reading on either side of the two seconds.
    star.Step(1.9f);
    EXPECT_TRUE(star.LandingShown());
    star.Step(0.2f);
    EXPECT_FALSE(star.LandingShown());
    star.DoSpawnSuperStar({}, 0.0f);  // dropped by a fallen holder and set down again
    EXPECT_FALSE(star.LandingShown());
    EXPECT_EQ(shakes, (std::vector<float>{SpawnSuperStar::timeDelayShake, SpawnSuperStar::timeDelayShake}))
        << "every showing shakes the camera";
}

TEST_F(SpawnSuperStarTest, TheLockBaseShowsForTheLocalHoldersTeamAndHidesForAnEnemyCatch) {
    PlayerEntity& local = Hero(Lockstep::TeamId::BLUE);
    PlayerEntity& mate = Hero(Lockstep::TeamId::BLUE);
    PlayerEntity& enemy = Hero(Lockstep::TeamId::RED);
    star.DoTakeSuperStar(mate, &local);
    EXPECT_FALSE(points.lockBaseShown) << "a teammate's catch leaves it as it was";
    EXPECT_TRUE(mate.heroViewStats.HasSuperStar);
    star.DoDropSuperStar(mate, &local);
    EXPECT_FALSE(mate.heroViewStats.HasSuperStar);
    EXPECT_EQ(star.playerHolding.Get(), nullptr);

    // Brings a view up to date with a star that is already held: the outcome has to match a take
    // by the same hero.
    star.SyscnSuperStar(true, local, &local);
    EXPECT_TRUE(points.lockBaseShown);
    EXPECT_EQ(star.playerHolding.Get(), &local);
    EXPECT_FALSE(star.CanGetSuperStar);
    star.DoDropSuperStar(local, &local);
    EXPECT_FALSE(points.lockBaseShown);
    EXPECT_TRUE(star.CanGetSuperStar);

    star.DoTakeSuperStar(local, &local);
    star.DoDropSuperStar(local, &local);
    // Set by hand because the local drop just put it out; the teammate's take and drop are now
    // tried with the base showing, where the first round had it hidden.
    points.lockBaseShown = true;
    star.DoTakeSuperStar(mate, &local);
    EXPECT_TRUE(points.lockBaseShown) << "still as it was";
    star.DoDropSuperStar(mate, &local);
    EXPECT_TRUE(points.lockBaseShown) << "only the local hero's drop puts it out";
    star.DoTakeSuperStar(enemy, &local);
    EXPECT_FALSE(points.lockBaseShown);
}

}  // namespace
}  // namespace Game
