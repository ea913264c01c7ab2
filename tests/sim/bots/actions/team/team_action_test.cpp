/*
 * Runs the attack-together and cover-team actions directly, without the planner, on a bot that
 * holds a team request. TeamFixture sets up the bases, the team-mate and the bot's sensor entry
 * for it; Ask then writes the request into the bot's brain. Each test calls InitPerform itself,
 * with the procedural check or Perform around it where needed. The outcome is read from the goal
 * the action named, the entity's done flag, the navigation target and the request, which is back
 * to NONE once an action has started.
 */
#include "sim/bots/actions/team/team_actions.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// A blue team-mate at (-2, 0) asks the bot at the origin for help against
// the red enemy.
struct TeamFixture : ActionFixture {
    Hero* mate = nullptr;
    TeamFixture() {
        AllGoals();
        Begin(BotLevel::GOLD);
        frame->Global().gameController.baseBluePosition = {FP::FromInt(-10), FP::_0};
        frame->Global().gameController.baseRedPosition = {FP::FromInt(10), FP::_0};
        mate = NotNull(frame->CreateHero());
        Ready(*mate, TeamId::BLUE);
        mate->Transform2D.Position = {FP::FromInt(-2), FP::_0};
        brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(mate->EntityRef());
    }
    // Replaces the whole request, so an earlier one is lost. The mate and the fixture's enemy are
    // the heroes named in it whatever the type, even NONE.
    void Ask(TeamActionType type, bool high) {
        brain->TeamBotCommuncation = {type, RefCast<EntityRefHero>(mate->EntityRef()), EnemyRef(), high};
    }
};

TEST(AttackTogether, AnAssassinDashesWalksOrAttacksByDistance) {
    const QAttackTogether_Team action;
    struct Case {
        int tenths;  // the enemy's distance in tenths of a unit; the weapon reaches 5
        QGoal goal;  // ROAMING: it walks toward the enemy
    };
    // With a reach of 5, an enemy at 5.6 is far enough away for a dash, one at 5.2 is out of reach
    // but too near to dash at, and one at 4.8 can be hit at once.
    for (const Case c : {Case{56, QGoal::SKILLMOVE_APPROACH}, {52, QGoal::ROAMING}, {48, QGoal::ATTACK_ENEMY}}) {
        TeamFixture f;
        f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::ASSASIN);
        f.brain->BotWorldState.nextSkillMove = 1;
        // 56 tenths become 5.6 units; the few raw units on top are tiny beside the 0.4 between two
        // cases.
        f.enemy->Transform2D.Position = {FP::FromInt(c.tenths) * FP::_0_10 + FP::FromRaw(7), FP::_0};
        f.Ask(TeamActionType::ATTACK_TOGETHER, false);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
        f.ClearNamed();
        // A false return is no failure here: for the dash and the attack the action names another
        // goal to take over, and just the walk goes on under this action.
        const bool walks = action.InitPerform(*f.frame, *f.hero, entity, *f.brain);
        EXPECT_EQ(walks, c.goal == QGoal::ROAMING) << c.tenths;
        EXPECT_EQ(f.NamedGoal(), c.goal) << c.tenths;
        EXPECT_EQ(f.brain->TeamBotCommuncation.actionType, TeamActionType::NONE) << "the request is consumed";
    }
}

TEST(AttackTogether, ANormalCallGivesWayToTheBotsOwnFightAndAGoneEnemyFails) {
    const QAttackTogether_Team action;
    for (bool high : {false, true}) {
        TeamFixture f;
        // At 9 units the enemy is beyond the weapon's reach while another fight is close.
        // InitPerform returns true for both calls, so the done flag tells them apart: a normal
        // call ends at once, a high one sets off.
        f.enemy->Transform2D.Position = {FP::FromInt(9), FP::_0};
        f.brain->Fields.enemiesInCloseSight = 1;
        f.Ask(TeamActionType::ATTACK_TOGETHER, high);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.wasDone, !high);
        if (high) {
            EXPECT_EQ(f.hero->NavMeshAgent.Target, f.setLogic->backward);
        }
    }
    TeamFixture f;
    f.Ask(TeamActionType::ATTACK_TOGETHER, true);
    f.enemy->HeroStats.IsDie = true;
    EXPECT_FALSE(action.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
}

TEST(CoverTeam, StopsOnceAheadOfTheTeamMateAndFailsWithoutOne) {
    const QCoverTeamAction action;
    TeamFixture f;
    f.hero->Transform2D.Position = {FP::FromInt(-8), FP::_0};
    f.Ask(TeamActionType::COVER_ME, false);
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.brain->TeamBotCommuncation.actionType, TeamActionType::NONE);
    f.Ask(TeamActionType::NONE, false);  // the request's heroes stay known to the action
    // True means that Perform did not fail, not that it is finished; completion shows in wasDone
    // alone.
    EXPECT_TRUE(action.Perform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_FALSE(entity.QGoapActionData.wasDone) << "behind the team-mate";
    f.hero->Transform2D.Position = {FP::_0, FP::_1};  // ahead of it, 2.2 units away
    EXPECT_TRUE(f.Run(action, entity, 30));

    // The first start consumed its request, so a new one is needed, this time from a mate who is
    // dead.
    f.Ask(TeamActionType::COVER_ME, false);
    f.mate->HeroStats.IsDie = true;
    EXPECT_FALSE(action.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
}

}  // namespace
}  // namespace Lockstep::test
