/*
 * Fires guns in a small simulated arena and checks trigger, magazine, aim and charge-up by reading
 * the weapon's state and counting hits, live skills and live bullets. Two fixtures register a
 * bullet, a skill and a weapon that refer to one another by guid, then call Start(); heroes are
 * added after that. A shot goes from PlayerFireBullet to a skill and on to a bullet, and Tick
 * carries it to its end. A fresh blaster is refused until its trigger time has passed, so the
 * tests set CurrentTimeTrigger by hand before a shot they want accepted.
 */
#include <gtest/gtest.h>

#include "../combat_fixture.h"

namespace Lockstep::test {
namespace {

// A blaster: two triggers a magazine, 2 s to refill it, range 5, one bullet a trigger.
struct Blaster : CombatFixture {
    // Not owned: Add takes the unique_ptr and hands back a reference, whose address is kept here
    // for arming heroes.
    const NormalWeaponData* weapon = nullptr;
    const GunOneShotSkillData* shot = nullptr;

    explicit Blaster(std::vector<StaticColliderData> walls = {}, bool heroRules = false)
        : CombatFixture(std::move(walls)) {
        // Set in the body because the flag belongs to the base class, and ahead of Start() so the
        // arena starts with the choice already made.
        withHeroRules = heroRules;
        Add(StraightBullet(), "bullet-blaster");
        auto skill = std::make_unique<GunOneShotSkillData>();
        skill->skillType = SkillType::WEAPON_SKILL;
        skill->Range = FP::FromInt(5);
        skill->ActivationTime = Fp(0.1);
        skill->bulletData.Guid = "bullet-blaster";
        shot = &Add(std::move(skill), "skill-blaster");
        auto data = std::make_unique<NormalWeaponData>();
        // Two triggers share the 2 s reload, so one trigger's worth takes 2 / 2 = 1 s. The
        // magazine test depends on this ratio.
        data->TotalTrigger = 2;
        data->TriggerTime = Fp(0.1);
        data->Range = FP::FromInt(5);
        data->TimeReload = FP::_2;
        data->skillWeapon.Guid = "skill-blaster";
        weapon = &Add(std::move(data), "weapon-blaster");
        Start();
    }

