/*
 * Covers the approaches that bring a bot into weapon range of its focus, one for each fighting
 * style. In the planner they supply what the weapon attack requires. While running they steer to
 * the stand-off point held in setLogic->backward, and finish once the focus is in range with a
 * clear line. The tests also cover what interrupts them: a dead focus, an obstacle, a stand-off
 * that cannot be reached, or a skill that is better used first. Most cases loop over the four
 * actions with a new fixture for each, so no state carries over.
 */
#include "sim/bots/actions/kill/go_to_target.h"

#include "sim/bots/actions/kill/weapon_attacks.h"
#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// Owns the four actions and hands out plain pointers to them, so an Approaches object must outlive
// the list that All returns. The names feed SCOPED_TRACE, which tells a failing loop pass apart
// from the others.
struct Approaches {
    QGoToTargetAttAssa assassin;
    QGoToTargetAttMark marksman;
    QGoToTargetAttMarkCharge charge;
    QGoToTargetAttTanker tanker;
    std::vector<std::pair<const char*, const QGoToTargetBase*>> All() const {
        return {{"assassin", &assassin}, {"marksman", &marksman}, {"charge", &charge}, {"tanker", &tanker}};
    }
};

TEST(GoToTarget, LeadsIntoTheWeaponAttack) {
    const Approaches approaches;
    const QWeaponAttack attack;
    for (const auto& [name, action] : approaches.All()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(action->PreCheckProceduralPrecondition(QWorldState::KILL_ENEMY));
        // An ASSERT, because the next line indexes the first element. The effect has to match the
        // attack's first precondition, or the planner could not chain the two.
        ASSERT_EQ(action->effects.size(), 1u);
        EXPECT_EQ(action->effects[0].worldState, attack.preconditions[0].worldState);
        EXPECT_TRUE(action->preconditions.empty()) << "a chain can start with it";

        ActionFixture f;
        f.Begin(BotLevel::RECRUIT);
        QGoapActionEntity& entity = f.Entity();
        EXPECT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.enemyFocus, f.EnemyRef()) << "a low bot keeps its focus";
        f.enemy->HeroStats.IsDie = true;
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
    }
}

