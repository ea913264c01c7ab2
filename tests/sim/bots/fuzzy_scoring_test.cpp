/*
 * Feeds hand-made inputs to the scoring functions and checks the totals for attack and retreat,
 * the input that stands out in each, and the state chosen from the totals. The functions get all
 * they need as arguments, so no frame or bot is built. Both totals read the same inputs in
 * opposite senses: what speaks for attack counts against retreat.
 */
#include <gtest/gtest.h>

#include "sim/bots/fuzzy/fuzzy_scoring.h"

namespace Lockstep::test {
namespace {

FuzzyAttackPoint AllInputs(int32_t value) {
    return {value, value, value, value, value, value, value, value, value, value};
}

TEST(FuzzyScoring, AttackIsDividedByThePhaseWeightAndRetreatIsNot) {
    const WeightAttackPoint weights;
    FuzzyPointType lowest{};
    FuzzyPointType highest{};
    // Early, seven fives make 35, and 35 / 2 = 17.5 is cut to 17. Late, eight fives make 40, and
    // 40 / 4 = 10.
    const FuzzyAttackPoint even = AllInputs(5);
    // Early: six inputs and the skill move, over 2; late: eight inputs over 4.
    EXPECT_EQ(FuzzyLogicCaculateAttackPoint(even, weights, false, lowest), 17);
    EXPECT_EQ(FuzzyLogicCaculateAttackPoint(even, weights, true, lowest), 10);
    // Turned round: six fives, and the level 20 - 5; the skill move only
    // counts against a focus that has a movement skill.
    EXPECT_EQ(FuzzyLogicCaculateRetreatPoint({}, even, weights, false, highest), 45);
    // The 45 is 6 x 5 + 15, and the skill move adds another 5. The level's 15 is the largest
    // share, so it is reported as the highest.
    EXPECT_EQ(FuzzyLogicCaculateRetreatPoint({.numberSkillMove = 1}, even, weights, false, highest), 50);
    EXPECT_EQ(highest, FuzzyPointType::LEVEL_POINT);

    WeightAttackPoint noDivisor;
    // A zero divisor has to give a score of 0 instead of a division by zero.
    noDivisor.totalWeightEarlyGame = FP::_0;
    EXPECT_EQ(FuzzyLogicCaculateAttackPoint(even, noDivisor, false, lowest), 0);
    WeightAttackPoint halfWeights;
    // A divisor below one raises the score, 35 / 0.5 = 70; cutting it to a whole number first
    // would make it zero.
    halfWeights.totalWeightEarlyGame = FP::_0_50;
    EXPECT_EQ(FuzzyLogicCaculateAttackPoint(even, halfWeights, false, lowest), 70);
}

TEST(FuzzyScoring, ADeadFocusLeavesNothingToFleeByDistance) {
    const WeightAttackPoint weights;
    FuzzyPointType highest{};
    // Inputs left at 0 turn round to 10 each. Four of them give 40, the level is left out, and a
    // dead focus adds 10 for each of the two distances, which makes 60.
    FuzzyAttackPoint close{};
    close.DistanceAttackPoint = 10;  // right next to the enemy
    close.DistanceNearEnemyBasePoint = 10;
    close.LevelPoint = -1;  // a negative level is left out
    // Alive: the two distances invert to 0; dead: both count 10.
    const int32_t alive = FuzzyLogicCaculateRetreatPoint({}, close, weights, false, highest);
    const int32_t dead = FuzzyLogicCaculateRetreatPoint({.isDead = true}, close, weights, false, highest);
    EXPECT_EQ(alive, 40);
    EXPECT_EQ(dead, 60);
    EXPECT_EQ(highest, FuzzyPointType::HP_POINT) << "equal shares go to health";
}

TEST(FuzzyScoring, TheLeastWeighingAttackInput) {
    const WeightAttackPoint weights;
    struct Case {
        int32_t hp, team, distance;
        FuzzyPointType lowest;
    };
    // The first row has health and team level at 3 and expects health, so the order of the
    // comparison matters on a tie.
    for (auto [hp, team, distance, lowest] : {Case{3, 3, 5, FuzzyPointType::HP_POINT},
                                              {5, 3, 4, FuzzyPointType::TEAM_POINT},
                                              {5, 5, 1, FuzzyPointType::DISTANCE_WITH_ENEMY_POINT}}) {
        FuzzyAttackPoint points{};
        points.HPPoint = hp;
        points.TeamFriendZonePoint = team;
        points.DistanceAttackPoint = distance;
        EXPECT_EQ(FindLowestAttackPoint(points, weights, 20), lowest) << hp << " " << team << " " << distance;
    }
    WeightAttackPoint noTeam;
    // With no weight the team's share is 0 and would be the least each time. Leaving it out lets
    // health at 5 win against distance at 9.
    noTeam.TeamPoint_Weight = FP::_0;
    FuzzyAttackPoint points{};
    points.HPPoint = 5;
    points.DistanceAttackPoint = 9;
    EXPECT_EQ(FindLowestAttackPoint(points, noTeam, 0), FuzzyPointType::HP_POINT) << "team needs a weight";
}

TEST(FuzzyScoring, ChoosingTheState) {
    // Both are compared with the attack score of 10: 50 beats it and 5 does not. A null pointer
    // means there is no such item to weigh. When neither item beats attack, attack and retreat are
    // compared as usual.
    const int32_t high = 50;
    const int32_t low = 5;
    EXPECT_EQ(ChooseFuzzyState(10, 20, nullptr, nullptr), FuzzyBotState::RETREAT_STATE);
    EXPECT_EQ(ChooseFuzzyState(20, 20, nullptr, nullptr), FuzzyBotState::ATTACK_STATE);
    EXPECT_EQ(ChooseFuzzyState(10, 40, &high, nullptr), FuzzyBotState::COLLECT_STAR_STATE)
        << "a star beats attack, and so even a higher retreat";
    EXPECT_EQ(ChooseFuzzyState(10, 40, &low, &high), FuzzyBotState::COLLECT_EXP_STATE);
    EXPECT_EQ(ChooseFuzzyState(10, 40, &high, &high), FuzzyBotState::COLLECT_STAR_STATE);
    EXPECT_EQ(ChooseFuzzyState(10, 40, &low, &low), FuzzyBotState::RETREAT_STATE);
}

}  // namespace
}  // namespace Lockstep::test
