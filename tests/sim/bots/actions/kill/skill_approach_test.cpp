/*
 * Tests the approaches that bring a bot within reach of a skill, and the dashes that jump to a
 * target. An approach is checked step by step: the precondition fills the entity, InitPerform
 * starts the walk, CheckIntervalAction decides during it and CheckEndAction judges the result. For
 * the dashes only the precondition is tested. Most cases use two distances on either side of a
 * limit, so a changed range or bonus makes one of them fail.
 */
#include "sim/bots/actions/kill/skill_approaches.h"
#include "sim/bots/actions/kill/skill_dashes.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// The bot at (-4, 0) with a skill on button 1; the enemy stands d units away.
struct SkillFixture : MoveFixture {
    InertSkill* skill = nullptr;
    // The enemy's x is -4 plus the distance, so 4.5 puts it at 0.5. The double goes through text
    // to become a fixed-point number. Only NextSkillIndexToUse is set here; actions that read
    // nextSkillIndex or nextSkillMove need the test to set those as well.
    SkillFixture(SkillType type, int range, double distance) {
        skill = &NewSkill("cast");
        skill->skillType = type;
        skill->Range = FP::FromInt(range);
        Arm(1, *skill);
        brain->BotWorldState.NextSkillIndexToUse = 1;
        enemy->Transform2D.Position = {FP::FromInt(-4) + FP::FromText(std::to_string(distance).c_str()), FP::_0};
    }
};

TEST(SkillApproach, AnUppercutCountsTwoUnitsMoreWhileWalkingButNotAtTheEnd) {
    const QGoToTargetSkill move;
    for (double d : {4.5, 5.5}) {
        SkillFixture f(SkillType::UPPER_CUT, 3, d);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        // True means the walk has not failed. Whether it is finished is told by wasDone: the limit
        // is 3 + 2 = 5, so 4.5 is done and 5.5 is not.
        EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.wasDone, d < 5) << d;
        // The end check drops the bonus of two. Even 4.5, which finished the walk, is beyond 3 and
        // gets refused.
        EXPECT_FALSE(move.CheckEndAction(*f.frame, *f.hero, entity, *f.brain)) << "the end asks for 3";
    }
}

TEST(SkillApproach, TheMarksmansTripleBombReachesOneUnitFurther) {
    const QGoToTargetSkillMark move;
    for (double d : {7.5, 8.5}) {
        SkillFixture f(SkillType::SUPER_TRIPEBOMB, 7, d);
        // This approach takes its button from nextSkillIndex, which the fixture leaves alone. The
        // limit is 7 + 1 = 8, between the two distances.
        f.brain->Fields.nextSkillIndex = 1;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.wasDone, d < 8) << d;
    }
}

TEST(SkillApproach, ABotThatMayOnlyAttackInRangeDoesNotPlanAnApproachItWouldRefuse) {
    const QGoToTargetSkill move;
    for (double d : {5.5, 6.5}) {
        SkillFixture f(SkillType::LASER, 6, d);
        // With the flag set, 5.5 is inside the range of 6 and 6.5 is not. Without it both
        // distances can be planned, so the flag alone makes the difference.
        f.brain->Fields.IsAttackInRangeOnly = true;
        EXPECT_EQ(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), d < 6) << d;
        f.brain->Fields.IsAttackInRangeOnly = false;
        EXPECT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain)) << d;
    }
}

TEST(SkillApproach, NoButtonAbortsThePlanAndForgetsNothing) {
    const QGoToTargetSkill move;
    SkillFixture f(SkillType::LASER, 6, 3.0);
    f.brain->Fields.nextSkillIndex = 2;
    f.brain->Fields.tempFocusEnemy = f.EnemyRef();
    QGoapActionEntity& entity = f.Entity();
    // The precondition is skipped, so the entity carries no button although the brain names button
    // 2. The start must fail and leave the brain's skill and temporary focus as they were.
    entity.QGoapActionData.currentSkillIndex = -1;
    EXPECT_FALSE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.brain->Fields.nextSkillIndex, 2);
    EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
}

