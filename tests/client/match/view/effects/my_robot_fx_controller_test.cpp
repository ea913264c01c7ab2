/*
 * Checks how a hero's status effects start, run out and are stopped. Each test gets a fresh
 * controller whose looks come from a table with two templates, one without a lifetime of its own
 * and one that lasts 0.8 seconds. The tests move time themselves by calling Step, and read the
 * outcome back through IsActive, ActiveTypes and the hideForInvisible flag.
 */
#include "client/match/view/effects/my_robot_fx_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Fx = Lockstep::MyRobotFxType;

// The effects as the match's table gives them: lasting ones, and pick-ups and bursts that end by themselves.
class RobotFxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table stores addresses, so both templates are members that outlive SetUp. FX_BLIND
        // gets no entry, and the test of a type without a template depends on that.
        for (Fx type : {Fx::FX_STUN, Fx::FX_SLOW, Fx::FX_SHIELD, Fx::FX_FREEZE}) table[type] = &lasting;
        for (Fx type : {Fx::FX_LV_UP, Fx::FX_ADD_HEALTH, Fx::FX_GET_SUPER_STAR}) table[type] = &pickUp;
        fx.CopyLooks(table);
    }
    const RobotFxTemplate lasting{.destroyTime = 0.0f};
    const RobotFxTemplate pickUp{.destroyTime = 0.8f};
    RobotFxTable table;
    Engine::Scene scene;
    MyRobotFXController& fx = scene.Create("Hero").Add<MyRobotFXController>();
};

TEST_F(RobotFxTest, ASecondStunRestartsTheOneStunAndItLastsUntilTheSimulationEndsIt) {
    fx.ActiveFxByType(Fx::FX_STUN);
    fx.Step(5.0f);
    fx.ActiveFxByType(Fx::FX_STUN);
    ASSERT_EQ(fx.ActiveTypes().size(), 1u);
    fx.Step(30.0f);
    EXPECT_TRUE(fx.IsActive(Fx::FX_STUN));
    fx.DeActiveFxByType(Fx::FX_STUN);
    EXPECT_FALSE(fx.IsActive(Fx::FX_STUN));
}

TEST_F(RobotFxTest, PickUpsAndBurstsEndByThemselvesAndATypeWithoutTemplateShowsNothing) {
    fx.ActiveFxByType(Fx::FX_BLIND);
    EXPECT_FALSE(fx.IsActive(Fx::FX_BLIND));
    for (Fx type : {Fx::FX_LV_UP, Fx::FX_ADD_HEALTH, Fx::FX_GET_SUPER_STAR}) {
        fx.ActiveFxByType(type);
        const float life = pickUp.destroyTime;
        // Nine tenths of 0.8 is 0.72 seconds, just short of the end; the next step brings the sum
        // to 0.88, just past it.
        fx.Step(life * 0.9f);
        EXPECT_TRUE(fx.IsActive(type)) << static_cast<int>(type);
        fx.Step(life * 0.2f);
        EXPECT_FALSE(fx.IsActive(type)) << static_cast<int>(type);
    }
}

TEST_F(RobotFxTest, DeathEndsEveryEffectAndRequestsOfNothingAreIgnored) {
    fx.ActiveFxByType(Fx::FX_SLOW);
    fx.ActiveFxByType(Fx::FX_SHIELD);
    fx.ActiveFxByType(Fx::NONE);
    fx.DeActiveFxByType(Fx::FX_FREEZE);  // never started
    EXPECT_EQ(fx.ActiveTypes().size(), 2u);
    fx.DeActiveAllFx();
    EXPECT_TRUE(fx.ActiveTypes().empty());
}

TEST_F(RobotFxTest, OnlyAnEnemyHidesItsEffectsWhileInvisible) {
    fx.isTeamWithMain = false;
    fx.OnPlayerInvisible(true);
    EXPECT_TRUE(fx.hideForInvisible);
    fx.OnPlayerInvisible(false);
    EXPECT_FALSE(fx.hideForInvisible);
    fx.isTeamWithMain = true;
    fx.OnPlayerInvisible(true);
    EXPECT_FALSE(fx.hideForInvisible);
}

}  // namespace
}  // namespace Game