// A tanker that may only attack in range would fail its approach at once
// beyond the weapon and plan it again, standing still: it is not plannable.
TEST(GoToTarget, ATankerInRangeOnlyPlansNoApproachBeyondItsWeapon) {
    const QGoToTargetAttTanker tanker;
    ActionFixture f;
    f.Begin(BotLevel::PRIVATE);
    // Three combinations pin the rule: one unit beyond the weapon is refused with the flag set,
    // the same distance is allowed without it, and one unit inside is allowed with it.
    f.brain->Fields.IsAttackInRangeOnly = true;
    f.enemy->Transform2D.Position = f.hero->Transform2D.Position + FPVector2{f.brain->Fields.WPRange + FP::_1, FP::_0};
    EXPECT_FALSE(tanker.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
    f.brain->Fields.IsAttackInRangeOnly = false;
    EXPECT_TRUE(tanker.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
    f.brain->Fields.IsAttackInRangeOnly = true;
    f.enemy->Transform2D.Position = f.hero->Transform2D.Position + FPVector2{f.brain->Fields.WPRange - FP::_1, FP::_0};
    EXPECT_TRUE(tanker.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
}

TEST(GoToTarget, WalksUpUntilTheFocusIsInRangeThenIsDone) {
    const Approaches approaches;
    for (const auto& [name, action] : approaches.All()) {
        SCOPED_TRACE(name);
        ActionFixture f;
        f.Begin(BotLevel::PRIVATE);
        f.enemy->Transform2D.Position = {FP::FromInt(12), FP::_0};
        // The stand-off lies at x = 8, four units short of the enemy at x = 12.
        f.setLogic->backward = {FP::FromInt(8), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        // A few ticks out of range: the bot is sent toward its attack position.
        for (int i = 0; i < 15; ++i) {
            // The loop does by hand what Run does elsewhere, so that each tick can be asserted.
            // InitPerform must come before the first Perform, and wasInit keeps it from being
            // repeated.
            if (!entity.QGoapActionData.wasInit) {
                ASSERT_TRUE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
            }
            ASSERT_TRUE(action->Perform(*f.frame, *f.hero, entity, *f.brain));
        }
        EXPECT_FALSE(entity.QGoapActionData.wasDone);
        EXPECT_EQ(f.hero->NavMeshAgent.Target, f.setLogic->backward);

        f.hero->Transform2D.Position = {FP::FromInt(9), FP::_0};  // 3 units: in range with a clear line
        EXPECT_TRUE(f.Run(*action, entity, 100));
    }
}

// A stand-off point in a wall or past the map's edge is as near as the bot
// gets, still out of reach: it then walks at the focus instead of waiting.
TEST(GoToTarget, AnUnreachableStandOffSendsTheBotAtTheFocus) {
    const Approaches approaches;
    for (const auto& [name, action] : approaches.All()) {
        // Compared by address, which works because All returns pointers to the members of this
        // same object.
        if (action == &approaches.charge) continue;  // the charge approach places itself by its own rules
        SCOPED_TRACE(name);
        ActionFixture f;
        f.Begin(BotLevel::PRIVATE);
        const FPVector2 focus{FP::FromInt(12), FP::_0};
        f.enemy->Transform2D.Position = focus;
        // From (8, 3) to the focus at (12, 0) is 4 across and 3 down, so 5 units.
        f.setLogic->backward = {FP::FromInt(8), FP::FromInt(3)};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
        // False here means the action is still running after 15 ticks. The same entity is used
        // again below.
        EXPECT_FALSE(f.Run(*action, entity, 15));
        ASSERT_EQ(f.hero->NavMeshAgent.Target, f.setLogic->backward);

        f.hero->Transform2D.Position = {FP::FromInt(7), FP::_0};  // 5 units off, as near as it could come
        // Marks the agent as arrived although it stands at (7, 0) and not at the stand-off. With
        // the focus still out of reach, the action has to pick a new target, and setting one
        // clears the arrived state.
        f.hero->NavMeshAgent.Arrive();
        EXPECT_FALSE(f.Run(*action, entity, 15));
        EXPECT_EQ(f.hero->NavMeshAgent.Target, focus);
        EXPECT_FALSE(f.hero->NavMeshAgent.HasArrived());
    }
}

TEST(GoToTarget, ALostFocusFailsAndForgetsTheTemporaryFocus) {
    const Approaches approaches;
    for (const auto& [name, action] : approaches.All()) {
        SCOPED_TRACE(name);
        ActionFixture f;
        f.Begin(BotLevel::GOLD);
        f.brain->Fields.tempFocusEnemy = f.EnemyRef();
        // Out of range, so the approach is still under way when the enemy dies. Were the enemy
        // close, the action could finish first and the loss would go unnoticed.
        f.enemy->Transform2D.Position = {FP::FromInt(12), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain));
        f.enemy->HeroStats.IsDie = true;
        EXPECT_FALSE(f.Run(*action, entity, 100));
        EXPECT_EQ(f.brain->Fields.tempFocusEnemy, EntityRefHero{});

        // Now the reference itself is empty, and the start already fails instead of a later tick.
        f.brain->Fields.enemyFocus = {};
        EXPECT_FALSE(action->InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no focus at all";
    }
}

TEST(GoToTarget, ABlockedLineSendsTheBotAroundAndAProjectileIgnoresIt) {
    const Approaches approaches;
    for (bool projectile : {false, true}) {
        ActionFixture f;
        f.Begin(BotLevel::PRIVATE);
        // The enemy is otherwise in range, so only the obstacle can hold the tanker back. With a
        // projectile attack it is done within three ticks; without one it keeps moving.
        f.brain->BotSensor.listInfoEnemies[0].WasBlockByObstacle = true;
        f.brain->Fields.IsProjectileAttack = projectile;
        // A target other than zero, so that the zero vector expected below proves the action has
        // written it.
        f.hero->NavMeshAgent.Target = {FP::FromInt(5), FP::FromInt(5)};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(approaches.tanker.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(f.Run(approaches.tanker, entity, 3), projectile);
        if (!projectile) {
            EXPECT_EQ(f.hero->NavMeshAgent.Target, FPVector2{}) << "the logic's blocked position";
        }
    }
}

TEST(GoToTarget, ATankerHandsOverToACrowdControlSkillThatReaches) {
    const Approaches approaches;
    ActionFixture f;
    f.AllGoals();
    InertSkill& stun = f.NewSkill("stun");
    stun.BotSkillInfo.IsCrowdControlSkill = BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
    // The stun reaches 8 units and the enemy stands at 7, so it can be cast from here. The
    // approach fails on purpose: it stores button 2 as the next skill and names the attack goal,
    // so a new plan can use it.
    stun.Range = FP::FromInt(8);
    f.Begin(BotLevel::GOLD);
    f.Arm(2, stun);
    f.enemy->Transform2D.Position = {FP::FromInt(7), FP::_0};
    QGoapActionEntity& entity = f.Entity();
    // Cleared before the start, so the goal read at the end comes from the approach and not from
    // the setup.
    f.ClearNamed();
    ASSERT_TRUE(approaches.tanker.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_FALSE(f.Run(approaches.tanker, entity, 10));
    EXPECT_EQ(f.brain->Fields.nextSkillIndex, 2);
    EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
}

}  // namespace
}  // namespace Lockstep::test
