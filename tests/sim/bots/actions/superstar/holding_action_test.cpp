/*
 * Checks a bot that carries the super star, often running a gold and a platinum action on the same
 * scene. InitPerform picks a destination and stores it in the action's entity, or names another
 * goal and refuses. Later ticks and rechecks can still end the action when the star is lost or a
 * threat appears. The scene lives in the frame, the brain and its sensor list, so tests move the
 * enemy far off when it must not influence the choice.
 */
#include "sim/bots/actions/superstar/holding_actions.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// A platinum carrier 6 units out of its base at (-10, 0), the enemy at (3, 0).
struct CarrierFixture : MoveFixture {
    CarrierFixture() {
        hero->HeroScore.isHoldingSuper = true;
        brain->BotWorldState.EnemiesAliveInMap = 1;
        brain->BotWorldState.AlliesAliveInMap = 3;
    }
    // With a maximum of one, the health fraction is the raw number itself, so a test can stand one
    // raw step either side of a bar without rounding from a division.
    void Health(int32_t raw) { hero->EntityHealthComponent = {FP::FromRaw(raw), FP::_1, true}; }
    bool Plannable(const QGoapAction& action) {
        return action.PreCheckProceduralPrecondition(QWorldState::TAKE_SUPER_STAR) &&
               action.CheckProceduralPrecondition(*frame, *hero, Entity(), *brain);
    }
};

TEST(HoldingSuperStar, IsPlannedOnlyWhileCarryingAndTheGoldCarrierNeedsAFightOrALevel) {
    const QHoldingSuperStar gold;
    const QHoldingSuperStarPlat plat;
    CarrierFixture f;
    EXPECT_TRUE(f.Plannable(gold));
    EXPECT_TRUE(f.Plannable(plat));
    EXPECT_FALSE(gold.PreCheckProceduralPrecondition(QWorldState::MOVE_ATTACK))
        << "the platinum base's key is replaced";
    EXPECT_FALSE(plat.PreCheckProceduralPrecondition(QWorldState::MOVE_ATTACK));
    f.hero->Fields.botLevel = BotLevel::RECRUIT;
    f.brain->BotWorldState.EnemiesAliveInMap = 0;
    EXPECT_FALSE(f.Plannable(gold)) << "a novice with no enemy alive";
    EXPECT_TRUE(f.Plannable(plat));
    f.hero->HeroScore.isHoldingSuper = false;
    EXPECT_FALSE(f.Plannable(gold));
    EXPECT_FALSE(f.Plannable(plat));
}

TEST(HoldingSuperStar, WithNoEnemyLeftTheNearestCarrierGoesForTheStar) {
    for (bool mateNearer : {false, true}) {
        const QHoldingSuperStar gold;
        const QHoldingSuperStarPlat plat;
        CarrierFixture f;
        f.brain->BotWorldState.EnemiesAliveInMap = 0;
        f.brain->Fields.starFocus = f.TakeableItem({FP::_0, FP::_0}).EntityRef();
        // The carrier stands 4 units from the star at the origin. A mate at x = -1 is nearer with
        // 1 unit, one at x = -8 is farther with 8.
        f.Mate({mateNearer ? FP::FromInt(-1) : FP::FromInt(-8), FP::_0});
        EXPECT_FALSE(gold.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain));
        EXPECT_EQ(f.NamedGoal(), QGoal::TAKE_ITEM) << "the gold carrier always";
        // Without this, the TAKE_ITEM named by the gold carrier could be mistaken for the platinum
        // carrier's choice.
        f.ClearNamed();
        const bool planned = plat.InitPerform(*f.frame, *f.hero, f.Entity(), *f.brain);
        EXPECT_EQ(planned, mateNearer) << "the platinum carrier leaves the star to a nearer team-mate";
        EXPECT_EQ(f.NamedGoal(), mateNearer ? QGoal::ROAMING : QGoal::TAKE_ITEM);
    }
}

