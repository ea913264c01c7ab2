/*
 * Checks which goal three game-mode choosers (platinum, king, survival) name for a bot hero facing
 * one red enemy. A test builds a fixture, calls Begin to create the frame, hero, brain and enemy,
 * changes the few fields that matter and then runs one thought. The answer is read back from the
 * brain's goal index, and some tests also read the fuzzy state, the attack state or the enemy
 * focus that the thought leaves behind. Hero and brain exist from Begin onwards, so a change to
 * them has to follow it.
 */
#include "sim/bots/actions/choosers/mode_choosers.h"

#include "sim/core/frame/assets/game_mode_data.h"
#include "tests/sim/bots/actions/action_fixture.h"

namespace Lockstep::test {
namespace {

struct ChooserFixture : ActionFixture {
    ChooserFixture() { AllGoals(); }

    // Runs a single set-up on a new action entity, because a chooser finishes there and needs no
    // Perform. The index is cleared first: Begin leaves it at -1, which NamedGoal would read as
    // entry 0 of the list, while 100 reads as ROAMING, so a chooser that names nothing shows up as
    // ROAMING.
    QGoal Think(const QChooseGoalAction& chooser) {
        QGoapActionEntity& entity = Entity();
        ClearNamed();
        EXPECT_TRUE(chooser.InitPerform(*frame, *hero, entity, *brain));
        EXPECT_TRUE(entity.QGoapActionData.wasInit && entity.QGoapActionData.wasDone);
        return NamedGoal();
    }
    // A reference into the brain, so writing through it changes what the next thought sees. It
    // needs the brain that Begin creates.
    FuzzyLogic& Fuzzy() { return brain->BotWorldState.FuzzyLogic; }
};

TEST(PlatinumChooser, FollowsTheFuzzyState) {
    const QChooseActionPlat chooser;
    struct Case {
        const char* name;
        void (*setUp)(ChooserFixture&);
        QGoal expected;
    };
    // Each row is one change to the same starting point: platinum level, attack state, a living
    // focus at x 3 and a gun that is not reloading.
    const Case cases[] = {
        {"no focus falls back", [](ChooserFixture& f) { f.brain->Fields.enemyFocus = {}; }, QGoal::MOVE_FALL_BACK},
        {"attack state, enemy close and the sight says attack",
         [](ChooserFixture& f) { f.brain->BotWorldState.ShouldAgentAttkCloseSight = true; }, QGoal::ATTACK_ENEMY},
        {"attack state, nothing to attack with moves to attack",
         [](ChooserFixture& f) { f.hero->Weapon.IsReloading = true; }, QGoal::MOVE_ATTACK},
        {"the carrier takes the star home", [](ChooserFixture& f) { f.hero->HeroScore.isHoldingSuper = true; },
         QGoal::TAKE_SUPERSTAR_GOAL},
        {"danger near the enemy in retreat state heals",
         [](ChooserFixture& f) {
             // The case overrides the attack state set in the loop; danger is then answered with
             // healing.
             f.Fuzzy().currentFuzzyLogicState = FuzzyBotState::RETREAT_STATE;
             f.setLogic->danger = true;
         },
         QGoal::RECOVERY},
        {"an unnamed state takes the default move",
         [](ChooserFixture& f) { f.Fuzzy().currentFuzzyLogicState = static_cast<FuzzyBotState>(2); },
         QGoal::MOVE_ATTACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserFixture f;
        f.Begin(BotLevel::PLATINUM);
        f.setLogic->timeToRecheck = FP::_0_20;
        // Set before the case's own change, or it would overwrite the rows that choose another
        // state.
        f.Fuzzy().currentFuzzyLogicState = FuzzyBotState::ATTACK_STATE;
        c.setUp(f);
        EXPECT_EQ(f.Think(chooser), c.expected);
    }
}

TEST(PlatinumChooser, AnEnemyInItsBaseTurnsTheAttackIntoARetreat) {
    const QChooseActionPlat chooser;
    ChooserFixture f;
    f.Begin(BotLevel::PLATINUM);
    // Record 0 describes the focused enemy; Begin had placed it near the centre.
    f.brain->BotSensor.listInfoEnemies[0].locationState = LocationState::IN_BASE_ZONE;
    EXPECT_EQ(f.Think(chooser), QGoal::MOVE_FALL_BACK);
    // The thought writes its decision back: the new state, and the kind of point that weighed most
    // for retreating.
    EXPECT_EQ(f.Fuzzy().currentFuzzyLogicState, FuzzyBotState::RETREAT_STATE);
    EXPECT_EQ(f.Fuzzy().highestRetreatPoint, FuzzyPointType::NEAR_ENEMY_BASE_POINT);
}

TEST(PlatinumChooser, NoStarToCollectOnEvenPointsRetreatsInTheSameThought) {
    const QChooseActionPlat chooser;
    ChooserFixture f;
    f.Begin(BotLevel::PLATINUM);
    f.Fuzzy().currentFuzzyLogicState = FuzzyBotState::COLLECT_STAR_STATE;
    // A tie, 3 against 3, with no star created in the frame: the collect state gives way to
    // retreat, not to attack.
    f.Fuzzy().attackPoint = f.Fuzzy().retreatPoint = 3;
    f.setLogic->danger = true;  // the retreat state's first answer
    // Think runs the set-up once, so RECOVERY proves that the switch of state and the retreat
    // state's answer happen in one pass.
    EXPECT_EQ(f.Think(chooser), QGoal::RECOVERY);
    EXPECT_EQ(f.Fuzzy().currentFuzzyLogicState, FuzzyBotState::RETREAT_STATE);
}

TEST(KingChooser, AttacksWhateverItsStateAndTurnsOnTheCrown) {
    const QChooseActionKingMode chooser;
    {
        ChooserFixture f;
        f.Begin(BotLevel::GOLD);
        f.brain->Fields.enemyFocus = {};
        EXPECT_EQ(f.Think(chooser), QGoal::MOVE_ATTACK) << "no focus at all";
        f.brain->Fields.enemyFocus = f.EnemyRef();
        f.Fuzzy().currentFuzzyLogicState = FuzzyBotState::RETREAT_STATE;
        EXPECT_EQ(f.Think(chooser), QGoal::MOVE_ATTACK) << "retreat state";
    }
    // The rest looks at the focus, not at the goal. The crown holder stands at x 20 and the other
    // enemy at x 3, and the thoughts share one fixture, so the focus carries over from one to the
    // next.
    ChooserFixture f;
    f.Begin(BotLevel::GOLD);
    Hero* holder = NotNull(f.frame->CreateHero());
    f.Ready(*holder, TeamId::RED);
    holder->Transform2D.Position = {FP::FromInt(20), FP::_0};
    f.frame->Global().gameController.HeroHolding = RefCast<EntityRefHero>(holder->EntityRef());
    f.enemy->Fields.IsBot = true;
    f.brain->BotWorldState.nearestEnemy = f.EnemyRef();
    // The returned goal is ignored; the thought is run for its effect on enemyFocus.
    f.Think(chooser);
    EXPECT_EQ(f.brain->Fields.enemyFocus, RefCast<EntityRefHero>(holder->EntityRef()))
        << "a bot nearest enemy is not preferred to the crown";

    f.enemy->Fields.IsBot = false;
    f.brain->BotWorldState.nearestEnemy = f.EnemyRef();
    f.Think(chooser);
    EXPECT_EQ(f.brain->Fields.enemyFocus, f.EnemyRef()) << "a human in reach, the crown far away";

    // The near enemy is a bot again, as when the holder was preferred; now the king flag is set
    // with a hold time of 5, and the focus stays on the near enemy.
    f.enemy->Fields.IsBot = true;
    f.frame->Global().gameController.IsGotKing = true;
    f.frame->Global().gameController.KingHoldTime = FP::FromInt(5);
    f.brain->BotWorldState.nearestEnemy = f.EnemyRef();
    f.Think(chooser);
    EXPECT_EQ(f.brain->Fields.enemyFocus, f.EnemyRef()) << "the crown's last seconds";
}

TEST(SurvivalChooser, TheZoneFirstThenTheHunt) {
    const QChooseGoalActionSurvival chooser;
    struct Case {
        const char* name;
        void (*setUp)(ChooserFixture&);
        QGoal expected;
    };
    // The first row keeps the living focus in place, so it shows the zone coming before the enemy.
    // In the last row ShouldAttack still says yes, but the gun is reloading and no skill is armed.
    const Case cases[] = {
        {"outside the zone", [](ChooserFixture& f) { f.brain->BotWorldState.IsOutSideSafezone = true; },
         QGoal::MOVE_IN_SAFE_ZONE},
        {"no focus hunts", [](ChooserFixture& f) { f.brain->Fields.enemyFocus = {}; }, QGoal::MOVE_FLANKER_FIND_TARGET},
        {"a dead focus hunts", [](ChooserFixture& f) { f.enemy->HeroStats.IsDie = true; },
         QGoal::MOVE_FLANKER_FIND_TARGET},
        {"a close enemy the bot may fight",
         [](ChooserFixture& f) { f.brain->BotWorldState.ShouldAgentAttkCloseSight = true; }, QGoal::ATTACK_ENEMY},
        {"healthy and nothing to fight hunts", [](ChooserFixture& f) { f.hero->Weapon.IsReloading = true; },
         QGoal::MOVE_FLANKER_FIND_TARGET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserFixture f;
        f.Begin(BotLevel::GOLD);
        // Five teams keep these rows clear of the rule for the last two, which the next test
        // covers.
        f.frame->Global().SurvivalGameController.TeamLeftInMaps = 5;
        c.setUp(f);
        EXPECT_EQ(f.Think(chooser), c.expected);
    }
}

TEST(SurvivalChooser, TheLastTwoTeamsMustFightAndHalfHealthSeeksANearHealthItem) {
    const QChooseGoalActionSurvival chooser;
    {
        ChooserFixture f;
        f.Begin(BotLevel::GOLD);
        f.frame->Global().SurvivalGameController.TeamLeftInMaps = 2;
        // Both sides score 10, so the bot has no advantage in points and still has to attack.
        f.brain->BotWorldState.AttackPoint = 10;
        f.brain->BotSensor.listInfoEnemies[0].curEnemyPoint = FP::FromInt(10);
        EXPECT_EQ(f.Think(chooser), QGoal::ATTACK_ENEMY);
        EXPECT_EQ(f.brain->BotWorldState.AttkState, BotAttackState::MUST_ATK);
    }
    // Pins the health limit: 500 of 1000 is exactly half and counts as hurt, 501 does not.
    for (bool half : {true, false}) {
        ChooserFixture f;
        f.Begin(BotLevel::GOLD);
        f.frame->Global().SurvivalGameController.TeamLeftInMaps = 5;
        // With the gun out of play the enemy gives no reason to attack, and health decides the
        // goal.
        f.hero->Weapon.IsReloading = true;
        f.hero->EntityHealthComponent.CurrentHealth = half ? FP::FromInt(500) : FP::FromInt(501);
        BaseItemDynamic* item = NotNull(f.frame->CreateBaseItemDynamic());
        item->Transform2D.Position = {FP::_0, FP::FromInt(4)};
        // The item is set in both passes, so its presence alone does not send the bot to it.
        f.brain->Fields.miniHPFocus = item->EntityRef();
        EXPECT_EQ(f.Think(chooser), half ? QGoal::MOVE_FALL_BACK : QGoal::MOVE_FLANKER_FIND_TARGET);
    }
}

}  // namespace
}  // namespace Lockstep::test
