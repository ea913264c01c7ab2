/*
 * Checks two carriers that stay close to their own spawn. One walks to a ring around it whose
 * radius shrinks as the focus enemy comes nearer, and turns aside for a health item. The other
 * draws points near home or near the star's spawn, and with a weapon that moves the hero it aims
 * first and shoots after a short wait. Destinations are judged mostly by their distance from
 * spawn, because the angle may vary.
 */
#include "sim/bots/actions/superstar/holding_near_base.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// A carrier 6 units out of its spawn and base at (-10, 0), the enemy at (3, 0).
struct NearBaseFixture : MoveFixture {
    NearBaseFixture() {
        hero->HeroScore.isHoldingSuper = true;
        brain->BotWorldState.EnemiesAliveInMap = 1;
    }
    double FromSpawn(FPVector2 p) const { return FPVector2::Distance(p, hero->Fields.posSpawm).AsDouble(); }
};

TEST(HoldingSuperStarNearBase, TheWeaponMoveCarrierKeepsCloserToHomeTheNearerItsFocus) {
    struct Case {
        FP enemyX;
        double ring;  // the distance from spawn it walks to
    };
    // s = 6.5 + 2 when the focus is on its own side; a focus 2 units away pulls it to 3.5 (t clamped to 1).
    for (const Case& c : {Case{FP::FromInt(-2), 3.5}, Case{FP::FromInt(13), 8.5}}) {
        const QHoldingSuperStarWeaponMove carrier;
        NearBaseFixture f;
        // The hero has to start outside the ring it should walk to: x = 0 is 10 units from spawn,
        // beyond 8.5, and x = -4 is 6 units, beyond 3.5.
        f.hero->Transform2D.Position = {c.ring > 5 ? FP::_0 : FP::FromInt(-4), FP::_0};
        f.enemy->Transform2D.Position = {c.enemyX, FP::_0};
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(carrier.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_NEAR(f.FromSpawn(f.Target()), c.ring, 0.05) << "focus at x " << c.enemyX.AsDouble();
    }
}

TEST(HoldingSuperStarNearBase, TheWeaponMoveCarrierTakesAHealthItemBelowNineTenths) {
    // Two neighbouring raw values enclose the bar: 58977 / 65536 is 0.89992, a few steps below an
    // exact 0.9. At the higher one, a refusal or another target both satisfy the check.
    for (int32_t raw : {58977, 58978}) {
        const QHoldingSuperStarWeaponMove carrier;
        NearBaseFixture f;
        f.hero->Transform2D.Position = {FP::FromInt(-9), FP::_0};  // home: no ring walk
        f.hero->EntityHealthComponent = {FP::FromRaw(raw), FP::_1, true};
        BaseItemDynamic& item = f.TakeableItem({FP::FromInt(-7), FP::_2});
        f.brain->Fields.miniHPFocus = item.EntityRef();
        QGoapActionEntity& entity = f.Entity();
        const bool moved = carrier.InitPerform(*f.frame, *f.hero, entity, *f.brain);
        EXPECT_EQ(moved && f.Target() == item.Transform2D.Position, raw == 58977) << raw;
    }
}

TEST(HoldingSuperStarNearBase, TheWeaponMoveCarrierWithNothingToEscortFails) {
    const QHoldingSuperStarWeaponMove carrier;
    NearBaseFixture f;
    f.hero->Transform2D.Position = {FP::FromInt(-9), FP::_0};
    EXPECT_FALSE(carrier.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no team focus";
    f.brain->Fields.enemyFocus = {};
    EXPECT_FALSE(carrier.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain)) << "no enemy focus";
}

TEST(HoldingSuperStarNearBase, TheNoviceAimsAMovingWeaponAndShootsAQuarterSecondLater) {
    const QHoldingSuperStarNovice novice;
    NearBaseFixture f;
    f.brain->Fields.IsMoveWeapon = true;
    QGoapActionEntity& entity = f.Entity();
    // This first call uses up the set-up, so Run below continues a started action and its ticks
    // measure the wait alone. wasFire marks the shot as pending and is cleared once it has gone
    // off.
    ASSERT_TRUE(novice.Perform(*f.frame, *f.hero, entity, *f.brain));  // the set-up
    ASSERT_TRUE(novice.MoveToTargetUseSkill(*f.frame, *f.hero, entity, *f.brain, {FP::FromInt(-5), FP::_0}));
    EXPECT_TRUE(entity.QGoapActionData.wasFire);
    int ticks = 0;
    EXPECT_TRUE(f.Run(novice, entity, 100, &ticks));
    EXPECT_FALSE(entity.QGoapActionData.wasFire);
    EXPECT_NEAR(static_cast<double>(ticks) / f.frame->SimulationRate(), 0.25, 0.05);

    f.brain->Fields.IsMoveWeapon = false;
    EXPECT_FALSE(novice.MoveToTargetUseSkill(*f.frame, *f.hero, f.Entity(), *f.brain, {FP::FromInt(-5), FP::_0}))
        << "a weapon that does not move the hero queues nothing";
}

TEST(HoldingSuperStarNearBase, TheNoviceStaysNearHomeWhileNoEnemyIsClose) {
    const QHoldingSuperStarNovice novice;
    NearBaseFixture f;
    QGoapActionEntity& entity = f.Entity();
    // Every draw lands on one of its points: the ring, or the star's spawn at (0, 0).
    for (int i = 0; i < 20; ++i) {
        // The two circles cannot be confused: radius 5 around (-10, 0) and radius 2 around (0, 0)
        // have centres 10 apart, more than 5 + 2, so a target matches one of them at most.
        ASSERT_TRUE(novice.UpdateHoldingSuperStarMove(*f.frame, *f.hero, entity, *f.brain));
        const double ring = f.FromSpawn(f.Target());
        const double aroundStar = FPVector2::Distance(f.Target(), FPVector2{}).AsDouble();
        EXPECT_TRUE(std::abs(ring - 5) < 0.05 || std::abs(aroundStar - 2) < 0.05) << ring << " " << aroundStar;
    }
    f.brain->Fields.enemiesInCloseSight = 1;
    EXPECT_FALSE(f.Run(novice, f.Entity(), 50)) << "an enemy close fails the action by its first recheck";
}

}  // namespace
}  // namespace Lockstep::test
