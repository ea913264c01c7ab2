/*
 * Checks what a bot does around the super star's arrival: waiting near the spawner in one of three
 * roles, escorting the team-mate best placed to take it, and running or striking as king. Seconds
 * sets the countdown, from which the waiting distance and the roles' time windows follow. The
 * actions answer through the stored destination, or by naming a goal and filling in the brain's
 * focus and skill fields for whoever attacks next.
 */
#include "sim/bots/actions/superstar/prepare_actions.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// The super star spawns at (0, 0) from the spawner there; the bot stands 6
// units out of its base at (-10, 0) with a weapon of range 7.
struct PrepareFixture : MoveFixture {
    PrepareFixture() {
        brain->Fields.WPRange = FP::FromInt(7);
        frame->Global().SuperStarSpawner_[0].position = {};
        Seconds(15);
    }
    void Seconds(int t) { frame->Global().gameController.currentTimeSpawnSuperStar = FP::FromInt(t); }
    bool Plannable(const QGoapAction& action) {
        return action.PreCheckProceduralPrecondition(QWorldState::TAKE_SUPER_STAR) &&
               action.CheckProceduralPrecondition(*frame, *hero, Entity(), *brain);
    }
};

TEST(PrepareSuperStar, TheWaitingDistanceShrinksFromTheWeaponRangeToOneUnit) {
    PrepareFixture f;
    // The distance follows 1 + (range - 1) * t / 30, with t held at 30 at most. For range 7 and 15
    // s that is 1 + 6 * 0.5 = 4, and at 45 s it stays 7.
    for (auto [t, r] : std::initializer_list<std::pair<int, double>>{{45, 7}, {30, 7}, {15, 4}, {0, 1}}) {
        f.Seconds(t);
        EXPECT_NEAR(PrepareSteps::WaitingDistance(*f.frame, *f.brain).AsDouble(), r, 0.01) << t << " s";
    }
}

TEST(PrepareSuperStar, EachRoleWaitsOnlyInItsWindow) {
    const QPrepareSuperStarAssasin assasin;
    const QPrepareSuperStarMarkman markman;
    const QPrepareSuperStarTanker tanker;
    PrepareFixture f;
    f.hero->Transform2D.Position = {FP::FromInt(-8), FP::_0};  // beyond the 7 units of R(31 s)
    f.Seconds(31);
    EXPECT_TRUE(f.Plannable(assasin));
    EXPECT_FALSE(f.Plannable(markman)) << "the marksman waits from 31 s on";
    EXPECT_TRUE(f.Plannable(tanker));
    f.Seconds(32);
    EXPECT_FALSE(f.Plannable(assasin));
    EXPECT_FALSE(f.Plannable(tanker));
    // The waiting distance is now 1 + 6 * 10 / 30 = 3. At 8 units out the bot still has a way to
    // go, so health alone decides the next two checks; at 2 units it is already there.
    f.Seconds(10);
    f.hero->EntityHealthComponent = {FP::FromRaw(39318), FP::_1, true};
    EXPECT_FALSE(f.Plannable(assasin)) << "an assassin at just under six tenths";
    f.hero->EntityHealthComponent = {FP::FromRaw(39319), FP::_1, true};
    EXPECT_TRUE(f.Plannable(assasin));
    f.hero->Transform2D.Position = {FP::FromInt(-2), FP::_0};
    EXPECT_FALSE(f.Plannable(assasin)) << "already within the waiting distance";
    f.brain->BotWorldState.SuperstarHasFallen = true;
    for (const QGoapAction* action : std::initializer_list<const QGoapAction*>{&assasin, &markman, &tanker}) {
        EXPECT_FALSE(f.Plannable(*action)) << "the star is down";
    }
}

