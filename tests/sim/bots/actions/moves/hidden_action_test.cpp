/*
 * Tests the two waiting moves of a hidden bot, one for the assassin and one for the marksman.
 * HiddenFixture starts the bot invisible, since the assassin's move is refused otherwise. The
 * tests start a move, run one interval check and read the walk target, the goal and wasDone, which
 * marks the end of the wait while the check itself still returns true.
 */
#include "sim/bots/actions/moves/hidden_actions.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

struct HiddenFixture : MoveFixture {
    HiddenFixture() { hero->HeroStats.IsInvisible = true; }
};

TEST(HiddenAction, OnlyAnInvisibleBotHides) {
    const QAssasinHiddenAction move;
    HiddenFixture f;
    EXPECT_TRUE(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
    f.hero->HeroStats.IsInvisible = false;
    EXPECT_FALSE(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
}

TEST(HiddenAction, TheAssassinStepsAheadToTheSideOfItsIndex) {
    const QAssasinHiddenAction move;
    for (int index : {2, 3}) {
        HiddenFixture f;
        f.hero->Fields.index = index;
        // Emptying the slot keeps a strike from replacing the small step that is measured below.
        f.brain->BotSensor.listInfoEnemies[0].player = {};  // nobody to strike at
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        // No tick runs in this test, so the bot is still at its starting place and the difference
        // is the step itself.
        const FPVector2 step = f.Target() - f.hero->Transform2D.Position;
        EXPECT_NEAR(step.Magnitude().AsDouble(), 0.1, 0.005);
        EXPECT_GT(step.Y.AsDouble(), 0.0) << "ahead";
        // Index 2 must give a negative x and index 3 a positive one, so neighbours in the index
        // order part to different sides.
        EXPECT_EQ(step.X.AsDouble() < 0.0, index % 2 == 0) << "even to the left, odd to the right";
    }
}

TEST(HiddenAction, TheMarksmanLeavesCoverForAnEnemyJustInReach) {
    const QMarksmanHiddenAction move;
    for (int distance : {6, 7}) {  // weapon range 5, plus 1
        HiddenFixture f;
        // The bot is at x = -4, which puts the enemy at 2 or 3. A distance of 6 equals 5 + 1 and
        // still counts as in reach; 7 does not.
        f.enemy->Transform2D.Position = {FP::FromInt(-4 + distance), FP::_0};
        f.brain->Fields.enemyFocus = {};
        f.brain->Fields.enemyFocus = f.EnemyRef();
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        const bool kept = move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain);
        if (distance == 6) {
            EXPECT_TRUE(kept);
            // Success is told by this flag, not by the return value, which is true here as well.
            EXPECT_TRUE(entity.QGoapActionData.wasDone);
            EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
        } else {
            EXPECT_FALSE(entity.QGoapActionData.wasDone);
            EXPECT_NE(f.NamedGoal(), QGoal::ATTACK_ENEMY);
        }
    }
}

TEST(HiddenAction, LosingCoverOrAFallenStarEndsTheWait) {
    const QMarksmanHiddenAction marksman;
    const QAssasinHiddenAction assassin;
    for (const QGoapActionGold* move :
         {static_cast<const QGoapActionGold*>(&marksman), static_cast<const QGoapActionGold*>(&assassin)}) {
        for (bool fallen : {false, true}) {
            HiddenFixture f;
            // One variable sets both conditions so that each case has a single reason to end:
            // visible with the star still up, or hidden with the star fallen.
            f.hero->HeroStats.IsInvisible = fallen;
            f.brain->BotWorldState.SuperstarHasFallen = fallen;
            QGoapActionEntity& entity = f.Entity();
            ASSERT_TRUE(move->InitPerform(*f.frame, *f.hero, entity, *f.brain));
            EXPECT_TRUE(move->CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
            EXPECT_TRUE(entity.QGoapActionData.wasDone);
        }
    }
}

}  // namespace
}  // namespace Lockstep::test
