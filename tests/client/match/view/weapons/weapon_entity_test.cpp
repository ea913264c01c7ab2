#include "client/match/view/weapons/weapon_entity.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/core/frame/components/weapon.h"

namespace Game {
namespace {

class WeaponViewTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    WeaponEntity& weapon = scene.Create("Hero").Add<WeaponEntity>();
    Lockstep::Weapon simulated;
};

TEST_F(WeaponViewTest, ADoubleGunFiresItsGunsInTurnByTheShotsLeft) {
    weapon.kind = WeaponKind::DoubleGun;
    weapon.OnFishOnTrigger(5);
    EXPECT_EQ(weapon.GetStepAtk(), 1) << "the right gun";
    weapon.OnFishOnTrigger(4);
    EXPECT_EQ(weapon.GetStepAtk(), 0) << "the left gun";
    weapon.kind = WeaponKind::Gun;
    EXPECT_EQ(weapon.GetStepAtk(), -1) << "a plain gun has no steps";
}

TEST_F(WeaponViewTest, AComboStepsOnWhileStrikesComeWithinItsWindowAndStartsOverAfterAPause) {
    weapon.kind = WeaponKind::Combo;
    weapon.maxStep = 1;
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 0);
    weapon.Sync(simulated, 0.4f);
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 1);
    weapon.Sync(simulated, 0.4f);
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 0) << "past the last step, back to the first";
    weapon.Sync(simulated, 0.3f);
    weapon.Sync(simulated, 0.3f);
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 0) << "more than half a second after the last strike";
}

TEST_F(WeaponViewTest, AChargeClimbsItsLevelsOnceEachAndACancelOrShotClearsThem) {
    weapon.kind = WeaponKind::GunCharge;
    weapon.listChargeStepTime = {0.5f, 1.0f};
    simulated.IsPrepareFire = true;
    weapon.Sync(simulated, 0.25f);
    weapon.Sync(simulated, 0.25f);
    EXPECT_EQ(weapon.level, 0) << "exactly 0.5 s is not yet past it";
    weapon.Sync(simulated, 0.1f);
    EXPECT_EQ(weapon.level, 1);
    weapon.Sync(simulated, 0.5f);
    EXPECT_EQ(weapon.level, 2);
    weapon.Sync(simulated, 5.0f);
    EXPECT_EQ(weapon.level, 2) << "no level past the last";
    simulated.IsPrepareFire = false;
    weapon.Sync(simulated, 0.01f);
    EXPECT_EQ(weapon.level, 0);
    EXPECT_FALSE(weapon.isCharging);
    EXPECT_GT(weapon.flare, 0.0f) << "the let-go charge flares";
}

TEST_F(WeaponViewTest, AChargedMoveAttacksReachGrowsOnceItsChargeTakesAndGoesWithIt) {
    weapon.kind = WeaponKind::MoveCharge;
    weapon.listChargeStepTime = {0.3f};
    weapon.timeMaxRange = 1.0f;
    weapon.minRange = 2.0f;
    weapon.maxRange = 6.0f;
    simulated.IsSpecialFire = true;
    weapon.Sync(simulated, 0.2f);
    EXPECT_FALSE(weapon.ChargedReach()) << "not taken yet";
    weapon.Sync(simulated, 0.2f);
    EXPECT_EQ(weapon.ChargedReach(), 2.0f) << "the charge took this frame";
    weapon.Sync(simulated, 0.5f);
    EXPECT_NEAR(weapon.ChargedReach().value_or(0.0f), 4.0f, 1e-5f);
    weapon.Sync(simulated, 3.0f);
    EXPECT_EQ(weapon.ChargedReach(), 6.0f) << "no further than the whole range";
    simulated.IsSpecialFire = false;
    weapon.Sync(simulated, 0.01f);
    EXPECT_FALSE(weapon.ChargedReach());
}

}  // namespace
}  // namespace Game