TEST(HoldingSuperStar, AHurtCarrierWalksToAHealthItemOnItsOwnSide) {
    struct Case {
        int32_t health;
        FPVector2 item;
        bool walks;
    };
    const FPVector2 own{FP::FromInt(-6), FP::_2};
    // The bar falls between two neighbouring raw values: at 65536 to the unit, 52424 is 0.79993, a
    // few steps below an exact 0.8. The third case keeps the low health but puts the item at x =
    // 6, away from the base's side, so it is ignored.
    for (const Case& c :
         {Case{52424, own, true}, Case{52425, own, false}, Case{52424, {FP::FromInt(6), FP::_2}, false}}) {
        for (int variant = 0; variant < 2; ++variant) {
            const QHoldingSuperStar gold;
            const QHoldingSuperStarPlat plat;
            CarrierFixture f;
            f.enemy->Transform2D.Position = {FP::FromInt(11), FP::FromInt(7)};  // far, and facing away
            f.Health(c.health);
            f.brain->Fields.miniHPFocus = f.TakeableItem(c.item).EntityRef();
            QGoapActionEntity& entity = f.Entity();
            if (variant == 0) {
                gold.InitPerform(*f.frame, *f.hero, entity, *f.brain);
            } else {
                plat.InitPerform(*f.frame, *f.hero, entity, *f.brain);
            }
            EXPECT_EQ(entity.QGoapActionData.cachedPosition == c.item, c.walks)
                << "health raw " << c.health << ", variant " << variant;
        }
    }
}

TEST(HoldingSuperStar, ThePlatinumCarrierHidesInABushAwayFromTheEnemysLaneAndSkipsEmptySlots) {
    CarrierFixture f;
    FPVector2 bush;
    EXPECT_FALSE(QHoldingSuperStarPlat::UpdateMoveHideOnBush(*f.frame, *f.hero, *f.brain, *f.enemy, bush))
        << "five empty slots are no bushes";
    // Slots 0 and 2 stay empty, so the search must skip gaps rather than stop at the first. From
    // the base at (-10, 0) slot 1 is about 8.5 units away, slot 3 is 5 and slot 4 about 4.5. Slot
    // 4 is the nearest, yet a middle-lane enemy gives slot 3: the side is chosen before the
    // distance.
    FPVector2* slots = f.brain->BotWorldState.nearBushes;
    slots[1] = {FP::FromInt(-2), FP::FromInt(-3)};
    slots[3] = {FP::FromInt(-7), FP::FromInt(-4)};
    slots[4] = {FP::FromInt(-8), FP::FromInt(4)};
    ASSERT_TRUE(QHoldingSuperStarPlat::UpdateMoveHideOnBush(*f.frame, *f.hero, *f.brain, *f.enemy, bush));
    EXPECT_EQ(bush, slots[3]) << "a middle-lane enemy: the lower bush nearest the base";
    f.enemy->Transform2D.Position = {FP::FromInt(3), FP::FromInt(-5)};
    ASSERT_TRUE(QHoldingSuperStarPlat::UpdateMoveHideOnBush(*f.frame, *f.hero, *f.brain, *f.enemy, bush));
    EXPECT_EQ(bush, slots[4]) << "a bottom-lane enemy: the upper bush";

    // Any seen enemy within max(5, range + 0.5) keeps the carrier out of the bush.
    EXPECT_TRUE(QHoldingSuperStarPlat::CheckCanHideOnBush(*f.frame, *f.hero, *f.brain));
    f.enemy->Transform2D.Position = {FP::FromInt(1), FP::_0};
    EXPECT_FALSE(QHoldingSuperStarPlat::CheckCanHideOnBush(*f.frame, *f.hero, *f.brain)) << "5.0 units";
}

TEST(HoldingSuperStar, APlatinumCarrierWithNothingToAnswerStraysOnceItHasComeToItsDestination) {
    const QHoldingSuperStarPlat plat;
    struct Case {
        const char* what;
        FPVector2 destination;  // from the carrier at (-4, 0)
        bool arrived;
        bool strays;
    };
    // A target 0.3 away counts as reached although the agent never reports arrival; otherwise a
    // point inside a wall would leave the bot standing. The third target is about 2.2 away and
    // must stay untouched.
    for (const Case& c :
         {Case{"arrived", {FP::FromInt(-4), FP::_0}, true, true},
          Case{"held 0.3 short of a point in a wall", {FP::FromInt(-4), FP::FromText("0.3")}, false, true},
          Case{"on its way", {FP::FromInt(-5), FP::_2}, false, false}}) {
        CarrierFixture f;
        f.enemy->Transform2D.Position = {FP::FromInt(11), FP::FromInt(7)};  // far, and facing away
        const FPVector2 at = f.hero->Transform2D.Position;
        f.hero->NavMeshAgent.SetTarget(c.destination);
        if (c.arrived) f.hero->NavMeshAgent.Arrive();
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(plat.InitPerform(*f.frame, *f.hero, entity, *f.brain)) << c.what;
        if (!c.strays) {
            EXPECT_EQ(f.Target(), c.destination) << c.what << ": it keeps walking";
            continue;
        }
        const FP step = FPVector2::Distance(f.Target(), at);
        EXPECT_GT(step, FP::FromText("0.4")) << c.what << ": it steps half a unit aside";
        EXPECT_LT(step, FP::FromText("0.6")) << c.what;
        EXPECT_EQ(entity.QGoapActionData.cachedPosition, f.Target()) << c.what;
    }
}

