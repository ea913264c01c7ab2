/*
 * Tests two dodges against a skill an enemy is aiming. The plain one finds the attacker during
 * planning and stores it in the action entity, and its start reads it back from there, so planning
 * comes first; the platinum one works from the gun skill recorded in the brain. The fixture makes
 * the skill data, and Aim later creates the live cast and ties it to the enemy. Tests call Begin
 * before Aim, then move the caster or change the range to choose between standing, stepping back,
 * ending at once and failing.
 */
#include "sim/bots/actions/dodges/weapon_dodges.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The enemy at (3, 0) faces the bot and casts an aim line at it.
struct DodgeFixture : ActionFixture {
    InertSkill* line = nullptr;
    Skill* cast = nullptr;

    DodgeFixture() {
        line = &NewSkill("line");
        line->rangeType = RangeType::DIRECTION_SIMPLE;
        line->Range = FP::FromInt(8);
    }

    // Makes the enemy count as aiming: its casting effect refers to a live cast, that cast has not
    // fired yet, and the enemy faces the bot. Before this call the precondition check finds nobody
    // to dodge.
    void Aim() {
        cast = NotNull(frame->CreateSkill());
        cast->Fields._SkillDataRef = RefOf<SkillData>(line);
        cast->Fields.HeroRef = EnemyRef();
        enemy->HeroAttr.CastingEffect.SkillRef = RefCast<EntityRefSkill>(cast->EntityRef());
        enemy->HeroAttr.CastingEffect.IsDoneFireSkill = false;
        // Up (0, 1) turned a quarter to the left faces -x, toward the bot at the origin.
        enemy->Transform2D.Rotation = FP::Pi / 2;
    }
};

TEST(WeaponDodge, PlansAgainstAnAimedCastWithNoGhostButtonChosen) {
    DodgeFixture f;
    f.Begin();
    InertSkill& blast = f.NewSkill("blast");
    f.Arm(0, blast);  // a ready button 0 must not be mistaken for a ghost fade
    const QWeaponDodgeAction dodge;
    EXPECT_TRUE(dodge.PreCheckProceduralPrecondition(QWorldState::DO_DODGE));
    QGoapActionEntity& entity = f.Entity();
    EXPECT_FALSE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain)) << "nobody aims yet";
    // At distance 4 against a range of 8 the bot is inside 8 - 0.5 = 7.5 and beyond 3, so neither
    // the step out nor the immediate end applies.
    f.enemy->Transform2D.Position = {FP::FromInt(4), FP::_0};
    f.Aim();
    // Taken before planning, so that a move ordered by either planning or the start would show.
    const FPVector2 before = f.hero->NavMeshAgent.Target;
    EXPECT_TRUE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
    EXPECT_EQ(entity.QGoapActionData.enemyFocus, f.EnemyRef());

    ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.hero->SkillButtonController.Skills(0).SkillState, SkillState::READY) << "no ghost cast";
    EXPECT_FALSE(entity.QGoapActionData.wasDone);
    EXPECT_EQ(f.hero->NavMeshAgent.Target, before) << "inside the cast's range less a half, beyond 3: it stands";
}

TEST(WeaponDodge, OutOfTheCastsRangeTheBotStepsBeyondIt) {
    DodgeFixture f;
    f.Begin();
    f.line->Range = FP::FromInt(4);  // reach 3.5 at a distance of 5: move to 5.5 from the caster
    f.enemy->Transform2D.Position = {FP::FromInt(5), FP::_0};
    f.Aim();
    f.line->Range = FP::FromInt(6);  // seen aimed at planning...
    const QWeaponDodgeAction dodge;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    // The cast refers to the shared skill data, so this edit reaches a cast already under way. The
    // distance of 5 now exceeds 4 - 0.5 = 3.5, and the bot has to move.
    f.line->Range = FP::FromInt(4);  // ...and shorter by the time it runs
    ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    const FP fromCaster = FPVector2::Distance(entity.QGoapActionData.cachedPosition, f.enemy->Transform2D.Position);
    EXPECT_NEAR(fromCaster.AsDouble(), 5.5, 0.01);
    EXPECT_EQ(f.hero->NavMeshAgent.Target, entity.QGoapActionData.cachedPosition);
}

