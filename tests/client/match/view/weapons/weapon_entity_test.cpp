/*
 * Drives a WeaponEntity by hand with fixed time steps and checks the attack step, charge level,
 * effect timers and charged reach it derives from them. Sync reads the special fire state off a
 * simulated weapon and moves the view's timers on, while OnFireWeapon and OnFishOnTrigger tell it
 * of shots, so the order of these calls and the seconds passed to Sync decide each expected value.
 * The last but one test needs no view: it checks how hero, weapon data and skill data together
 * pick the WeaponKind on which the other behaviours depend.
 */
#include "client/match/view/weapons/weapon_entity.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "sim/combat/skills/moves/move_weapon_skill_data.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/combat/weapons/weapon_kinds.h"
#include "sim/core/frame/components/weapon.h"

namespace Game {
namespace {

class WeaponViewTest : public ::testing::Test {
protected:
    // Declared before weapon: members are initialised in declaration order, and weapon's
    // initialiser creates its object in this scene.
    Engine::Scene scene;
    WeaponEntity& weapon = scene.Create("Hero").Add<WeaponEntity>();
    Lockstep::Weapon simulated;
};

TEST_F(WeaponViewTest, ADoubleGunFiresItsGunsInTurnByTheShotsLeft) {
    weapon.kind = WeaponKind::DoubleGun;
    // The step follows whether the number of shots left is odd or even: 5 gives step 1 and 4 gives
    // step 0, so shots in a row swap guns.
    weapon.OnFishOnTrigger(5);
    EXPECT_EQ(weapon.GetStepAtk(), 1) << "the right gun";
    weapon.OnFishOnTrigger(4);
    EXPECT_EQ(weapon.GetStepAtk(), 0) << "the left gun";
    // No shot comes between the change of kind and the next check, so the answer has to follow the
    // present kind and not the step 0 left by the last shot.
    weapon.kind = WeaponKind::Gun;
    EXPECT_EQ(weapon.GetStepAtk(), -1) << "a plain gun has no steps";
}

TEST_F(WeaponViewTest, AComboStepsOnWhileStrikesComeWithinItsWindowAndStartsOverAfterAPause) {
    weapon.kind = WeaponKind::Combo;
    // The highest step index, not a count: 1 means the two steps 0 and 1.
    weapon.maxStep = 1;
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 0);
    weapon.Sync(simulated, 0.4f);
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 1);
    weapon.Sync(simulated, 0.4f);
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 0) << "past the last step, back to the first";
    // Neither 0.3 s step is past the half second alone; the pause adds up over frames to 0.6 s.
    // Had it not run out, the next strike would be step 1, as the last one was step 0.
    weapon.Sync(simulated, 0.3f);
    weapon.Sync(simulated, 0.3f);
    weapon.OnFireWeapon();
    EXPECT_EQ(weapon.GetStepAtk(), 0) << "more than half a second after the last strike";
}

TEST_F(WeaponViewTest, AChargeClimbsItsLevelsOnceEachACancelGoesOutAndAShotFlares) {
    weapon.kind = WeaponKind::GunCharge;
    // Both times count from the start of the charge, not from the level before: 0.6 s of holding
    // is past 0.5 and gives level 1, and 1.1 s is past 1.0 and gives level 2.
    weapon.listChargeStepTime = {0.5f, 1.0f};
    simulated.IsSpecialFire = true;
    weapon.Sync(simulated, 0.25f);
    weapon.Sync(simulated, 0.25f);
    EXPECT_EQ(weapon.level, 0) << "exactly 0.5 s is not yet past it";
    weapon.Sync(simulated, 0.1f);
    EXPECT_EQ(weapon.level, 1);
    weapon.Sync(simulated, 0.5f);
    EXPECT_EQ(weapon.level, 2);
    weapon.Sync(simulated, 5.0f);
    EXPECT_EQ(weapon.level, 2) << "no level past the last";
    // Special fire ending without a call to OnFireWeapon is what makes this a cancel.
    simulated.IsSpecialFire = false;
    weapon.Sync(simulated, 0.01f);
    EXPECT_EQ(weapon.level, 0);
    EXPECT_FALSE(weapon.isCharging);
    EXPECT_EQ(weapon.flare, 0.0f) << "a cancelled charge goes out without a flare";
    simulated.IsSpecialFire = true;
    weapon.Sync(simulated, 0.7f);
    weapon.OnFireWeapon(true);
    EXPECT_GT(weapon.flare, 0.0f) << "the charged shot flares as it leaves";
}