// Come as near the stand-off point as it can and still out of reach, a bot
// walks at the enemy rather than stand.
TEST(SkillApproach, AnUnreachableStandOffSendsTheBotAtTheEnemy) {
    const QGoToTargetSkill skillRange;
    const QGoToTargetToUseSkillMovePlat moveRange;
    for (const QGoapActionGold* action : std::initializer_list<const QGoapActionGold*>{&skillRange, &moveRange}) {
        SkillFixture f(SkillType::LASER, 3, 8.0);
        // Skill range and move range are both 3 and the enemy is 8 away, so the same setup leaves
        // either action out of reach.
        f.skill->BotSkillInfo.RangeMove = FP::FromInt(3);
        f.brain->BotWorldState.nextSkillMove = 1;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
        // Replaces the stand-off with a point nine units to the side. Arrive must follow
        // SetTarget, since it marks the current target as reached while the bot has not moved.
        f.hero->NavMeshAgent.SetTarget({FP::FromInt(-4), FP::FromInt(9)});
        f.hero->NavMeshAgent.Arrive();
        EXPECT_TRUE(action->CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.hero->NavMeshAgent.Target, f.enemy->Transform2D.Position);
    }
}

TEST(SkillApproach, TheMoveApproachEndsOnceTheJumpReaches) {
    const QGoToTargetToUseSkillMovePlat move;
    for (double d : {3.5, 5.0}) {
        SkillFixture f(SkillType::LASER, 6, d);
        // The move range of 4 decides, not the skill range of 6: at 5.0 the skill would reach, yet
        // the walk is not done. At 3.5 it is done as soon as it starts.
        f.skill->BotSkillInfo.RangeMove = FP::FromInt(4);
        f.brain->BotWorldState.nextSkillMove = 1;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.wasDone, d < 4) << d;
    }
}

TEST(SkillDash, TheWeaponDashNeedsTheJumpToEndNearTheTarget) {
    const QUseSkillMoveAttk dash;
    for (double beyond : {0.8, 1.2}) {
        SkillFixture f(SkillType::LASER, 6, 6.0 + beyond);  // weapon range 5
        // The jump covers 6 units, which leaves 0.8 or 1.2 to the target. The limit lies between
        // them, well below the weapon range.
        f.skill->BotSkillInfo.RangeMove = FP::FromInt(6);
        f.brain->BotWorldState.nextSkillMove = 1;
        f.hero->Fields.botLevel = BotLevel::AFK;  // below the self-deciding levels: no team count
        EXPECT_EQ(dash.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), beyond < 1) << beyond;
    }
}

TEST(SkillDash, AnEnemyCarrierIsTheOnlyTarget) {
    const QUseSkillMoveAttk dash;
    // At 6.5 the jump ends 0.5 short, which the test above shows to be near enough. The refusal
    // therefore comes from the other enemy, who carries the super star.
    SkillFixture f(SkillType::LASER, 6, 6.5);
    f.skill->BotSkillInfo.RangeMove = FP::FromInt(6);
    f.brain->BotWorldState.nextSkillMove = 1;
    f.hero->Fields.botLevel = BotLevel::AFK;
    Hero* carrier = NotNull(f.frame->CreateHero());
    f.Ready(*carrier, TeamId::RED);
    f.frame->Global().gameController.HeroHolding = RefCast<EntityRefHero>(carrier->EntityRef());
    EXPECT_FALSE(dash.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
}

TEST(SkillDash, TheSkillDashLeavesATargetByItsSpawnAlone) {
    const QUseSkillMoveSkill dash;
    for (bool carrying : {false, true}) {
        SkillFixture f(SkillType::LASER, 6, 6.0);
        f.skill->BotSkillInfo.RangeMove = FP::FromInt(6);
        f.skill->BotSkillInfo.isMoveSkill = true;
        InertSkill& blast = f.NewSkill("blast");
        // The dash needs a follow-up worth getting close for: button 2 holds a skill that does
        // more damage at short range.
        blast.BotSkillInfo.Bot_IsHigherDamageWhenCloser = true;
        blast.Range = FP::FromInt(3);
        f.Arm(2, blast);
        f.brain->BotWorldState.nextSkillMove = 1;
        // The enemy stands exactly on its spawn point, which rules it out as a target unless it
        // carries the super star.
        f.enemy->Fields.posSpawm = f.enemy->Transform2D.Position;
        f.enemy->HeroScore.isHoldingSuper = carrying;
        // Carrying is recorded in two places, on the hero and in the game controller, and the test
        // keeps them in step.
        if (carrying) f.frame->Global().gameController.HeroHolding = f.EnemyRef();
        EXPECT_EQ(dash.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), carrying);
    }
}

}  // namespace
}  // namespace Lockstep::test
