/*
 * Checks where the base brain logic places a bot that fights an enemy: how far away, on which
 * side, and when a star or the bot's health changes the answer. PositionLogic stubs the abstract
 * slots so that the base rules themselves can be called, and PositionFixture puts the bases at x
 * -10 and 10 with a long-range bot. Each test then changes health, position or range class and
 * asks for a point directly, with no tick or plan in between.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/brain_logic.h"
#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

// The base rules with the answers the abstract slots need.
class PositionLogic : public QBotBrainLogicBase {
public:
    void OnUpdateStateValue(Frame&, Hero&, QHeroBrain&) const override {}
    void OnFailedFindPlan(Frame&, Hero&, QHeroBrain&) const override {}
    FP CalculatePoint(Frame&, QHeroBrain&, Hero&, Hero&) const override { return {}; }
};

struct PositionFixture : ActionFixture {
    // The tests call this object themselves; it is neither added to the assets nor set as the
    // brain's logic.
    PositionLogic logicRules;
    PositionFixture() {
        Begin(BotLevel::GOLD);
        frame->Global().gameController.baseBluePosition = {FP::FromInt(-10), FP::_0};
        frame->Global().gameController.baseRedPosition = {FP::FromInt(10), FP::_0};
        hero->Fields.HeroRange = HeroRange::LONG_RANGE;
    }
    FP DistanceFromEnemy(FPVector2 at) const { return FPVector2::Distance(at, enemy->Transform2D.Position); }
};

TEST(AttackPositions, KeepsTheRangeLessTheBonusWithAFloorOfAHalf) {
    struct Case {
        int range;
        int bonus;
        bool healthier;
        double expected;
    };
    // 6 - 1 leaves 5 units; against the healthier enemy the result is one unit shorter, 4. The
    // same sum for 3 and 2 gives 3 - 2 - 1 = 0, which the floor lifts to 0.5.
    for (const Case& c : {Case{3, 2, true, 0.5}, Case{6, 1, false, 5.0}, Case{6, 1, true, 4.0}}) {
        PositionFixture f;
        if (c.healthier) f.enemy->EntityHealthComponent.CurrentHealth = FP::FromInt(900);
        const FPVector2 at = f.logicRules.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain,
                                                                    FP::FromInt(c.range), FP::_0, FP::FromInt(c.bonus));
        EXPECT_NEAR(f.DistanceFromEnemy(at).AsDouble(), c.expected, 0.02) << c.range << " " << c.bonus;
        // The distance alone would also fit a point on the far side of the enemy.
        EXPECT_LT(at.X, f.enemy->Transform2D.Position.X) << "on the bot's side of the enemy";
    }
}

TEST(AttackPositions, AHealthyShortRangeHeroGoesBehindTheEnemy) {
    PositionFixture f;
    // For this range class the side depends on where the enemy faces, which is why Y is compared
    // below and not X as in the long-range tests.
    f.hero->Fields.HeroRange = HeroRange::SHORT_RANGE;
    f.enemy->EntityHealthComponent.CurrentHealth = FP::FromInt(900);
    const FPVector2 at =
        f.logicRules.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain, FP::_2, FP::_0, FP::_0);
    EXPECT_LT(at.Y, f.enemy->Transform2D.Position.Y) << "opposite its facing, not between the two";
    EXPECT_NEAR(f.DistanceFromEnemy(at).AsDouble(), 1.0, 0.02);
}

TEST(AttackPositions, ABotPastTheCentreBacksOffTowardItsSpawn) {
    PositionFixture f;
    // The bot stands beyond the enemy, nearer the red base at 10. Keeping to its own side would
    // give an x above 7 and drive it further in, so the point has to lie below 7, toward the base
    // at -10.
    f.hero->Transform2D.Position = {FP::FromInt(8), FP::_0};
    f.enemy->Transform2D.Position = {FP::FromInt(7), FP::_0};
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(900);
    const FPVector2 at =
        f.logicRules.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain, FP::FromInt(4), FP::_0, FP::_0);
    EXPECT_LT(at.X, f.enemy->Transform2D.Position.X) << "the spawn side, not toward the enemy base";
}

TEST(AttackPositions, AStarNearTheEnemyComesFirst) {
    PositionFixture f;
    BaseItemDynamic* star = NotNull(f.frame->CreateBaseItemDynamic());
    star->Transform2D.Position = {FP::FromInt(4), FP::_1};
    f.brain->Fields.starFocus = star->EntityRef();
    EXPECT_EQ(
        f.logicRules.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain, FP::FromInt(3), FP::_0, FP::_0),
        star->Transform2D.Position);
    // The star and both heroes stay where they are; the bot's lower health alone changes the
    // answer.
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(400);
    EXPECT_NE(
        f.logicRules.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain, FP::FromInt(3), FP::_0, FP::_0),
        star->Transform2D.Position)
        << "a hurt bot fights instead";
}

TEST(AttackPositions, TheShortRangeStepIsMeasuredFromTheHeroWhenTheEnemyMoves) {
    PositionFixture f;
    f.hero->Fields.HeroRange = HeroRange::SHORT_RANGE;
    f.enemy->Transform2D.Position = {FP::_1, FP::_0};
    f.enemy->DynamicBody.Velocity = {FP::_0, FP::_2};
    FPVector2 at;
    ASSERT_TRUE(QBotBrainLogicBase::GetBackwardAttkForAssasin(*f.brain, *f.hero, *f.enemy, FP::_1, FP::_2, at));
    // The enemy moves up, so the step goes down, 2 + 0.1 = 2.1 units long. Measured from the hero
    // at the origin it ends at (0, -2.1); measured from the enemy at x 1 it would end at (1,
    // -2.1).
    EXPECT_EQ(at, (FPVector2{FP::_0, -(FP::_2 + FP::_0_10)})) << "out of the enemy's way, from the hero";

    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(400);
    // The false return is the whole answer here: the point in at is not looked at after a refusal.
    EXPECT_FALSE(QBotBrainLogicBase::GetBackwardAttkForAssasin(*f.brain, *f.hero, *f.enemy, FP::_1, FP::_2, at))
        << "not for a hurt hero";
}

TEST(AttackPositions, AnInRangeOnlyBotRetreatsTowardItsSpawn) {
    PositionFixture f;
    f.brain->Fields.IsAttackInRangeOnly = true;
    const FPVector2 at =
        f.logicRules.AdvanceBackwardAttkPos(*f.frame, *f.hero, *f.enemy, *f.brain, FP::FromInt(6), FP::_0, FP::_0);
    EXPECT_LT(at.X, FP::_0) << "away from the enemy at x 3";
    // The distance is taken from the bot, not from the enemy as in the other range tests: half of
    // 6 puts the point 3 units from the origin.
    EXPECT_NEAR(FPVector2::Distance(at, f.hero->Transform2D.Position).AsDouble(), 3.0, 0.02)
        << "a healthy bot keeps half its range";
}

}  // namespace
}  // namespace Lockstep::test