    // The shooter stands at the origin, so an enemy at (0, 3) is within the range of 5.
    Hero& Shooter() { return AddHero(TeamId::BLUE, {}, weapon); }
    void Fire(Hero& hero, FPVector2 at) { PlayerFireBullet(*frame, hero, at); }
};

TEST(Weapon, TriggerFiresABulletThatHitsTheEnemyThenEndsAndFreesItsSkill) {
    Blaster arena;
    Hero& shooter = arena.Shooter();
    shooter.Weapon.CurrentTimeTrigger = FP::_1;
    Hero& enemy = arena.AddHero(TeamId::RED, {FP::_0, FP::FromInt(3)});

    arena.Fire(shooter, enemy.Transform2D.Position);
    // Checked before any tick: the call itself raises the flag and takes a skill slot, while the
    // hit needs the ticks that follow.
    EXPECT_TRUE(shooter.Weapon.IsFiring);
    EXPECT_EQ(arena.LiveSkills(), 1);
    arena.Tick(60);

    EXPECT_EQ(arena.HitsOn(enemy), 1);
    EXPECT_FALSE(shooter.Weapon.IsFiring);
    EXPECT_EQ(arena.LiveSkills(), 0) << "the skill frees its pool slot once its bullet has ended";
    EXPECT_EQ(arena.LiveBullets(), 0);
}

TEST(Weapon, HitGoesThroughTheHeroRulesDamagePath) {
    Blaster arena({}, true);
    Hero& shooter = arena.Shooter();
    shooter.Weapon.CurrentTimeTrigger = FP::_1;
    shooter.HeroStats.Damage = FP::FromInt(400);
    Hero& enemy = arena.AddHero(TeamId::RED, {FP::_0, FP::FromInt(3)});
    enemy.EntityHealthComponent.MaxHealth = FP::FromInt(1000);
    enemy.EntityHealthComponent.CanTakeDamage = true;
    arena.Fire(shooter, enemy.Transform2D.Position);
    arena.Tick(60);
    // Asks only that health ends below the 1000 maximum; the exact loss from 400 damage is not
    // fixed here.
    EXPECT_LT(enemy.EntityHealthComponent.CurrentHealth, FP::FromInt(1000));
    EXPECT_EQ(arena.LiveSkills(), 0);
}

TEST(Weapon, BulletPassesAlliesAndStopsAtWalls) {
    struct Case {
        const char* name;
        bool wall;
        int enemyHits;
    };
    for (auto [name, wall, enemyHits] : {Case{"ally between", false, 1}, Case{"wall between", true, 0}}) {
        std::vector<StaticColliderData> walls;
        // The wall sits at Y 1.5, halfway between the shooter at 0 and the enemy at 3.
        if (wall) walls.push_back(Wall({FP::_0, Fp(1.5)}, {FP::_1, Fp(0.2)}));
        Blaster arena(walls);
        Hero& shooter = arena.Shooter();
        shooter.Weapon.CurrentTimeTrigger = FP::_1;
        // Without a wall the ally takes the halfway spot and the bullet has to pass through him.
        // With one he moves behind the enemy to Y 4, so the wall alone can stop the shot.
        Hero& ally = arena.AddHero(TeamId::BLUE, {FP::_0, wall ? FP::FromInt(4) : Fp(1.5)});
        Hero& enemy = arena.AddHero(TeamId::RED, {FP::_0, FP::FromInt(3)});
        arena.Fire(shooter, enemy.Transform2D.Position);
        arena.Tick(60);
        EXPECT_EQ(arena.HitsOn(enemy), enemyHits) << name;
        EXPECT_EQ(arena.HitsOn(ally), 0) << name;
        EXPECT_EQ(arena.LiveSkills(), 0) << name;
    }
}

TEST(Weapon, MagazineEmptiesAfterItsTriggersAndRefusesUntilReloaded) {
    Blaster arena;
    Hero& shooter = arena.Shooter();
    Weapon& w = shooter.Weapon;
    const FPVector2 aim{FP::_0, FP::_2};
    for (int trigger = 0; trigger < 2; ++trigger) {
        // Renewed each round so that the 0.1 s trigger time can't be the cause of a refusal; only
        // the magazine count is under test.
        w.CurrentTimeTrigger = FP::_1;
        arena.Fire(shooter, aim);
        ASSERT_TRUE(w.IsFiring) << "trigger " << trigger;
        arena.Tick(10);
        ASSERT_FALSE(w.IsFiring) << "trigger " << trigger;
    }
    EXPECT_TRUE(w.IsReloading);
    EXPECT_EQ(GetCurrentTrigger(w), 0);

    // With the timer satisfied, reloading is the one reason left to refuse. The prepare flag is
    // raised first to show that a refused trigger also clears it.
    w.CurrentTimeTrigger = FP::_1;
    w.IsPrepareFire = true;
    arena.Fire(shooter, aim);
    EXPECT_FALSE(w.IsFiring) << "no trigger while reloading";
    EXPECT_FALSE(w.IsPrepareFire);

    // Long enough for one trigger's share of the reload but not for both: the count reads 1, and
    // the weapon already stops reporting a reload.
    arena.Tick(60);
    EXPECT_FALSE(w.IsReloading) << "one trigger's worth is back after T / n";
    EXPECT_EQ(GetCurrentTrigger(w), 1);
}

TEST(Weapon, TriggerWaitsForTriggerTimeAndPullsFarAimOntoItsRange) {
    Blaster arena;
    Hero& shooter = arena.Shooter();
    arena.Fire(shooter, {FP::_0, FP::_2});
    EXPECT_FALSE(shooter.Weapon.IsFiring) << "TriggerTime has not passed since spawn";

    shooter.Weapon.CurrentTimeTrigger = FP::_1;
    // An aim 10 away is shortened to the range of 5 along the same direction. Y gets a small
    // tolerance for fixed-point rounding, while X has to stay exactly 0.
    arena.Fire(shooter, {FP::_0, FP::FromInt(10)});
    EXPECT_NEAR(shooter.Weapon.PosFire.Y.AsDouble(), 5.0, 0.001);
    EXPECT_EQ(shooter.Weapon.PosFire.X, FP::_0);

    // The second hero stands away from the origin on purpose. His aim is about 2.2 from him but
    // over 11 from the origin, so it is kept only if range is measured from the hero.
    Hero& other = arena.AddHero(TeamId::BLUE, {FP::FromInt(10), FP::_0}, arena.weapon);
    other.Weapon.CurrentTimeTrigger = FP::_1;
    const FPVector2 near{FP::FromInt(11), FP::_2};
    arena.Fire(other, near);
    EXPECT_EQ(other.Weapon.PosFire, near) << "an aim inside the range is kept";
}

TEST(Weapon, ZeroReloadPerTriggerReportsOneTrigger) {
    // An empty weapon has a zero reload time per trigger, which can't serve as a divisor, so the
    // count falls back to 1.
    Weapon w{};
    EXPECT_EQ(GetCurrentTrigger(w), 1);
}

// A charge weapon whose spread narrows from 20 to 0 degrees over 0.4 s.
struct ChargeArena : CombatFixture {
    const WeaponChargeStepData* weapon = nullptr;

