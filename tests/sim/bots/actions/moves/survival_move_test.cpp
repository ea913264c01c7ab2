/*
 * Tests the moves of solo survival: searching a box, returning to the safe zone and lying in
 * ambush in a bush. SurvivalFixture builds a match in that mode with a shrinking zone and puts the
 * enemy 30 units out. The tests start a move, change the world under it, such as breaking the box
 * or clearing a flag, and then use Run to see whether it ends in success or failure.
 */
#include "sim/bots/actions/moves/survival_moves.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The six survival moves are solo survival's, where the bots heed the safe zone.
struct SurvivalFixture : ActionFixture {
    SurvivalFixture() {
        AllGoals();
        auto data = std::make_unique<QuietMode>();
        data->gameMode = InGameMode::SOLO_SURVIVAL;
        const QuietMode& mode = AddAsset(assets, std::move(data), "mode");
        Begin(BotLevel::GOLD);
        // The mode is read through the controller's game data, so the asset has to be linked here
        // to make this a survival match.
        frame->Global().gameController._gameData = RefOf<BaseGameData>(&mode);
        frame->Global().SurvivalGameController.UpdateSafezoneType = SurvivalUpdateSafezoneType::SHRINKING;
        enemy->Transform2D.Position = {FP::FromInt(30), FP::_0};
    }
    BoxItem& Box(FP x, int16_t collider) {
        BoxItem& box = *NotNull(frame->CreateBoxItem());
        box.Transform2D.Position = {x, FP::_0};
        box.Fields.colliderID = collider;
        // The new box also becomes the bot's chosen one, so a test that never calls this has no
        // box to search.
        brain->Fields.boxFocus = box.EntityRef();
        return box;
    }
};

TEST(SurvivalMove, AStandingBoxFarAwayIsPlannedOnlyWithoutACollider) {
    const QMoveFindBoxSurvival action;
    EXPECT_TRUE(action.PreCheckProceduralPrecondition(QWorldState::DONE_MOVE_FLANKER_FIND_TARGET));
    // Distance and position are the same in both cases, so the collider id alone decides: 1 is
    // refused and 0 is planned.
    for (int16_t collider : {1, 0}) {
        SurvivalFixture f;
        f.Box(FP::FromInt(8), collider);
        EXPECT_EQ(action.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain), collider == 0)
            << "a box exactly 8 units away, collider " << collider;
    }
    SurvivalFixture f;
    EXPECT_FALSE(action.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no box chosen";
}

TEST(SurvivalMove, ABrokenBoxThatDroppedNothingFailsTheSearch) {
    const QMoveFindBoxSurvival action;
    SurvivalFixture f;
    BoxItem& box = f.Box(FP::FromInt(3), 0);
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // Broken after the start, so the running move has to notice it. The drop count was never
    // raised, and with nothing to collect the run fails.
    box.Fields.isDestroy = true;
    EXPECT_FALSE(f.Run(action, entity, 60));

    // A drop beside the box is taken instead.
    SurvivalFixture g;
    BoxItem& other = g.Box(FP::FromInt(3), 0);
    QGoapActionEntity& search = g.Entity();
    ASSERT_TRUE(action.CheckProceduralPrecondition(*g.frame, *g.hero, search, *g.brain));
    ASSERT_TRUE(action.InitPerform(*g.frame, *g.hero, search, *g.brain));
    other.Fields.isDestroy = true;
    // The count says that something dropped, and the item created next, 1 unit from the box, is
    // what the move should find.
    other.Fields.itemDrops = 1;
    BaseItemDynamic* drop = NotNull(g.frame->CreateBaseItemDynamic());
    drop->Transform2D.Position = {FP::FromInt(4), FP::_0};
    // Clears goals named so far, so TAKE_ITEM below has to come from the run itself.
    g.ClearNamed();
    EXPECT_TRUE(g.Run(action, search, 60));
    EXPECT_EQ(g.brain->Fields.starFocus, drop->EntityRef());
    EXPECT_EQ(g.NamedGoal(), QGoal::TAKE_ITEM);
}

TEST(SurvivalMove, BackIntoTheZoneThenDone) {
    const QMoveToSafezone action;
    SurvivalFixture f;
    BaseZone& zone = *NotNull(f.frame->CreateBaseZone());
    zone.Fields.radius = FP::FromInt(10);
    zone.Transform2D.Position = {FP::FromInt(20), FP::_0};
    f.brain->BotWorldState.IsOutSideSafezone = true;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    ASSERT_TRUE(action.Perform(*f.frame, *f.hero, entity, *f.brain));
    // The zone's centre is at x = 20 with a radius of 10, so its border facing the bot is at x =
    // 10, and 3 units further in gives 13.
    EXPECT_EQ(f.hero->NavMeshAgent.Target, (FPVector2{FP::FromInt(13), FP::_0})) << "3 units inside the border";
    // The bot isn't walked there; clearing the flag stands for its arrival, and the move then
    // finishes with success.
    f.brain->BotWorldState.IsOutSideSafezone = false;
    EXPECT_TRUE(f.Run(action, entity, 60));
}

TEST(SurvivalMove, TheAmbushNeedsAFocusAndEndsOnceTheBotIsSeen) {
    const QHiddenInBushSurvival action;
    SurvivalFixture f;
    f.brain->Fields.enemyFocus = {};
    // Without an enemy in focus there is nobody to wait for, and the start fails.
    EXPECT_FALSE(action.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
    f.brain->Fields.enemyFocus = f.EnemyRef();
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(action.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // Cleared after the start, so losing cover ends an ambush already under way. That counts as
    // done, not as failed.
    f.hero->HeroStats.IsInvisible = false;
    EXPECT_TRUE(f.Run(action, entity, 60)) << "no longer hidden";
}

}  // namespace
}  // namespace Lockstep::test