TEST_F(WeaponViewTest, OnlyTheChargedKindsChargeWhileTheSimulatedWeaponHoldsItsSpecialFire) {
    struct Case {
        WeaponKind kind;
        bool charges;
    };
    for (auto [kind, charges] : {Case{WeaponKind::Gun, false},
                                 {WeaponKind::GunSpecial, false},
                                 {WeaponKind::DoubleGun, false},
                                 {WeaponKind::Combo, false},
                                 {WeaponKind::GunCharge, true},
                                 {WeaponKind::MoveCharge, true}}) {
        // A fresh view for each kind, so that no charge carries over from the row before.
        WeaponEntity& view = scene.Create("Other").Add<WeaponEntity>();
        view.kind = kind;
        Lockstep::Weapon held;
        held.IsPrepareFire = true;  // the stick is held, which is no charge
        view.Sync(held, 0.1f);
        EXPECT_FALSE(view.isCharging) << static_cast<int>(kind);
        held.IsSpecialFire = true;
        view.Sync(held, 0.1f);
        EXPECT_EQ(view.isCharging, charges) << static_cast<int>(kind);
        EXPECT_EQ(view.FlashesWhileInvisible(), charges) << static_cast<int>(kind);
    }
}

TEST_F(WeaponViewTest, ASpecialGunShowsItsSpecialMuzzleOnlyForAFullyDrawnShotOfAHeroInSight) {
    weapon.kind = WeaponKind::GunSpecial;
    weapon.OnFireWeapon(false);
    EXPECT_EQ(weapon.specialMuzzle, 0.0f) << "a plain shot has the bullet's own flash";
    weapon.OnFireWeapon(true);
    EXPECT_GT(weapon.specialMuzzle, 0.0f);
    // Steps just beyond the muzzle's whole duration, so the timer has run out whatever the
    // rounding.
    weapon.Sync(simulated, WeaponEntity::kSpecialMuzzleSeconds + 0.01f);
    EXPECT_EQ(weapon.specialMuzzle, 0.0f) << "it passes";
    // Stays off for the rest of the test, so the flare of the charged gun below is checked with
    // effects still hidden.
    weapon.SetEffectsVisible(false);  // an invisible enemy
    weapon.OnFireWeapon(true);
    EXPECT_EQ(weapon.specialMuzzle, 0.0f);
    weapon.kind = WeaponKind::GunCharge;
    weapon.OnFireWeapon(true);
    EXPECT_GT(weapon.flare, 0.0f) << "a charged gun flares even so";
    weapon.ResetWeapon();
    EXPECT_EQ(weapon.flare, 0.0f);
}

TEST(WeaponKind, FollowsTheWeaponsDataAndTheHeroesDressedAsSpecialGuns) {
    using Lockstep::HeroType;
    const Lockstep::NormalWeaponData plain;
    const Lockstep::WeaponChargeStepData charged;
    const Lockstep::WeaponMoveChargeStepData lunge;
    const Lockstep::DoubleGunGroupSkillData twin;
    const Lockstep::MoveWeaponNormadSkillData strikes;
    const Lockstep::GunOneShotSkillData oneShot;
    struct Case {
        HeroType hero;
        // Held by reference to keep the derived type of the weapon data; a copy into the base
        // would cut it off, and with it what tells the rows apart.
        const Lockstep::WeaponData& data;
        const Lockstep::SkillData* skill;
        WeaponKind kind;
    };
    // The second and third rows share their data and skill and differ in the hero alone, which
    // turns GunCharge into GunSpecial. The rows with plain data show the skill deciding instead,
    // and a null skill falls back to Gun.
    for (const Case& c : {Case{HeroType::VIPER_0b, plain, &oneShot, WeaponKind::Gun},
                          Case{HeroType::THUNDER_0d, charged, &oneShot, WeaponKind::GunCharge},
                          Case{HeroType::YSOLDE_3a, charged, &oneShot, WeaponKind::GunSpecial},
                          Case{HeroType::TORVEN_1b, lunge, &oneShot, WeaponKind::MoveCharge},
                          Case{HeroType::RAMPART_2a, plain, &twin, WeaponKind::DoubleGun},
                          Case{HeroType::VIPER_0b, plain, &strikes, WeaponKind::Combo},
                          Case{HeroType::VIPER_0b, plain, nullptr, WeaponKind::Gun}})
        EXPECT_EQ(WeaponKindFor(c.hero, c.data, c.skill), c.kind) << static_cast<int>(c.kind);
}

TEST_F(WeaponViewTest, AChargedMoveAttacksReachGrowsOnceItsChargeTakesAndGoesWithIt) {
    weapon.kind = WeaponKind::MoveCharge;
    // The charge takes between the first two steps, at 0.2 s and 0.4 s. Growth counts from the
    // frame it took, not from the 0.3 s mark, so that frame still reads exactly minRange.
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
    // Half of timeMaxRange has passed, so the reach is 2 + (6 - 2) * 0.5 = 4. An empty reach would
    // read as 0 here and fail the check.
    EXPECT_NEAR(weapon.ChargedReach().value_or(0.0f), 4.0f, 1e-5f);
    weapon.Sync(simulated, 3.0f);
    EXPECT_EQ(weapon.ChargedReach(), 6.0f) << "no further than the whole range";
    simulated.IsSpecialFire = false;
    weapon.Sync(simulated, 0.01f);
    EXPECT_FALSE(weapon.ChargedReach());
}

}  // namespace
}  // namespace Game
