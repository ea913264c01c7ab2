/*
 * Drives the fuzzy decision logic through its weights: nearly all start at zero and each step
 * raises one, so a change of state can be traced to a single input. Update scores the bot against
 * the fixture's enemy and returns the state stored in the brain, where the tests also read the
 * points. Other cases set the stored state or the weakest input by hand and check the decisions
 * built on it, such as whether to attack and where to stand. Steps within a test build on earlier
 * ones, so their order matters.
 */
#include "sim/bots/fuzzy/fuzzy_brain_logic.h"

#include "tests/sim/bots/actions/moves/move_fixture.h"

namespace Lockstep::test {
namespace {

// The values are given by position and depend on the member order of WeightAttackPoint: the
// eleventh is one and the others are zero.
WeightAttackPoint NoAttackWeights() {
    return {FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP::_1, FP{}};
}

struct FuzzyFixture : MoveFixture {
    QBotBrainLogicWithFuzzyLogic logic;
    FuzzyFixture() {
        logic.AttackStateWeightPoint = NoAttackWeights();
        logic.RetreatStateWeightPoint = NoAttackWeights();
        logic.CollectStarStateWeightPoint = {FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP{}, FP{}};
        logic.CollectExpWeightPoint = {FP{}, FP{}, FP{}, FP{}};
    }
    FuzzyBotState Update() {
        logic.UpdateFuzzyLogic(*frame, *hero, *brain, *enemy);
        return brain->BotWorldState.FuzzyLogic.currentFuzzyLogicState;
    }
};

TEST(FuzzyBrainLogic, TheStateFollowsTheWeights) {
    FuzzyFixture f;
    EXPECT_EQ(f.Update(), FuzzyBotState::ATTACK_STATE) << "nothing weighs: a tie attacks";
    EXPECT_EQ(f.brain->BotWorldState.FuzzyLogic.attackPoint, 0);

    // The level input is 0 here, and retreat counts it as 20 - 0 = 20. At weight one that is the
    // whole retreat score, against an attack score of 0.
    f.logic.RetreatStateWeightPoint.LevelPoint_Weight = FP::_1;
    EXPECT_EQ(f.Update(), FuzzyBotState::RETREAT_STATE) << "the level input turned round counts for retreat";
    EXPECT_EQ(f.brain->BotWorldState.FuzzyLogic.retreatPoint, 20);

    f.brain->Fields.starFocus = f.TakeableItem({FP::FromText("-3.5"), FP::_0}).EntityRef();
    // The star scores only 10 against retreat's 20 and still wins, because collecting is compared
    // with attack, which is 0.
    f.logic.CollectStarStateWeightPoint.DistanceToStarPoint_Weight = FP::_1;
    EXPECT_EQ(f.Update(), FuzzyBotState::COLLECT_STAR_STATE) << "a star within a unit beats attack, and so retreat";
    EXPECT_EQ(f.brain->BotWorldState.FuzzyLogic.collectItemPoint, 10);

    f.brain->Fields.expFocus = f.TakeableItem({FP::FromInt(-5), FP::_0}).EntityRef();
    // At weight one EXP ties with the star at 10, and a tie stays with the star; at weight two it
    // reaches 20 and wins.
    f.logic.CollectExpWeightPoint.LevelThreshHoldPoint = FP::_1;
    EXPECT_EQ(f.Update(), FuzzyBotState::COLLECT_STAR_STATE) << "EXP of 10 does not beat the star's 10";
    f.logic.CollectExpWeightPoint.LevelThreshHoldPoint = FP::_2;
    EXPECT_EQ(f.Update(), FuzzyBotState::COLLECT_EXP_STATE);
    // The star's weight is still in place, so once EXP drops out the choice falls back to the star
    // and not to retreat.
    f.frame->Global().gameController.HeroHolding = f.EnemyRef();
    EXPECT_EQ(f.Update(), FuzzyBotState::COLLECT_STAR_STATE) << "no EXP counts while the super star is carried";

    // A healthy bot's health input is 10, so this weight lifts attack far above the star's 10. The
    // retreat weights are a separate set and stay as they were.
    f.logic.AttackStateWeightPoint.HPPoint_Weight = FP::FromInt(10);
    EXPECT_EQ(f.Update(), FuzzyBotState::ATTACK_STATE) << "a healthy bot's weighted health";
}

TEST(FuzzyBrainLogic, TheVerdictsReadTheState) {
    FuzzyFixture f;
    FuzzyLogic& fuzzy = f.brain->BotWorldState.FuzzyLogic;
    for (auto [state, attacks] :
         std::initializer_list<std::pair<FuzzyBotState, bool>>{{FuzzyBotState::ATTACK_STATE, true},
                                                               {FuzzyBotState::RETREAT_STATE, false},
                                                               {FuzzyBotState::COLLECT_STAR_STATE, false},
                                                               {FuzzyBotState::COLLECT_EXP_STATE, false}}) {
        fuzzy.currentFuzzyLogicState = state;
        // The last argument is 100 in every round, so the stored state alone decides the answer.
        EXPECT_EQ(f.logic.ShouldAttack(*f.brain, 100), attacks);
    }

    // A star to collect for a healthy bot; a hurt one falls back on the shared rule.
    fuzzy.currentFuzzyLogicState = FuzzyBotState::COLLECT_STAR_STATE;
    const FPVector2 star{FP::FromInt(-2), FP::_2};
    f.brain->Fields.starFocus = f.TakeableItem(star).EntityRef();
    EXPECT_EQ(f.logic.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain, FP::FromInt(5), FP{}, FP{}),
              star);
    // The call is repeated with the same arguments and state; lower health is the only change, and
    // the star must no longer be the answer.
    f.hero->EntityHealthComponent.CurrentHealth = FP::FromInt(400);
    EXPECT_NE(f.logic.GetBackwardAttackPosition(*f.frame, *f.hero, *f.enemy, *f.brain, FP::FromInt(5), FP{}, FP{}),
              star);