    explicit ChargeArena(std::vector<FP> steps, FP slow = FP::_0) {
        Add(StraightBullet(), "bullet");
        auto skill = std::make_unique<GunOneShotSkillData>();
        skill->skillType = SkillType::WEAPON_SKILL;
        skill->Range = FP::FromInt(5);
        skill->bulletData.Guid = "bullet";
        Add(std::move(skill), "skill");
        auto data = std::make_unique<WeaponChargeStepData>();
        data->TotalTrigger = 1;
        data->Range = FP::FromInt(5);
        data->TimeReload = FP::_1;
        data->skillWeapon.Guid = "skill";
        data->eCharge = {Fp(0.4), FP::_0, FP::FromInt(20)};
        data->gunChargeSteps = std::move(steps);
        data->decenSpeedPercentChange = slow;
        weapon = &Add(std::move(data), "weapon");
        Start();
    }
};

TEST(ChargeWeapon, StepsAdvanceUntilTheLastButOneAndTheSpreadNarrows) {
    struct Case {
        std::vector<FP> steps;
        FP levelWhenDone;
    };
    // Three steps end at level 2, one below their number. A single step ends at 1, not 0, so the
    // "last but one" rule has a floor.
    for (const auto& [steps, levelWhenDone] : {Case{{Fp(0.2), Fp(0.2), Fp(0.2)}, FP::_2}, Case{{Fp(0.2)}, FP::_1}}) {
        ChargeArena arena(steps);
        Hero& hero = arena.AddHero(TeamId::BLUE, {}, arena.weapon);
        hero.Weapon.CurrentTimeTrigger = FP::_1;
        PrepareFire(*arena.frame, hero);
        ASSERT_TRUE(hero.Weapon.IsSpecialFire);
        EXPECT_EQ(hero.Weapon.angleDiff, FP::FromInt(20));
        arena.Tick(6);
        EXPECT_FALSE(hero.Weapon.isDoneCharge) << steps.size() << " steps";
        arena.Tick(40);
        EXPECT_TRUE(hero.Weapon.isDoneCharge) << steps.size() << " steps";
        EXPECT_EQ(hero.Weapon.levelCur, levelWhenDone) << steps.size() << " steps";
    }
}

TEST(ChargeWeapon, ChargingSlowsTheHeroAndCancellingGivesTheSpeedBack) {
    ChargeArena arena({Fp(0.5), Fp(0.5)}, Fp(0.3));
    Hero& hero = arena.AddHero(TeamId::BLUE, {}, arena.weapon);
    hero.HeroAttr.PercentSpeed = FP::_1;
    hero.Weapon.CurrentTimeTrigger = FP::_1;
    PrepareFire(*arena.frame, hero);
    arena.Tick(15);
    EXPECT_LT(hero.HeroAttr.PercentSpeed, FP::_1);
    // The weapon remembers in amount exactly what it took, so the two add up to 1 at any moment of
    // the charge and cancelling can restore the speed without drift.
    EXPECT_EQ(hero.HeroAttr.PercentSpeed + hero.Weapon.amount, FP::_1);
    CanclePrepare(*arena.frame, hero);
    EXPECT_EQ(hero.HeroAttr.PercentSpeed, FP::_1);
    EXPECT_FALSE(hero.Weapon.IsSpecialFire);
}

TEST(ChargeWeapon, TriggerDuringACastingEndsAtOnceWithoutASkill) {
    ChargeArena arena({Fp(0.2), Fp(0.2)});
    Hero& hero = arena.AddHero(TeamId::BLUE, {}, arena.weapon);
    hero.Weapon.CurrentTimeTrigger = FP::_1;
    PrepareFire(*arena.frame, hero);
    // Casting starts after the charge has begun, so the trigger meets a weapon that is already
    // prepared and has to clear both of its states.
    hero.HeroAttr.CastingEffect.IsActive = true;
    PlayerFireBullet(*arena.frame, hero, {FP::_0, FP::_2});
    EXPECT_FALSE(hero.Weapon.IsFiring) << "the weapon must not stay firing for good";
    EXPECT_FALSE(hero.Weapon.IsSpecialFire);
    EXPECT_EQ(arena.LiveSkills(), 0);
}

TEST(ChargeWeapon, SpreadBelowOneDegreeFiresAlongTheAimWithoutADraw) {
    ChargeArena arena({Fp(0.2), Fp(0.2)});
    Hero& hero = arena.AddHero(TeamId::BLUE, {}, arena.weapon);
    hero.Weapon.CurrentTimeTrigger = FP::_1;
    // Set directly, without PrepareFire, which would start the spread at 20. Half a degree is
    // under the limit of one.
    hero.Weapon.angleDiff = Fp(0.5);
    // A draw would advance the generator and change its hash. An unchanged hash shows that none
    // was made, which matters because peers must consume random numbers in step.
    const int32_t before = arena.frame->RNG().GetHashCode();
    PlayerFireBullet(*arena.frame, hero, {FP::_0, FP::_2});
    EXPECT_EQ(arena.frame->RNG().GetHashCode(), before);
    SkillIterator it = arena.frame->GetAllSkills(false);
    ASSERT_TRUE(it.Next());
    EXPECT_EQ(it.Current->Transform2D.Rotation, hero.Weapon.AngleFire);
}

}  // namespace
}  // namespace Lockstep::test
