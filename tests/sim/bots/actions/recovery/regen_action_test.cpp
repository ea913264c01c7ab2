/*
 * Checks how a hurt bot recovers, by walking to a health item or home to its spawn, with a gold
 * and a novice form of each. The fixture supplies a hero, its brain and an item; a test changes
 * some of these and then asks the planning checks, or sets the action up and ticks it with Run.
 * Several tests change the world between set-up and ticking, to see the running action react.
 * Outcomes are read from return values, the navigation target, the named goal and the tick count.
 */
#include "sim/bots/actions/recovery/regen_actions.h"

#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// Starts from a state in which the health item may be planned: 400 health, which the tests read as
// 40 %, and an item two units away as the brain's focus. A test that expects a refusal needs to
// spoil just one condition.
struct RegenFixture : ActionFixture {
    BaseItemDynamic* item = nullptr;
    explicit RegenFixture(BotLevel level = BotLevel::GOLD) {
        Begin(level);
        hero->EntityHealthComponent.CurrentHealth = FP::FromInt(400);
        item = &TakeableItem({FP::_0, FP::_2});
        brain->Fields.miniHPFocus = item->EntityRef();
    }
    // Asks in two stages: the key check for the wanted state first, then the check against the
    // world, which is skipped when the key does not match.
    bool Plannable(const QGoapAction& action) {
        return action.PreCheckProceduralPrecondition(QWorldState::RECOVERY_HP) &&
               action.CheckProceduralPrecondition(*frame, *hero, Entity(), *brain);
    }
};

TEST(RegenActions, TheHealthItemIsPlannedOnlyForAHurtBotOutOfDanger) {
    const QEasyRegenTakeMiniHP gold;
    RegenFixture f;
    EXPECT_TRUE(f.Plannable(gold));
    EXPECT_FALSE(gold.PreCheckProceduralPrecondition(QWorldState::NONE));
    // Each condition is put back before the next is broken, so each refusal has a single cause.
    f.setLogic->danger = true;
    EXPECT_FALSE(f.Plannable(gold)) << "a bot in danger";
    f.setLogic->danger = false;
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(900);
    EXPECT_FALSE(f.Plannable(gold)) << "at nine tenths";
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(400);
    f.brain->Fields.miniHPFocus = EntityRef{};
    EXPECT_FALSE(f.Plannable(gold)) << "no item chosen";

    // A carrier takes the item only within two units.
    f.brain->Fields.miniHPFocus = f.item->EntityRef();
    // Danger stopped the plan above, yet a carrier at exactly 2.0 units still gets it: danger does
    // not hold a carrier back, and the limit is inclusive.
    f.hero->HeroScore.isHoldingSuper = true;
    f.setLogic->danger = true;
    EXPECT_TRUE(f.Plannable(gold)) << "2.0 units";
    f.item->Transform2D.Position = {FP::_0, FP::FromText("2.01")};
    EXPECT_FALSE(f.Plannable(gold)) << "2.01 units";
}

TEST(RegenActions, TheNoviceItemBarIsTheAssetsFraction) {
    QEasyRegenTakeMiniHPNovice novice;
    RegenFixture f(BotLevel::RECRUIT);
    EXPECT_TRUE(f.Plannable(novice)) << "40 % is below 75 %";
    novice.miniPercentToTakeMiniHP = FP::FromText("0.3");
    EXPECT_FALSE(f.Plannable(novice));
    // Health and maximum are both zero, which must not end in a division by zero. The share counts
    // as 0, which is below 0.3, so the item is planned; with the bar at 0 too, the last check
    // fails because the comparison is strict.
    f.hero->EntityHealthComponent = {FP::_0, FP::_0, true};
    EXPECT_TRUE(f.Plannable(novice)) << "no maximum counts as 0 %";
    novice.miniPercentToTakeMiniHP = FP::_0;
    EXPECT_FALSE(f.Plannable(novice));
}