TEST(WeaponDodge, ACloseCastEndsTheDodgeAtOnceAndAMissingAttackerFails) {
    DodgeFixture f;
    f.Begin();
    f.Aim();
    const QWeaponDodgeAction dodge;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    // Exactly 3 units still counts as close: 9 lies on the limit, not past it. The start then
    // succeeds with the action already done, unlike the failure below.
    f.enemy->Transform2D.Position = {FP::FromInt(3), FP::_0};  // squared distance 9
    ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_TRUE(entity.QGoapActionData.wasDone);

    QGoapActionEntity& other = f.Entity();
    // An empty focus stands for an attacker that is gone; the start has no caster to measure from
    // and returns false.
    other.QGoapActionData.enemyFocus = {};
    EXPECT_FALSE(dodge.InitPerform(*f.frame, *f.hero, other, *f.brain));
}

TEST(WeaponDodge, AGoldBotSavesItsShieldLongerThanASilverOne) {
    // Both levels get the same threat and 400 health, so the level alone decides: silver spends
    // the shield here and gold still holds it, which puts gold's health threshold lower.
    for (BotLevel level : {BotLevel::GOLD, BotLevel::SILVER}) {
        DodgeFixture f;
        InertSkill& shield = f.NewSkill("shield");
        shield.BotSkillInfo.IsBuffShieldSkill = true;
        f.Begin(level);
        f.Arm(1, shield);
        f.Aim();
        f.brain->Fields.enemiesInCloseSight = 1;
        f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(400);
        const QWeaponDodgeAction dodge;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(dodge.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        const bool cast = f.hero->SkillButtonController.Skills(1).SkillState != SkillState::READY;
        EXPECT_EQ(cast, level == BotLevel::SILVER) << "at 40 % health";
    }
}

TEST(WeaponDodge, ThePlatinumDodgeWaitsForAPendingSkillDodgeAndEscapesAnAimLine) {
    DodgeFixture f;
    f.Begin(BotLevel::PLATINUM);
    f.Aim();
    const QWeaponDodgeActionPlat dodge;
    QGoapActionEntity& entity = f.Entity();
    EXPECT_FALSE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain)) << "nothing marked";
    f.brain->GunSkillDodgeInfo.skillToDodge = RefCast<EntityRefSkill>(f.cast->EntityRef());
    // The same cast sits in both records to show precedence: a pending skill dodge blocks this
    // action even though its own record is valid. Clearing that one record is enough to let it
    // plan.
    f.brain->SkillDodgeInfo.skillToDodge = RefCast<EntityRefSkill>(f.cast->EntityRef());
    EXPECT_FALSE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    f.brain->SkillDodgeInfo.skillToDodge = {};
    ASSERT_TRUE(dodge.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));

    // A marksman steps aside a quarter turn, 3 units, on the side away from the caster.
    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::MARKSMAN);
    FPVector2 point;
    ASSERT_TRUE(QWeaponDodgeActionPlat::GetPosToDodgeGunSkill(*f.frame, f.enemy, *f.hero, f.cast, *f.brain, point));
    // With the bot at the origin and the caster on the x axis, a quarter turn gives a point on the
    // y axis, so x is near 0 and the length is 3. The sign of y is left open.
    EXPECT_NEAR(FPVector2::Distance(point, FPVector2{}).AsDouble(), 3.0, 0.01);
    EXPECT_NEAR(point.X.AsDouble(), 0.0, 0.01);

    EXPECT_TRUE(f.Run(dodge, entity));
    EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillToDodge, EntityRefSkill{}) << "the dodged skill is forgotten";
}

TEST(WeaponDodge, ThePlatinumDodgeFailsWhenTheSkillOrItsCasterIsGone) {
    DodgeFixture f;
    f.Begin(BotLevel::PLATINUM);
    f.Aim();
    const QWeaponDodgeActionPlat dodge;
    // The cast itself is still live, so the first failure comes from the missing caster.
    f.cast->Fields.HeroRef = {};
    f.brain->GunSkillDodgeInfo.skillToDodge = RefCast<EntityRefSkill>(f.cast->EntityRef());
    EXPECT_FALSE(dodge.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    // The reference is built before the skill goes; f.cast must not be followed after this call.
    // This time the start also has to clear the record.
    f.frame->DestroySkill(RefCast<EntityRefSkill>(f.cast->EntityRef()));
    f.frame->PostSimulateCleanup();
    EXPECT_FALSE(dodge.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    EXPECT_EQ(f.brain->GunSkillDodgeInfo.skillToDodge, EntityRefSkill{});
}

}  // namespace
}  // namespace Lockstep::test
