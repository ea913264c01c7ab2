/*
 * Checks the four bot walks that fetch an EXP orb or a star: when one may be planned, where it
 * sends the bot, and whether it ends in success, in failure or with another goal named. A case
 * builds a CollectFixture, adjusts the brain, the enemy or the orb, and calls Start on an entity
 * from the fixture. Run then ticks the action with that same entity, because the action keeps its
 * progress there. A change made between Start and Run exercises the walk's own rechecks, while one
 * made before Start can also reach the precondition.
 */
#include "sim/bots/actions/items/collect_actions.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// Both brain focuses point at the same orb, so one fixture serves the EXP walks and the star walks
// alike. The enemy starts 20 units out along x, and cases that need a fight move it closer.
struct CollectFixture : ActionFixture {
    BaseItemDynamic* orb = nullptr;
    explicit CollectFixture(BotLevel level = BotLevel::GOLD) {
        Begin(level);
        orb = &TakeableItem({FP::_0, FP::FromInt(6)});
        brain->Fields.expFocus = orb->EntityRef();
        brain->Fields.starFocus = orb->EntityRef();
        enemy->Transform2D.Position = {FP::FromInt(20), FP::_0};
    }
    // A team-mate nearer the orb, walking straight at it.
    Hero& AllyOnTheOrb() {
        // The ally stands at (0, 4), two units short of the orb at (0, 6), and its velocity (0, 1)
        // points straight at it. It goes into slot 1 of the sensor's ally list, which is how the
        // bot gets to know of it.
        Hero* ally = NotNull(frame->CreateHero());
        Ready(*ally, TeamId::BLUE);
        ally->Transform2D.Position = {FP::_0, FP::FromInt(4)};
        ally->DynamicBody.Velocity = {FP::_0, FP::_1};
        brain->BotSensor.listInfoAllies[1].player = RefCast<EntityRefHero>(ally->EntityRef());
        return *ally;
    }
    // The && matters: InitPerform runs only after the precondition has passed on the same entity.
    // Pass that entity on to Run afterwards.
    bool Start(const QGoapAction& action, QGoapActionEntity& entity) {
        return action.CheckProceduralPrecondition(*frame, *hero, entity, *brain) &&
               action.InitPerform(*frame, *hero, entity, *brain);
    }
};

TEST(CollectActions, EachWalkNeedsItsItemAndHeadsForIt) {
    const QNorCollectExp exp;
    const QNorCollectStar star;
    const QNorCollectExpPlat expPlat;
    const QNorCollectStarPlat starPlat;
    for (const QGoapAction* action : std::initializer_list<const QGoapAction*>{&exp, &star, &expPlat, &starPlat}) {
        CollectFixture f;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(*action, entity));
        EXPECT_EQ(f.hero->NavMeshAgent.Target, f.orb->Transform2D.Position);
        f.orb->ItemInfo.isDestroy = true;
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain));
        // Put back before the focuses are cleared, so the next refusal comes from the missing
        // reference and not from the destroyed orb.
        f.orb->ItemInfo.isDestroy = false;
        f.brain->Fields.expFocus = EntityRef{};
        f.brain->Fields.starFocus = EntityRef{};
        EXPECT_FALSE(action->CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no item";
    }
    EXPECT_TRUE(exp.PreCheckProceduralPrecondition(QWorldState::COLLECT_ITEM));
    EXPECT_TRUE(expPlat.PreCheckProceduralPrecondition(QWorldState::COLLECT_EXP));
    CollectFixture f;
    // The star focus still names a valid orb here, so this flag alone causes the refusal.
    f.brain->BotWorldState.SuperstarHasFallen = true;
    EXPECT_FALSE(star.CheckProceduralPrecondition(*f.frame, *f.hero, f.Entity(), *f.brain))
        << "not while the super star lies about";
}

TEST(CollectActions, TheExpWalkLeavesTheOrbToATeamMateAlreadyOnIt) {
    const QNorCollectExp exp;
    CollectFixture f;
    Hero& ally = f.AllyOnTheOrb();
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(f.Start(exp, entity));
    int ticks = 0;
    // The 600 ticks are a cap that keeps a walk which does not end from hanging the test; the real
    // length comes back in ticks.
    EXPECT_TRUE(f.Run(exp, entity, 600, &ticks));
    // Three units from the team-mate toward the bot, then done half a second on.
    EXPECT_EQ(f.hero->NavMeshAgent.Target, (FPVector2{FP::_0, FP::_1}));
    EXPECT_NEAR(FPVector2::Distance(f.hero->NavMeshAgent.Target, ally.Transform2D.Position).AsDouble(), 3.0, 0.01);
    // 0.7 s in all: about 0.2 s until the walk gives way to the team-mate, then the half second.
    EXPECT_NEAR(static_cast<double>(ticks) / f.frame->SimulationRate(), 0.7, 0.05);
}