TEST(RegenActions, TheItemWalksGoToTheItemAndEndWhenItIsGoneOrAFightIsOn) {
    const QEasyRegenTakeMiniHP gold;
    const QEasyRegenTakeMiniHPNovice novice;
    for (const QGoapAction* action : std::initializer_list<const QGoapAction*>{&gold, &novice}) {
        for (bool taken : {true, false}) {
            RegenFixture f;
            QGoapActionEntity& entity = f.Entity();
            // Planning runs while the item is still there. Only then is it taken or an enemy
            // brought close, so the action itself must notice the change.
            ASSERT_TRUE(action->CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
            if (taken) {
                f.item->ItemInfo.isDestroy = true;
            } else {
                f.brain->Fields.enemiesInCloseSight = 1;  // and the gun is loaded
            }
            int ticks = 0;
            if (action == &gold) {
                ASSERT_TRUE(action->InitPerform(*f.frame, *f.hero, entity, *f.brain) || taken);
                if (taken) continue;  // the gold set-up refuses a gone item
            }
            const bool ok = f.Run(*action, entity, 100, &ticks);
            if (taken && action == &novice) {
                EXPECT_FALSE(ok) << "the novice's first call refuses a gone item";
                continue;
            }
            EXPECT_TRUE(ok);
            EXPECT_EQ(f.hero->NavMeshAgent.Target, f.item->Transform2D.Position);
            EXPECT_LT(ticks, 20) << "ends at the first recheck";
        }
    }
    // No enemy about: the walk lasts its ten seconds.
    RegenFixture f;
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(gold.CheckProceduralPrecondition(*f.frame, *f.hero, entity, *f.brain));
    int ticks = 0;
    // Run gives false when its ticks run out first, so true means the walk ended by itself within
    // 2000 ticks. Nine seconds leaves a margin below the full ten.
    EXPECT_TRUE(f.Run(gold, entity, 2000, &ticks));
    EXPECT_GT(ticks, 9 * f.frame->SimulationRate());
}

TEST(RegenActions, TheGoldHomeWalkHeadsForSpawnAndFailsWithoutAFocus) {
    const QRegenBaseHome home;
    RegenFixture f;
    EXPECT_TRUE(f.Plannable(home));
    f.hero->HeroScore.isHoldingSuper = true;
    EXPECT_FALSE(f.Plannable(home)) << "a carrier does not go home";
    f.hero->HeroScore.isHoldingSuper = false;

    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(home.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.hero->NavMeshAgent.Target, f.hero->Fields.posSpawm);
    f.brain->Fields.enemyFocus = EntityRefHero{};
    EXPECT_FALSE(f.Run(home, entity, 100)) << "the focus went missing";

    QGoapActionEntity& none = f.Entity();
    EXPECT_FALSE(home.InitPerform(*f.frame, *f.hero, none, *f.brain)) << "no focus to start with";
}

TEST(RegenActions, TheGoldHomeWalkEndsRecoveredOrLeavesForAFight) {
    const QRegenBaseHome home;
    {
        RegenFixture f;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(home.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(900);
        EXPECT_TRUE(f.Run(home, entity, 100));
    }
    {
        // Healthy enough, outside the base zone and an enemy in sight: think again.
        RegenFixture f;
        f.AllGoals();
        // 76 % is too little to end the walk as recovered, as the last case shows, yet enough to
        // break it off for a fight outside the base.
        f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(760);
        f.brain->Fields.enemiesInFarSight = 1;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(home.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_FALSE(f.Run(home, entity, 100));
        EXPECT_EQ(f.NamedGoal(), QGoal::THINKING);
    }
    {
        // The super star picked up on the way: the carrier thinks again.
        RegenFixture f;
        f.AllGoals();
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(home.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        f.hero->HeroScore.isHoldingSuper = true;
        EXPECT_FALSE(f.Run(home, entity, 100));
        EXPECT_EQ(f.NamedGoal(), QGoal::THINKING);
    }
    {
        // At home with 76 % and nobody calling: it stays until recovered.
        RegenFixture f;
        f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(760);
        f.brain->BotWorldState.IsInAllyBasezone = true;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(home.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        int ticks = 0;
        // A false from Run could also be a failure, so the count of 60 is what shows the walk
        // still going when the ticks ran out.
        EXPECT_FALSE(f.Run(home, entity, 60, &ticks) || entity.QGoapActionData.wasDone);
        EXPECT_EQ(ticks, 60) << "still walking";
    }
}

TEST(RegenActions, AtItsSpawnInAMapWithoutBasesTheHomeWalkKeepsMovingAboutIt) {
    const QRegenBaseHome home;
    for (bool inBase : {false, true}) {
        RegenFixture f(BotLevel::RECRUIT);
        // The hero already stands on its destination, so a target equal to posSpawm would leave it
        // motionless. One direct recheck must give it a point elsewhere.
        f.hero->Transform2D.Position = f.hero->Fields.posSpawm;
        f.brain->BotWorldState.IsInAllyBasezone = inBase;
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(home.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        ASSERT_TRUE(home.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
        const FPVector2 off = f.hero->NavMeshAgent.Target - f.hero->Fields.posSpawm;
        EXPECT_GT(off.Magnitude(), FP::_0) << (inBase ? "in its base" : "in no base") << ": it does not stand";
        if (!inBase) {
            EXPECT_LE(FPMath::Abs(off.X), FP::_1);
            EXPECT_LE(FPMath::Abs(off.Y), FP::_1);
        }
    }
}

TEST(RegenActions, TheNoviceHomeWalkQueuesNoButtonUnlessAMoveSkillIsThere) {
    const QRegenBaseHomeNovice home;
    {
        // No move skill: a fresh entity's button 0 is never cast.
        RegenFixture f(BotLevel::RECRUIT);
        InertSkill& skill = f.NewSkill("zero");
        // Button 0 is armed and ready, so it could be cast if the index stayed at zero. The first
        // Perform has to store -1, meaning no button is queued.
        f.Arm(0, skill);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(home.Perform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
        EXPECT_EQ(f.hero->NavMeshAgent.Target, f.hero->Fields.posSpawm);
        EXPECT_EQ(f.hero->SkillButtonController.Skills(0).SkillState, SkillState::READY);
    }
    {
        // A move skill and no enemy close: cast toward spawn when the first
        // wait ends, then done.
        RegenFixture f(BotLevel::RECRUIT);
        InertSkill& dash = f.NewSkill("dash");
        dash.BotSkillInfo.isMoveSkill = true;
        dash.BotSkillInfo.RangeMove = FP::FromInt(3);
        f.Arm(1, dash);
        f.brain->BotWorldState.nextSkillMove = 1;
        QGoapActionEntity& entity = f.Entity();
        int ticks = 0;
        EXPECT_TRUE(f.Run(home, entity, 200, &ticks));
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
        // The hero starts at the origin and its spawn lies along negative x, so a move of range 3
        // aims at (-3, 0).
        EXPECT_EQ(f.hero->NavMeshAgent.Target, (FPVector2{FP::FromInt(-3), FP::_0}));
        EXPECT_NEAR(static_cast<double>(ticks) / f.frame->SimulationRate(), 1.0, 0.05) << "after the first second";
    }
    {
        // No focus enemy at the recheck: fails.
        RegenFixture f(BotLevel::RECRUIT);
        f.brain->Fields.enemyFocus = EntityRefHero{};
        EXPECT_FALSE(f.Run(home, f.Entity(), 100));
    }
}

}  // namespace
}  // namespace Lockstep::test
