// The arithmetic of the fuzzy brain logic: ten scored inputs, weighed into an
// attack total, a retreat total (the inputs turned round) and the item
// totals, and the state the bot takes from them. A weighted sum multiplies
// each weight's raw value by its integer input and drops the 16 fraction bits.
#pragma once

#include <cstdint>

#include "sim/core/frame/bots/fuzzy_logic.h"

namespace Lockstep {

struct WeightAttackPoint {
    FP HPPoint_Weight = FP::_1;
    FP TeamPoint_Weight = FP::_1;
    FP TriggerWPPoint_Weight = FP::_1;
    FP OneShotPoint_Weight = FP::_1;
    FP DistancePoint_Weight = FP::_1;
    FP LevelPoint_Weight = FP::_1;
    FP DistanceNearEnemyBase_Weight = FP::_1;
    FP HoldingSuperPoint_Weight = FP::_1;
    FP TeamWinningLate_Weight = FP::_1;
    FP SkillMovePoint_Weight = FP::_1;
    FP totalWeightEarlyGame = FP::_2;
    FP totalWeightLateGame = FP::_2;
};

struct WeightCollectStarPoint {
    FP HPPoint_Weight = FP::_1;
    FP TeamPoint_Weight = FP::_1;
    FP DistanceToAttackPoint_Weight = FP::_1;
    FP DistanceToStarPoint_Weight = FP::_1;
    FP FocusStarPoint_Weight = FP::_1;
    FP WeaponMove_Weight = FP::_1;
    FP LoseScore_Weight = FP::_1;
    FP Star_In_Middle_Point_Weight = FP::_1;
};

struct WeightCollectExpPoint {
    FP DistanceToAttackPoint_Weight = FP::_1;
    FP DistanceToExpPoint_Weight = FP::_1;
    FP FocusExpTeamPoint_Weight = FP::_1;
    FP LevelThreshHoldPoint = FP::_1;
};

// weight x input with the fraction dropped.
int32_t Weighted(FP weight, int32_t input);

int32_t GetTotalAttackPointEarlyGame(const FuzzyAttackPoint& points, const WeightAttackPoint& weights);
int32_t GetTotalAttackPointLateGame(const FuzzyAttackPoint& points, const WeightAttackPoint& weights);

FuzzyPointType FindLowestAttackPoint(const FuzzyAttackPoint& points, const WeightAttackPoint& weights, int32_t total);
FuzzyPointType FindHighestRetreatPoint(const FuzzyAttackPoint& points, const WeightAttackPoint& weights, int32_t total);

// The attack total, divided by the total weight of the phase (0 for a zero
// divisor); also names the input that weighs least.
int32_t FuzzyLogicCaculateAttackPoint(FuzzyAttackPoint points, const WeightAttackPoint& weights, bool isLateGame,
                                      FuzzyPointType& lowestAttackPoint);

// What the retreat total needs of the focused enemy.
struct RetreatFocus {
    bool isDead = false;
    int16_t numberSkillMove = 0;
};
int32_t FuzzyLogicCaculateRetreatPoint(RetreatFocus focus, FuzzyAttackPoint points, const WeightAttackPoint& weights,
                                       bool isLateGame, FuzzyPointType& highestRetreatPoint);

// The state from the four totals: retreat beats attack when higher, a star
// item beats attack (and so retreat too) when higher, an EXP item beats the
// best of those two. Absent items pass no total.
FuzzyBotState ChooseFuzzyState(int32_t attack, int32_t retreat, const int32_t* collectStar, const int32_t* collectExp);

}  // namespace Lockstep