TEST(PrepareSuperStar, APreparingBotWaitsByTheSpawnUntilItCanStrike) {
    const QPrepareSuperStarAssasin assasin;
    PrepareFixture f;
    f.enemy->Transform2D.Position = {FP::FromInt(11), FP::FromInt(7)};
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(assasin.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // The result is not used: five ticks are only meant to let the action choose its waiting
    // point, and the same entity goes on waiting below.
    f.Run(assasin, entity, 5);
    EXPECT_NEAR(FPVector2::Distance(f.Target(), {}).AsDouble(), 4.0, 0.02) << "R(15 s) from the star's spawn";
    EXPECT_LT(f.Target().X.AsDouble(), 0.0) << "on its own side, within 60 degrees of the line home";

    f.brain->Fields.enemiesInFarSight = 1;  // an enemy in sight and the gun loaded: think again
    EXPECT_FALSE(f.Run(assasin, entity, 10));
    EXPECT_EQ(f.NamedGoal(), QGoal::THINKING);
}

TEST(PrepareSuperStar, TheTankHoldsTheLineFromTheSpawnerTowardItsSide) {
    const QPrepareSuperStarTanker tanker;
    PrepareFixture f;
    f.brain->Fields.WPRange = FP::FromInt(6);
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(tanker.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    const FPVector2 to = entity.QGoapActionData.cachedPosition;
    EXPECT_NEAR(FPVector2::Distance(to, {}).AsDouble(), 5.0, 0.01) << "range 6 less one";
    // The cosine of 20 degrees is about 0.94, so a point 5 units out within that angle has x near
    // -4.7 or less. The 5 also shows that the tank does not use the shrinking distance, which
    // would be 3.5 for range 6 at 15 s.
    EXPECT_LT(to.X.AsDouble(), -5.0 * 0.94) << "within 20 degrees of the way home";
}

TEST(ProtectTaker, ACrowdControlSkillStopsTheRivalOrTheBotMovesIntoItsRange) {
    for (auto [rivalX, attacks] : std::initializer_list<std::pair<double, bool>>{{5.9, true}, {6.1, false}}) {
        const QProtectPlayerToGetSuperStar protect;
        PrepareFixture f;
        InertSkill& stun = f.NewSkill("stun");
        // With range 4 the skill is used on a rival 5.9 units off but not at 6.1, so the reach
        // goes about 2 units past the skill's own range.
        stun.Range = FP::FromInt(4);
        stun.BotSkillInfo.IsCrowdControlSkill = BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
        f.Arm(1, stun);
        BaseItemDynamic* star = NotNull(f.frame->CreateBaseItemDynamic());
        star->Transform2D.Position = {FP::_0, FP::FromInt(3)};
        f.frame->Global().gameController.SuperStar = RefCast<EntityRefBaseItemDynamic>(star->EntityRef());
        Hero& taker = f.Mate({FP::FromInt(-3), FP::_2});
        f.brain->BotWorldState.highestTeamToGetSuperStar = RefCast<EntityRefHero>(taker.EntityRef());
        // The double merely selects a text, so the position is built in fixed point. Comparing it
        // with == works because both sides come from the same literal.
        f.enemy->Transform2D.Position = {FP::FromInt(-4) + FP::FromText(rivalX == 5.9 ? "5.9" : "6.1"), FP::_0};
        ASSERT_TRUE(f.Plannable(protect));
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(protect.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(protect.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain), !attacks);
        if (attacks) {
            EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
            EXPECT_EQ(f.brain->Fields.nextSkillIndex, 1);
            EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
        } else {
            EXPECT_EQ(entity.QGoapActionData.cachedPosition, f.setLogic->backward);
        }
        f.brain->BotWorldState.highestTeamToGetSuperStar = RefCast<EntityRefHero>(f.hero->EntityRef());
        EXPECT_FALSE(f.Plannable(protect)) << "the taker itself does not escort";
    }
}

TEST(KingAction, TheKingRunsFromTheEnemiesMiddleAndStrikesAFocusInReach) {
    const QActionWhenIsKing king;
    PrepareFixture f;
    Hero* second = NotNull(f.frame->CreateHero());
    f.Ready(*second, TeamId::RED);
    f.enemy->Transform2D.Position = {FP::_2, FP::_0};
    second->Transform2D.Position = {FP::FromInt(4), FP::_0};
    // Sensor slot 0 already belongs to the fixture's enemy. The second hero has to be entered here
    // to count as a seen enemy.
    f.brain->BotSensor.listInfoEnemies[1].player = RefCast<EntityRefHero>(second->EntityRef());
    const FPVector2 escape = QActionWhenIsKing::getPosMoveOutRange(*f.frame, *f.hero, *f.brain);
    EXPECT_NEAR(escape.X.AsDouble(), -11, 0.01) << "from the middle (2.5, 0) away on the king's side, 1 inside "
                                                   "the map's edge at -12 rather than 28 units off";
    EXPECT_NEAR(escape.Y.AsDouble(), 0, 0.01);
    // From 2.5 the full run ends at 2.5 - 28 = -25.5. That lies beyond the former limit of -11 but
    // well inside a map reaching to -40.
    f.frame->Global().botGlobalState.curMapHalfSize = {FP::FromInt(40), FP::FromInt(40)};
    EXPECT_NEAR(QActionWhenIsKing::getPosMoveOutRange(*f.frame, *f.hero, *f.brain).X.AsDouble(), 2.5 - 28, 0.01)
        << "a map wide enough takes the whole 28 units";
    // The small map is put back because the runs below use the same frame.
    f.frame->Global().botGlobalState.curMapHalfSize = {FP::FromInt(12), FP::FromInt(8)};

    f.enemy->Transform2D.Position = {FP::FromInt(6), FP::_0};  // out of reach for the run
    second->Transform2D.Position = {FP::FromInt(8), FP::_0};
    EXPECT_FALSE(f.Plannable(king));
    // Being named in HeroHolding is what makes the hero king; the same scene was refused one line
    // earlier.
    f.frame->Global().gameController.HeroHolding = RefCast<EntityRefHero>(f.hero->EntityRef());
    ASSERT_TRUE(f.Plannable(king));
    QGoapActionEntity& entity = f.Entity();
    EXPECT_FALSE(f.Run(king, entity, 200)) << "with no one in reach each slice ends by failing";
    // Before this the enemies stood 10 and 12 units from the king, both beyond the reach of 8, so
    // only the running part was exercised.
    f.enemy->Transform2D.Position = {FP::FromInt(-6), FP::_0};  // 2 units off, within range 7 + 1
    QGoapActionEntity& next = f.Entity();
    EXPECT_TRUE(f.Run(king, next, 200));
    EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
    EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
}

}  // namespace
}  // namespace Lockstep::test
