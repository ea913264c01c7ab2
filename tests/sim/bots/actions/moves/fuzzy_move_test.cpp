/*
 * Tests the moves steered by the fuzzy scores and the hunt for the nearest player. The tests set
 * the deciding input directly in the bot's world state, start the move and read the walk target
 * and the named goal; the hunt then also runs its interval check, which replaces the target. A
 * false result from the start goes with a goal that should take over.
 */
#include "sim/bots/actions/moves/fuzzy_moves.h"

#include <algorithm>

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

TEST(FuzzyAttackMove, AWeakHealthInputInDangerHandsOverToRecovery) {
    const MoveAttackFuzzyLogic move;
    MoveFixture f;
    f.brain->BotWorldState.FuzzyLogic.lowestAttackPoint = FuzzyPointType::HP_POINT;
    // Danger combined with the health input causes the handover. The next test uses the same input
    // without raising this flag, and there the move starts normally.
    f.setLogic->danger = true;
    EXPECT_FALSE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    EXPECT_EQ(f.NamedGoal(), QGoal::RECOVERY);
}

TEST(FuzzyAttackMove, OtherInputsTakeTheBackwardAttackPoint) {
    const MoveAttackFuzzyLogic move;
    for (FuzzyPointType input : {FuzzyPointType::LEVEL_POINT, FuzzyPointType::HP_POINT}) {
        MoveFixture f;
        f.brain->BotWorldState.FuzzyLogic.lowestAttackPoint = input;
        EXPECT_TRUE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
        // The target is compared by distance, with a margin of 0.01 for fixed-point rounding.
        EXPECT_NEAR(f.DistanceTo(f.setLogic->backward), 0.0, 0.01);
        EXPECT_EQ(f.NamedGoal(), QGoal::ROAMING);
    }
}

TEST(FuzzyFallBackMove, NearTheEnemyBaseItHoldsTheDefensiveZone) {
    const MoveFallBackFuzzy move;
    MoveFixture f;
    f.brain->BotWorldState.FuzzyLogic.highestRetreatPoint = FuzzyPointType::NEAR_ENEMY_BASE_POINT;
    // The bot's side outnumbers the enemy in close sight, 2 to 1.
    f.brain->Fields.teamInCloseSight = 2;
    f.brain->Fields.enemiesInCloseSight = 1;
    EXPECT_TRUE(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    // Measured from the blue base at (-10, 0): the target must lie 8 to 9 units from it.
    const double d = f.DistanceTo({FP::FromInt(-10), FP::_0});
    EXPECT_GE(d, 7.99);
    EXPECT_LE(d, 9.01);
}

TEST(NearestPlayerHunt, ARealPlayerAnywhereBeatsANearerBot) {
    const MoveToNearestPlayerFocus move;
    MoveFixture f;
    Hero* player = NotNull(f.frame->CreateHero());
    f.Ready(*player, TeamId::RED);
    // More than 24 units from the bot at (-4, 0), against 7 for the enemy bot at (3, 0). The
    // player is not entered in the sensor list here, but in the global list of real players.
    player->Transform2D.Position = {FP::FromInt(20), FP::FromInt(5)};
    BotGlobalState& global = f.frame->Global().botGlobalState;
    global.realPlayerCount = 1;
    global.realPlayerInMaps[0] = RefCast<EntityRefHero>(player->EntityRef());
    f.brain->BotWorldState.nearestEnemy = f.EnemyRef();
    EXPECT_EQ(move.UpdateMoveToPlayer(*f.frame, *f.hero, *f.brain), player);
    // The count bounds the global list: its first entry still names the player, yet with a count
    // of 0 it is ignored and the nearest enemy is returned.
    global.realPlayerCount = 0;
    EXPECT_EQ(move.UpdateMoveToPlayer(*f.frame, *f.hero, *f.brain), f.enemy);
}

TEST(NearestPlayerHunt, FewReadySkillsAndNoBushOnlyWait) {
    const MoveToNearestPlayerFocus move;
    MoveFixture f;
    f.brain->BotWorldState.nearestEnemy = f.EnemyRef();
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // Overwrites whatever the start of the move chose. Without this, a target at the backward
    // point could be left from the start, and the test couldn't tell that the interval check had
    // set it.
    f.hero->NavMeshAgent.Target = {FP::FromInt(-30), FP::_0};
    const FPVector2 afterHunt = f.Target();
    EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
    // Waiting is not finishing: the check returns true and the move stays open.
    EXPECT_FALSE(entity.QGoapActionData.wasDone);
    EXPECT_NE(f.Target(), afterHunt) << "the hunt set the backward point";
    EXPECT_NEAR(f.DistanceTo(f.setLogic->backward), 0.0, 0.01) << "and no bush replaced it";
}

TEST(NearestPlayerHunt, WithSkillsReadyTheHunterClosesToItsWeaponReach) {
    const MoveToNearestPlayerFocus move;
    for (int range : {3, 12}) {
        MoveFixture f;
        f.brain->Fields.WPRange = FP::FromInt(range);
        f.enemy->Transform2D.Position = {FP::FromInt(16), FP::_0};
        f.brain->BotWorldState.nearestEnemy = f.EnemyRef();
        // Two ready skills are what sets this case apart from the waiting one above.
        f.hero->SkillButtonController.Skills0.SkillState = SkillState::READY;
        f.hero->SkillButtonController.Skills1.SkillState = SkillState::READY;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(move.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_TRUE(move.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        // A reach of 3 gives a distance of 3, while a reach of 12 is capped at 8. The enemy is at
        // x = 16 and the bot starts 20 units away, so both distances require closing in.
        EXPECT_NEAR(f.DistanceTo(f.enemy->Transform2D.Position), std::min(range, 8), 0.01)
            << "a reach of " << range << ": within reach of the target, never more than 8 units off";
        EXPECT_LT(f.Target().X.AsDouble(), 16) << "on the hunter's side";
    }
}

}  // namespace
}  // namespace Lockstep::test
