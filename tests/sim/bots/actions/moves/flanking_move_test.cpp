/*
 * Checks whom the flanking and sneaking moves pick, which side and bush they use, and when they
 * are planned or hand over to another goal. FlankFixture writes the enemies straight into the
 * sensor slots and arms a movement skill, since the moves read both from the bot's state. Some
 * tests call a single helper such as FindEnemyToFlanker, others go through the precondition, the
 * start or the interval check.
 */
#include "sim/bots/actions/moves/flanking_moves.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

EntityRefHero Ref(const Hero& h) { return RefCast<EntityRefHero>(h.EntityRef()); }

struct FlankFixture : MoveFixture {
    // Slot 0 reuses the fixture's own enemy, while another slot creates a hero, which has to be
    // readied for the red team first. The sensor slot is rewritten either way, so a second call
    // with the same slot replaces the entry.
    Hero& Enemy(int slot, HeroRole role, bool bot, FPVector2 at) {
        Hero* e = slot == 0 ? enemy : NotNull(frame->CreateHero());
        if (slot != 0) Ready(*e, TeamId::RED);
        e->Fields.HeroRole = static_cast<uint8_t>(role);
        e->Fields.IsBot = bot;
        e->Transform2D.Position = at;
        brain->BotSensor.listInfoEnemies[slot].player = Ref(*e);
        return *e;
    }
    void Jump(int range) {
        InertSkill& dash = NewSkill("dash");
        dash.BotSkillInfo.isMoveSkill = true;
        dash.BotSkillInfo.RangeMove = FP::FromInt(range);
        Arm(1, dash);
        // Must name the same button that the dash was armed on, here 1.
        brain->BotWorldState.nextSkillMove = 1;
        brain->BotWorldState.numberSkillMove = 1;
    }
};

TEST(FlankerMove, PicksTheSoftestNonTank) {
    FlankFixture f;
    f.Enemy(0, HeroRole::TANKER, false, {FP::_2, FP::_0});
    EXPECT_EQ(QMoveAttackFlankerAssasin::FindEnemyToFlanker(*f.frame, *f.hero, *f.brain), nullptr) << "tanks only";
    Hero& botMarksman = f.Enemy(1, HeroRole::MARKSMAN, true, {FP::_2, FP::_1});
    // The human sits in slot 2 between two bots of the same role, so winning can't come from being
    // first or last in the list.
    Hero& realMarksman = f.Enemy(2, HeroRole::MARKSMAN, false, {FP::_2, FP::_2});
    f.Enemy(3, HeroRole::MARKSMAN, true, {FP::_2, FP::FromInt(3)});
    EXPECT_EQ(QMoveAttackFlankerAssasin::FindEnemyToFlanker(*f.frame, *f.hero, *f.brain), &realMarksman)
        << "30 beats 20";
    // Now all three marksmen score alike and the one in the highest slot, 3, is expected.
    realMarksman.Fields.IsBot = true;
    Hero* later = f.frame->GetHero(f.brain->BotSensor.listInfoEnemies[3].player);
    EXPECT_EQ(QMoveAttackFlankerAssasin::FindEnemyToFlanker(*f.frame, *f.hero, *f.brain), later) << "ties go later";
    (void)botMarksman;
}

TEST(FlankerMove, NearTheTopEdgeItFlanksFromBelow) {
    const QMoveAttackFlankerAssasin move;
    FlankFixture f;
    f.Jump(4);
    // A jump of 4 from y = 6 reaches y = 2 going down in full, but going up it would end at 10 and
    // is cut at 7, leaving 1 unit of room. Both end points get a bush, so the bushes don't decide
    // the side.
    f.enemy->Transform2D.Position = {FP::_2, FP::FromInt(6)};  // up is cut at 7, down at 2
    f.brain->BotWorldState.nearBushes[0] = {FP::_2, FP::_2};
    f.brain->BotWorldState.nearBushes[1] = {FP::_2, FP::FromInt(7)};
    QGoapActionEntity& entity = f.Entity();
    // FindLaneToMove is called without the start of the move, so the target is put on the entity
    // by hand.
    entity.QGoapActionData.enemyFocus = f.EnemyRef();
    move.FindLaneToMove(*f.frame, *f.hero, *f.brain, entity);
    EXPECT_EQ(f.brain->Fields.HeroLane, QHeroLane::BOTTOM);
    EXPECT_EQ(entity.QGoapActionData.cachedPosition, (FPVector2{FP::_2, FP::_2}));
}

TEST(SneakyAssassinMove, NeedsABushWellAwayFromTheTarget) {
    const QMoveAttackSneakyAssasin move;
    // The bushes are about 5 and 9 units from the target, and the nearer one makes the start fail.
    for (int bushX : {8, 12}) {  // the target stands at x = 3
        FlankFixture f;
        f.brain->BotWorldState.nearBushes[0] = {FP::FromInt(bushX), FP::_1};
        EXPECT_EQ(move.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain), bushX == 12);
    }
}

TEST(SneakyAssassinMove, OnceHiddenItHandsOverToTheWaitOrTheStar) {
    const QMoveAttackSneakyAssasin move;
    for (bool starOut : {false, true}) {
        FlankFixture f;
        f.hero->HeroStats.IsInvisible = true;
        f.frame->Global().gameController.middleItemSpawned = starOut ? 1 : 0;
        f.brain->Fields.starFocus = f.enemy->EntityRef();  // any entity stands for a star here
        // Being hidden ends the move in both cases; the spawned middle item decides which goal
        // takes over.
        EXPECT_FALSE(move.CheckIntervalAction(*f.frame, *f.hero, f.Entity(), *f.brain));
        EXPECT_EQ(f.NamedGoal(), starOut ? QGoal::TAKE_ITEM : QGoal::DO_REGION_GOAL);
    }
}

TEST(SneakyMarksmanMove, ALowLevelMarksmanIsNeverPlanned) {
    const QMoveAttackSneakyMarksman move;
    for (int level : {2, 3}) {
        FlankFixture f;
        f.hero->HeroUpgrade.Level = FP::FromInt(level);
        // The same spawn time serves both levels, so level 3 passes and level 2 fails on the level
        // alone.
        f.frame->Global().gameController.currentTimeSpawnMidleItem = FP::FromInt(10);
        EXPECT_EQ(move.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), level == 3);
    }
}

}  // namespace
}  // namespace Lockstep::test
