/*
 * Drives the bot's skill actions through their order of calls: the precondition check picks a
 * skill slot and stores it in the action entity, the set-up starts the walk or the cast, and
 * Perform or a later check carries on until wasDone is set. Tests put inert skills into button
 * slots and set by hand the brain fields that the action reads. What the action did is then read
 * back from the entity, the skill's button state and the hero's walking target. A false return
 * means the action refused or broke off.
 */
#include "sim/bots/actions/kill/skill_attacks.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

TEST(SkillAttack, PlansTheQueuedSkillOrElseTheWorldStatesChoice) {
    const QUseSkill useSkill;
    const QUseSkillMarkman markman;
    // Both actions must give the same answers, and a new fixture for each keeps the changes of one
    // pass out of the next.
    for (const QUseSkill* action : {&useSkill, static_cast<const QUseSkill*>(&markman)}) {
        ActionFixture f;
        InertSkill& blast = f.NewSkill("blast");
        f.Begin(BotLevel::SILVER);
        f.Arm(1, blast, SkillState::COOL_DOWN);
        f.Arm(2, blast);
        // Slot 1 is queued but cooling down, while slot 2 is armed and is the world state's
        // choice. The check must therefore reset the queue to -1, the value for nothing queued,
        // and store 2 in the entity.
        f.brain->Fields.nextSkillIndex = 1;
        f.brain->BotWorldState.NextSkillIndexToUse = 2;
        QGoapActionEntity& entity = f.Entity();
        EXPECT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.brain->Fields.nextSkillIndex, -1) << "a queued skill on cool-down is forgotten";
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, 2);

        f.hero->Weapon.timeChargeCurrent = FP::_0_50;
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain))
            << "a charging weapon is not broken off for a skill";
        // The charge goes back to zero first, so the next refusal can come from CanHurt alone.
        f.hero->Weapon.timeChargeCurrent = FP::_0;
        f.brain->BotSensor.listInfoEnemies[0].CanHurt = false;
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain))
            << "an enemy that cannot be hurt is not a target";
    }
}

TEST(SkillAttack, CastsAtTheTargetAndEndsWithTheCasting) {
    ActionFixture f;
    InertSkill& blast = f.NewSkill("blast");
    f.Begin(BotLevel::RECRUIT);
    f.Arm(1, blast);
    f.brain->BotWorldState.NextSkillIndexToUse = 1;
    const QUseSkill action;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_TRUE(f.Run(action, entity));
    EXPECT_NE(f.hero->SkillButtonController.Skills(1).SkillState, SkillState::READY) << "the button was pressed";
}

TEST(SkillAttack, AFixedCastFollowsTheNearestEnemyWhenItsTargetDies) {
    ActionFixture f;
    InertSkill& beam = f.NewSkill("beam");
    beam.castingEffectData.type = AttrCastingEffectType::EF_CASTING_FIXED;
    beam.BotSkillInfo.timeFixedUseSkill = FP::_2;
    // Half of this range is 3, and the second enemy stands 4 away, so the steer step applies and
    // stops at 4 - 1 = 3.
    beam.Range = FP::FromInt(6);
    f.Begin();
    f.Arm(1, beam);
    f.brain->BotWorldState.NextSkillIndexToUse = 1;
    Hero* second = NotNull(f.frame->CreateHero());
    f.Ready(*second, TeamId::RED);
    second->Transform2D.Position = {FP::_0, FP::FromInt(4)};
    f.brain->BotSensor.listInfoEnemies[1].player = RefCast<EntityRefHero>(second->EntityRef());
    f.brain->Fields.enemiesInCloseSight = 1;

    const QUseSkill action;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // The target dies after a successful set-up, so the new focus must be found by Perform itself
    // and not by planning again.
    f.enemy->HeroStats.IsDie = true;
    ASSERT_TRUE(action.Perform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(entity.QGoapActionData.enemyFocus, RefCast<EntityRefHero>(second->EntityRef()));
    ASSERT_TRUE(action.Perform(*f.frame, *f.hero, entity, *f.brain));
    // The steer step: 1 short of a target at 4, half the beam's range or more away.
    EXPECT_EQ(f.hero->NavMeshAgent.Target, (FPVector2{FP::_0, FP::FromInt(3)}));
    EXPECT_FALSE(entity.QGoapActionData.wasDone);
}

TEST(SkillAttack, AMissingTargetFailsCleanly) {
    const QUseSkill useSkill;
    const QUseSkillMarkman markman;
    const QUseSkillInvisibleBeforeAttack invisible;
    for (const QGoapAction* action : std::initializer_list<const QGoapAction*>{&useSkill, &markman, &invisible}) {
        ActionFixture f;
        InertSkill& blast = f.NewSkill("blast");
        f.Begin();
        f.Arm(1, blast);
        f.brain->BotWorldState.NextSkillIndexToUse = 1;
        f.brain->BotWorldState.HasSkillInvisible = 1;
        QGoapActionEntity& entity = f.Entity();
        // The slot is filled in by hand because a refused check may leave it unset. The set-up
        // below must then fail for the missing target and not for a missing skill.
        entity.QGoapActionData.currentSkillIndex = 1;
        f.brain->Fields.enemyFocus = {};
        // The action may refuse in either step, and && skips the set-up once the check has said
        // no.
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain) &&
                     action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_FALSE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.hero->SkillButtonController.Skills(1).SkillState, SkillState::READY) << "nothing was cast";
    }
}

TEST(SkillAttack, TheInvisibleApproachEndsCloseToTheTarget) {
    ActionFixture f;
    InertSkill& cloak = f.NewSkill("cloak");
    f.Begin();
    f.hero->HeroStats.canInvisible = true;
    f.hero->HeroStats.IsInvisible = true;
    f.brain->Fields.WPRange = Constant::FP_2_5;
    f.Arm(2, cloak);
    f.brain->BotWorldState.HasSkillInvisible = 2;
    const QUseSkillInvisibleBeforeAttack action;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_NE(f.hero->SkillButtonController.Skills(2).SkillState, SkillState::READY);
    EXPECT_EQ(f.hero->NavMeshAgent.Target, f.enemy->Transform2D.Position);
    EXPECT_TRUE(action.CheckIsGotoTarget(*f.frame, *f.hero, entity, *f.brain)) << "still invisible at 3 units";
    EXPECT_FALSE(entity.QGoapActionData.wasDone);
    // Moving the enemy instead of the hero closes the gap without any navigation. The return value
    // is true both while walking and on arrival, so wasDone alone shows the end.
    f.enemy->Transform2D.Position = {FP::_1, FP::_0};
    EXPECT_TRUE(action.CheckIsGotoTarget(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_TRUE(entity.QGoapActionData.wasDone) << "reach 2.5 gives a closing distance of 1";
}

TEST(SkillAttack, TheLongSkillHoldEndsWhenTheSkillIsOver) {
    ActionFixture f;
    f.Begin();
    const QUsingLongActivationTimeSkill action;
    f.brain->BotWorldState.SkillUsing = static_cast<int32_t>(SkillType::SYMPHONY_OF_ROCK);
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_TRUE(action.Perform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_FALSE(entity.QGoapActionData.wasDone);
    // No skill is armed in this test: the action watches SkillUsing, and clearing it lets the run
    // end within its 60 ticks.
    f.brain->BotWorldState.SkillUsing = static_cast<int32_t>(SkillType::NONE);
    EXPECT_TRUE(f.Run(action, entity, 60));
}

}  // namespace
}  // namespace Lockstep::test