TEST(HoldingSuperStar, AThreatFacingThePlatinumCarrierCallsCoverAndDrawsTheAttack) {
    const QHoldingSuperStarPlat plat;
    CarrierFixture f;
    Hero& mate = f.Mate({FP::FromInt(-6), FP::_1});
    mate.Fields.IsBot = true;
    mate.Fields.botLevel = BotLevel::PLATINUM;
    // Mate and brain are linked in both directions. The call for cover is then looked for in the
    // mate's brain, not on its hero.
    QHeroBrain& mateBrain = *NotNull(f.frame->CreateQHeroBrain());
    mateBrain.Fields.playerInControl = RefCast<EntityRefHero>(mate.EntityRef());
    mate.Fields.BrainInControl = RefCast<EntityRefQHeroBrain>(mateBrain.EntityRef());
    f.enemy->Transform2D.Position = {FP::_0, FP::_0};                  // 4 units off, within its reach
    // Zero rotation faces +y, so a quarter turn faces -x. The threat needs both parts: 4 units is
    // inside the RangeCanAttk of 5 set below, and the enemy looks at the carrier.
    f.enemy->Transform2D.Rotation = FP::FromRaw(FP::Pi.RawValue / 2);  // facing -x, at the carrier
    f.brain->BotSensor.listInfoEnemies[0].RangeCanAttk = FP::FromInt(5);
    QGoapActionEntity& entity = f.Entity();
    // The recheck returns false to give up the action, having named the next goal and stored whom
    // to attack in tempFocusEnemy.
    EXPECT_FALSE(plat.CheckIntervalAction(*f.frame, *f.hero, entity, *f.brain));
    EXPECT_EQ(f.NamedGoal(), QGoal::ATTACK_ENEMY);
    EXPECT_EQ(f.brain->Fields.tempFocusEnemy, f.EnemyRef());
    EXPECT_EQ(mateBrain.TeamBotCommuncation.actionType, TeamActionType::COVER_ME);
}

TEST(HoldingSuperStar, AGhostFadeOfButtonOneOrTwoIsPressedAgainTowardTheStartPoint) {
    for (int button : {0, 1}) {
        const QHoldingSuperStarPlat plat;
        CarrierFixture f;
        InertSkill& fade = f.NewSkill("fade");
        fade.skillType = SkillType::GHOST_FADE;
        // The skill is already in use, so a press now is its second one. Button 0 is the
        // counter-case: the set-up leaves the index at -1 and there is no press to wait for.
        f.Arm(button, fade, SkillState::USING_SKILL);
        QGoapActionEntity& entity = f.Entity();
        ASSERT_TRUE(plat.InitPerform(*f.frame, *f.hero, entity, *f.brain));
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, button == 0 ? -1 : 1);
        if (button == 0) continue;
        int ticks = 0;
        EXPECT_TRUE(f.Run(plat, entity, 100, &ticks));
        EXPECT_EQ(entity.QGoapActionData.currentSkillIndex, -1);
        EXPECT_NEAR(static_cast<double>(ticks) / f.frame->SimulationRate(), 0.1, 0.05);
    }
}

TEST(HoldingSuperStar, LosingTheStarFailsTheNextTick) {
    const QHoldingSuperStar gold;
    CarrierFixture f;
    f.enemy->Transform2D.Position = {FP::FromInt(11), FP::FromInt(7)};
    QGoapActionEntity& entity = f.Entity();
    ASSERT_TRUE(gold.InitPerform(*f.frame, *f.hero, entity, *f.brain));
    // One good tick before the loss ties the failure that follows to the dropped star.
    ASSERT_TRUE(gold.Perform(*f.frame, *f.hero, entity, *f.brain));
    f.hero->HeroScore.isHoldingSuper = false;
    EXPECT_FALSE(gold.Perform(*f.frame, *f.hero, entity, *f.brain));
}

}  // namespace
}  // namespace Lockstep::test
