/*
 * Drives a hero's forced movement by hand and reads back how high the model is lifted. Force type
 * 1 is a knock-up, which raises the model and brings it back to 0, while type 0 only marks the
 * hero as held. The fixture's flight helper steps a started knock-up until it lands and reports
 * its peak and duration.
 */
#include "client/match/view/effects/skills/force_move_player.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

class ForceMoveTest : public ::testing::Test {
protected:
    // Runs the knock-up in small frames; the highest lift and the time it took to land.
    std::pair<float, float> Fly(bool frozenHalf = false) {
        float peak = 0.0f, t = 0.0f;
        // The frame cap is one second of 1 ms steps, enough for the longest flight tested, 0.8 s,
        // and it stops a knock-up that never lands.
        for (int frame = 0; frame < 1000 && force.isForcing; ++frame) {
            force.DoUpdate(kDt, frozenHalf && frame % 2 == 0);
            if (!(frozenHalf && frame % 2 == 0)) t += kDt;
            peak = std::max(peak, force.ModelLift());
        }
        return {peak, t};
    }
    static constexpr float kDt = 1.0f / 1000.0f;
    Engine::Scene scene;
    // The scene must be declared before this reference, because members are initialized in order
    // and this one is created inside the scene.
    ForceMovePlayer& force = scene.Create("Hero").Add<ForceMovePlayer>();
};

TEST_F(ForceMoveTest, ATimedKnockUpPeaksAtAQuarterOfItsSpeedTimesItsTimeAndLandsOnTime) {
    struct Case {
        float time, peak, landing;
    };
    // A speed of 5 fits each row: 5 * 0.8 / 4 = 1.0 and 5 * 0.5 / 4 = 0.625. A time of zero or
    // below falls back to 0.5 s.
    for (auto [time, peak, landing] : {Case{0.8f, 1.0f, 0.8f}, {-1.0f, 0.625f, 0.5f}, {0.0f, 0.625f, 0.5f}}) {
        force.OnForceUpMove(1, true, time);
        auto [highest, took] = Fly();
        EXPECT_NEAR(highest, peak, 0.01f) << time;
        EXPECT_NEAR(took, landing, 0.01f) << time;
        EXPECT_FLOAT_EQ(force.ModelLift(), 0.0f);
    }
}

TEST_F(ForceMoveTest, AKnockUpIsFrozenWhileTheHeroLeapsAndEndsOnItsEndOrARespawn) {
    force.OnForce(1, true);
    force.DoUpdate(0.1f);
    const float lift = force.ModelLift();
    EXPECT_GT(lift, 0.0f);
    force.DoUpdate(0.1f, /*frozen=*/true);
    EXPECT_FLOAT_EQ(force.ModelLift(), lift);
    // The knock-up is cut off in mid-air here, so the lift has to drop to 0 at once, without
    // another update.
    force.OnForce(1, false);
    EXPECT_FALSE(force.isForcing);
    EXPECT_FLOAT_EQ(force.ModelLift(), 0.0f);
    force.OnForceUpMove(1, true, 0.8f);
    force.DoUpdate(0.1f);
    force.OnReSpawn();
    EXPECT_FLOAT_EQ(force.ModelLift(), 0.0f);
}

TEST_F(ForceMoveTest, AHoldMarksTheHeroWithoutLiftingItAndOtherTypesAreIgnored) {
    force.OnForce(0, true);
    EXPECT_TRUE(force.isHeld);
    force.DoUpdate(0.2f);
    EXPECT_FLOAT_EQ(force.ModelLift(), 0.0f);
    force.OnForce(0, false);
    EXPECT_FALSE(force.isForcing);
    force.OnForce(7, true);
    EXPECT_FALSE(force.isForcing);
}

}  // namespace
}  // namespace Game
