#include "client/match/view/effects/my_robot_fx_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Fx = Lockstep::MyRobotFxType;

class RobotFxTest : public ::testing::Test {
protected:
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

TEST_F(RobotFxTest, PickUpsAndBurstsEndByThemselves) {
    for (Fx type : {Fx::FX_LV_UP, Fx::FX_ADD_HEALTH, Fx::FX_GET_NORMAL_STAR, Fx::FX_GET_SUPER_STAR, Fx::FX_CLEANSE}) {
        fx.ActiveFxByType(type);
        const float life = MyRobotFXController::SelfLifetime(type);
        ASSERT_GT(life, 0.0f) << static_cast<int>(type);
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