TEST(CollectActions, TheExpWalkHandsOverToAFightByLevel) {
    const QNorCollectExp exp;
    for (BotLevel level : {BotLevel::GOLD, BotLevel::RECRUIT}) {
        CollectFixture f(level);
        f.AllGoals();
        f.hero->HeroStats.IsCanFire = false;
        // Sight is set by hand, because the fixture's enemy stands 20 units away.
        f.brain->Fields.enemiesInFarSight = 1;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(exp, entity));
        const bool ok = f.Run(exp, entity, 600);
        // The same situation splits by level: gold breaks the walk off and names the attack goal,
        // a recruit reports success.
        if (level == BotLevel::GOLD) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
        } else {
            EXPECT_TRUE(ok) << "a novice just ends the walk";
        }
    }
    // An enemy in sight but no focus to fight: the walk fails.
    CollectFixture f;
    f.brain->Fields.enemiesInFarSight = 1;
    f.brain->Fields.enemyFocus = EntityRefHero{};
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(f.Start(exp, entity));
    EXPECT_FALSE(f.Run(exp, entity, 600));
}

TEST(CollectActions, ThePlatinumWalkAttacksAnEnemyInReachAndWalksOnWithNone) {
    const QNorCollectExpPlat walk;
    {
        CollectFixture f;
        f.AllGoals();
        // Five units away instead of 20, which is near enough for the walk to choose this enemy as
        // its temporary focus.
        f.enemy->Transform2D.Position = {FP::FromInt(5), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(walk, entity));
        EXPECT_FALSE(f.Run(walk, entity, 600));
        EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
        EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
    }
    {
        // Nobody about at all: the walk goes on to its end.
        CollectFixture f;
        // Emptying the sensor slot hides the enemy even though the hero still exists in the frame.
        // The walk then lasts more than four seconds, so the cap is raised to 1000 ticks.
        f.brain->BotSensor.listInfoEnemies[0].player = EntityRefHero{};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(walk, entity));
        int ticks = 0;
        EXPECT_TRUE(f.Run(walk, entity, 1000, &ticks));
        EXPECT_GT(ticks, 4 * f.frame->SimulationRate());
    }
    {
        // The item sight dropped its orb: the walk fails at the recheck.
        CollectFixture f;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(walk, entity));
        // Cleared after Start has passed, so the failure can only come from the check during the
        // walk.
        f.brain->Fields.expFocus = EntityRef{};
        EXPECT_FALSE(f.Run(walk, entity, 600));
    }
}

TEST(CollectActions, ThePlatinumStarWalkStopsForAThreatToTheCarrierOrAFocusInReach) {
    const QNorCollectStarPlat walk;
    {
        // Carrying, with an enemy whose reach plus two covers the bot: done.
        CollectFixture f;
        f.hero->HeroScore.isHoldingSuper = true;
        // A reach of 4 plus 2 gives 6, the same as the enemy's x, so this case sits right on the
        // limit.
        f.enemy->Transform2D.Position = {FP::FromInt(6), FP::_0};
        f.brain->BotSensor.listInfoEnemies[0].RangeCanAttk = FP::FromInt(4);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(walk, entity));
        int ticks = 0;
        EXPECT_TRUE(f.Run(walk, entity, 600, &ticks));
        EXPECT_LT(ticks, 20) << "at the first recheck";
    }
    {
        // A gold bot whose focus stands in weapon reach thinks again.
        CollectFixture f;
        f.AllGoals();
        f.enemy->Transform2D.Position = {FP::FromInt(4), FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(walk, entity));
        EXPECT_FALSE(f.Run(walk, entity, 600));
        EXPECT_EQ(f.NamedGoal(), QGoal::THINKING);
    }
    {
        // The star taken: done.
        CollectFixture f;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(f.Start(walk, entity));
        // Unlike a lost EXP focus, which fails the walk above, a star that is taken on the way
        // counts as success.
        f.orb->ItemInfo.isDestroy = true;
        EXPECT_TRUE(f.Run(walk, entity, 600));
    }
}

}  // namespace
}  // namespace Lockstep::test