    // Forgets any goal named earlier, so THINKING can only come from the handler for a failed
    // plan.
    f.ClearNamed();
    f.logic.OnFailedFindPlan(*f.frame, *f.hero, *f.brain);
    EXPECT_EQ(f.NamedGoal(), QGoal::THINKING);
}

TEST(FuzzyBrainLogic, AMarksmanShortOfTeamStandsAtItsRangeFromTheEnemyOnItsTeamMatesSide) {
    FuzzyFixture f;
    f.hero->Fields.HeroRole = static_cast<uint8_t>(HeroRole::MARKSMAN);
    // Set by hand because this test never runs Update, which would work out the weakest input
    // itself.
    f.brain->BotWorldState.FuzzyLogic.lowestAttackPoint = FuzzyPointType::TEAM_POINT;
    Hero& mate = f.Mate({FP::FromInt(-7), FP::_0});  // 10 units from the enemy
    f.brain->Fields.teamFocus = RefCast<EntityRefHero>(mate.EntityRef());
    FPVector2 to;
    ASSERT_TRUE(f.logic.UpdateAttackMoveWithFuzzyLogic(*f.frame, *f.brain, *f.hero, *f.enemy, FP::FromInt(5), to));
    // The range is 5 and the team-mate is 10 units from the enemy, so scaling by that distance by
    // mistake would give 50. The team-mate stands at the smaller x, hence the side check that
    // follows.
    EXPECT_NEAR(FPVector2::Distance(to, f.enemy->Transform2D.Position).AsDouble(), 5.0, 0.01)
        << "the range asked, not the range times the team-mate's distance";
    EXPECT_LT(to.X.AsDouble(), f.enemy->Transform2D.Position.X.AsDouble());
}

TEST(FuzzyBrainLogic, ABotIsInDangerAtAFifthWhileTheEnemyCarriesTheStar) {
    FuzzyFixture f;
    f.hero->EntityHealthComponent = {FP::FromText("0.20"), FP::_1, true};
    EXPECT_FALSE(f.logic.IsInDanger(*f.frame, *f.hero)) << "no carrier: the base rule, whose bar is 0 here";
    f.frame->Global().gameController.HeroHolding = f.EnemyRef();
    EXPECT_FALSE(f.logic.IsInDanger(*f.frame, *f.hero)) << "a level score counts as winning";
    // The point goes to whichever team the hero is not on, so the test holds for either team the
    // fixture may pick.
    GameScore& score = f.frame->Global().gameController.gameScore;
    (f.hero->Fields.TeamId == TeamId::BLUE ? score.teamRedScore : score.teamBlueScore) = FP::_1;
    EXPECT_TRUE(f.logic.IsInDanger(*f.frame, *f.hero)) << "while the team trails";
    // The bar itself counts as danger: 0.20 was in danger and 0.21 is not, with carrier and score
    // unchanged.
    f.hero->EntityHealthComponent = {FP::FromText("0.21"), FP::_1, true};
    EXPECT_FALSE(f.logic.IsInDanger(*f.frame, *f.hero));
}

}  // namespace
}  // namespace Lockstep::test
