/*
 * Tests what a bot does right after a weapon attack: hold its place, slip away or finish at once
 * until it can strike again. These actions consume the effect of the weapon attack and produce the
 * killed enemy, which closes the plan. The timed cases give Run an entity that InitPerform has not
 * touched and compare the tick count with a duration. The entity's currentSkillIndex doubles as a
 * record of the skill in use or of the marksman's phase.
 */
#include "sim/bots/actions/kill/run_after.h"

#include "sim/bots/actions/kill/weapon_attacks.h"
#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// Dividing by the frame's own rate keeps the expected durations in seconds, whatever the tick rate
// is. The cast avoids integer division.
double Seconds(const ActionFixture& f, int ticks) { return static_cast<double>(ticks) / f.frame->SimulationRate(); }

TEST(RunAfter, ClosesTheWeaponChain) {
    const QRunAfterAttackAssasin assassin;
    const QRunAfterAttackMelee melee;
    const QRunAfterAttackMark marksman;
    const QWeaponAttack attack;
    for (const QGoapAction* action : std::initializer_list<const QGoapAction*>{&assassin, &melee, &marksman}) {
        EXPECT_TRUE(action->PreCheckProceduralPrecondition(QWorldState::KILL_ENEMY));
        // The size is asserted first because the next line reads element 0. That precondition must
        // equal the attack's effect, or no plan could place the action after the attack.
        ASSERT_EQ(action->preconditions.size(), 1u);
        EXPECT_EQ(action->preconditions[0].worldState, attack.effects[0].worldState);
        EXPECT_EQ(action->effects[0].worldState, QWorldState::KILL_ENEMY);
    }
}

TEST(RunAfter, AnAssassinHoldsItsPlaceForTheTriggerTime) {
    const QRunAfterAttackAssasin action;
    ActionFixture f;
    f.Begin(BotLevel::RECRUIT);
    f.hero->Weapon.WpTimeTrigger = FP::_0_50;
    f.hero->Weapon.IsReloading = true;  // nothing to attack with, so it keeps its place
    f.hero->Weapon.WpTimeReloadForOneBullet = FP::_0_50;
    QGoapActionEntity& entity = f.Entity();
    int ticks = 0;
    EXPECT_TRUE(f.Run(action, entity, 200, &ticks));
    EXPECT_EQ(f.hero->NavMeshAgent.Target, f.setLogic->backward) << "the first check came on the first tick";
    EXPECT_NEAR(Seconds(f, ticks), 0.5, 0.05);
}

TEST(RunAfter, AGhostPressedAgainWaitsOnlyWhileTheSpecialMoveLasts) {
    for (const bool melee : {false, true}) {
        ActionFixture f;
        InertSkill& fade = f.NewSkill("fade");
        fade.skillType = SkillType::GHOST_FADE;
        f.Begin(BotLevel::GOLD);
        f.Arm(1, fade, SkillState::USING_SKILL);
        Skill* live = NotNull(f.frame->CreateSkill());
        live->Fields.TimeRemain = FP::_0_50;
        // The button points to the live skill, which still has 0.5 s to run. Both waits end before
        // that, after 0.2 s or 0.33 s.
        f.hero->SkillButtonController.Skills(1).SkillUsing = RefCast<EntityRefSkill>(live->EntityRef());
        f.hero->HeroStats.IsSpecialMove = true;
        // Two enemies around the bot make the melee hero slip away too.
        Hero* second = NotNull(f.frame->CreateHero());
        f.Ready(*second, TeamId::RED);
        f.brain->BotSensor.listInfoEnemies[1].player = RefCast<EntityRefHero>(second->EntityRef());
        const QRunAfterAttackAssasin assassin;
        const QRunAfterAttackMelee meleeAction;
        // The two classes are siblings, so one side is cast to the base to give the conditional a
        // common type.
        const QGoapAction& action = melee ? static_cast<const QGoapAction&>(meleeAction) : assassin;
        QGoapActionEntity& entity = f.Entity();
        int ticks = 0;
        EXPECT_TRUE(f.Run(action, entity, 200, &ticks));
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, 1);
        // With a tolerance of 0.04 the ranges are 0.16 to 0.24 and 0.29 to 0.37. They do not
        // overlap, so mixing up the two waits would show.
        EXPECT_NEAR(Seconds(f, ticks), melee ? 0.2 : 0.33, 0.04);
    }
}

TEST(RunAfter, AMeleeHeroWithAReadyWeaponIsDoneAtOnce) {
    const QRunAfterAttackMelee action;
    ActionFixture f;
    f.Begin(BotLevel::GOLD);
    int ticks = 0;
    EXPECT_TRUE(f.Run(action, f.Entity(), 50, &ticks));
    EXPECT_EQ(ticks, 1);
}

TEST(RunAfter, AMarksmanWaitsForItsDashToEnd) {
    const QRunAfterAttackMark action;
    ActionFixture f;
    f.Begin(BotLevel::GOLD);
    // The elapsed time equals the trigger time, so the weapon is ready and only the special move
    // can delay the end.
    f.hero->Weapon.WpTimeTrigger = FP::FromInt(3);
    f.hero->Weapon.CurrentTimeTrigger = FP::FromInt(3);  // ready to fire again
    f.hero->HeroStats.IsSpecialMove = true;
    QGoapActionEntity& entity = f.Entity();
    // False means the 30 ticks ran out, not that the action failed: the same entity goes on to
    // finish below.
    EXPECT_FALSE(f.Run(action, entity, 30)) << "still dashing after half a second";
    EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, 0) << "a new entity starts in the first phase";
    f.hero->HeroStats.IsSpecialMove = false;
    EXPECT_TRUE(f.Run(action, entity, 30)) << "a ready weapon ends it once the dash is over";
    EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
}

TEST(RunAfter, NoEnemyLeftFailsTheMarksmanAndStopsALongGunAiming) {
    const QRunAfterAttackMark action;
    ActionFixture f;
    f.Begin(BotLevel::GOLD);
    f.hero->Fields.HeroType = static_cast<uint8_t>(HeroType::THUNDER_0d);
    // The start fails, yet it must still drop the aim, or the gun would stay in its prepared state
    // with nobody to shoot at.
    f.hero->Weapon.IsPrepareFire = true;
    f.enemy->HeroStats.IsDie = true;
    f.brain->BotWorldState.EnemiesAliveInMap = 0;
    EXPECT_FALSE(action.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    EXPECT_FALSE(f.hero->Weapon.IsPrepareFire);

    // In the same situation the assassin reports success and is done without a single tick.
    const QRunAfterAttackAssasin assassin;
    QGoapActionEntity& entity = f.Entity();
    EXPECT_TRUE(assassin.InitPerform(*f.frame, *f.hero, entity, *f.brain)) << "no star near: done";
    EXPECT_TRUE(entity.QGoapActionData.wasDone);
}

}  // namespace
}  // namespace Lockstep::test
