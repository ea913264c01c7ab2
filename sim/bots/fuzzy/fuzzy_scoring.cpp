/*
 * Weighs one set of inputs into comparable totals and picks the bot's state from them. The attack
 * and retreat paths share the same phase sums; retreat first turns its own copy of the inputs
 * round, so a poor attack score becomes a strong reason to leave. Both also report which input
 * mattered most, judged by its share of the undivided total. The attack total is then divided by
 * the phase weight, while the retreat total is returned undivided.
 */
#include "sim/bots/fuzzy/fuzzy_scoring.h"

namespace Lockstep {
namespace {

// A retreat input is the attack input turned round on this value.
constexpr int32_t kInvert = 10;
// The level input runs to 20, so it needs its own pivot: a level score of 5 turns into 15.
constexpr int32_t kLevelInvert = 20;

// Keeps the weight's raw scale so that small shares do not all collapse to 0: weight 1, input 8
// and total 20 give 26214. The result is only good for comparing shares of the same total; a total
// of 0 is replaced by 1.
int32_t Share(FP weight, int32_t input, int32_t total) {
    return static_cast<int32_t>(weight.RawValue * input / (total == 0 ? 1 : total));
}

// The total over the phase's total weight, truncated toward zero; a
// fractional total weight keeps its meaning.
int32_t Divide(int32_t total, FP divisor) {
    // Scaling up in 64 bits before the division keeps the divisor's fraction: 31 over 2.5 gives
    // 12, where a divisor cut to 2 would give 15.
    if (divisor.RawValue == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(total) * FP::RawOne / divisor.RawValue);
}

}  // namespace

// The shift rounds down, not toward zero: weight 0.5 gives 2 for input 5 but -3 for input -5.
// Negative inputs can occur when a score above 10 is turned round.
int32_t Weighted(FP weight, int32_t input) { return static_cast<int32_t>((weight.RawValue * input) >> FP::Precision); }

// Sums raw products and shifts once, so fractions add up: two weights of 0.5 on inputs of 1 make
// 1, where cutting each first would make 0. Skill move and level are left to the callers, which
// add them under their own conditions.
int32_t GetTotalAttackPointEarlyGame(const FuzzyAttackPoint& p, const WeightAttackPoint& w) {
    const int64_t sum = w.HPPoint_Weight.RawValue * p.HPPoint + w.TeamPoint_Weight.RawValue * p.TeamFriendZonePoint +
                        w.OneShotPoint_Weight.RawValue * p.OneShotKillPoint +
                        w.DistancePoint_Weight.RawValue * p.DistanceAttackPoint +
                        w.TriggerWPPoint_Weight.RawValue * p.TriggerWPPoint +
                        w.DistanceNearEnemyBase_Weight.RawValue * p.DistanceNearEnemyBasePoint;
    return static_cast<int32_t>(sum >> FP::Precision);
}

// Adds the two star inputs that are 0 before the late phase; skill move and level take no part
// here.
int32_t GetTotalAttackPointLateGame(const FuzzyAttackPoint& p, const WeightAttackPoint& w) {
    const int64_t sum = w.HPPoint_Weight.RawValue * p.HPPoint + w.TeamPoint_Weight.RawValue * p.TeamFriendZonePoint +
                        w.OneShotPoint_Weight.RawValue * p.OneShotKillPoint +
                        w.DistancePoint_Weight.RawValue * p.DistanceAttackPoint +
                        w.TriggerWPPoint_Weight.RawValue * p.TriggerWPPoint +
                        w.DistanceNearEnemyBase_Weight.RawValue * p.DistanceNearEnemyBasePoint +
                        w.HoldingSuperPoint_Weight.RawValue * p.HoldingSuperPoint +
                        w.TeamWinningLate_Weight.RawValue * p.TeamWinningLateGamePoint;
    return static_cast<int32_t>(sum >> FP::Precision);
}

// Only health, team and distance compete. Comparisons are strict, so health keeps a tie, and the
// team input is considered only with a positive weight, since a weight of 0 would give it a share
// of 0 and make it win for no reason.
FuzzyPointType FindLowestAttackPoint(const FuzzyAttackPoint& p, const WeightAttackPoint& w, int32_t total) {
    const int32_t hp = Share(w.HPPoint_Weight, p.HPPoint, total);
    const int32_t team = Share(w.TeamPoint_Weight, p.TeamFriendZonePoint, total);
    const int32_t dist = Share(w.DistancePoint_Weight, p.DistanceAttackPoint, total);
    FuzzyPointType lowest = FuzzyPointType::HP_POINT;
    int32_t lowestShare = hp;
    if (w.TeamPoint_Weight > FP::_0 && team < hp) {
        lowest = FuzzyPointType::TEAM_POINT;
        lowestShare = team;
    }
    return dist < lowestShare ? FuzzyPointType::DISTANCE_WITH_ENEMY_POINT : lowest;
}

// Expects inputs already turned round. Ties stay with the earlier candidate, in the order health,
// team, level, enemy base.
FuzzyPointType FindHighestRetreatPoint(const FuzzyAttackPoint& p, const WeightAttackPoint& w, int32_t total) {
    const int32_t hp = Share(w.HPPoint_Weight, p.HPPoint, total);
    const int32_t team = Share(w.TeamPoint_Weight, p.TeamFriendZonePoint, total);
    FuzzyPointType highest = FuzzyPointType::HP_POINT;
    int32_t highestShare = hp;
    if (w.TeamPoint_Weight > FP::_0 && team > hp) {
        highest = FuzzyPointType::TEAM_POINT;
        highestShare = team;
    }
    const int32_t level = Share(w.LevelPoint_Weight, p.LevelPoint, total);
    if (level > highestShare) {
        highest = FuzzyPointType::LEVEL_POINT;
        highestShare = level;
    }
    const int32_t nearBase = Share(w.DistanceNearEnemyBase_Weight, p.DistanceNearEnemyBasePoint, total);
    if (nearBase > highestShare && w.DistanceNearEnemyBase_Weight > FP::_0)
        highest = FuzzyPointType::NEAR_ENEMY_BASE_POINT;
    return highest;
}

int32_t FuzzyLogicCaculateAttackPoint(FuzzyAttackPoint points, const WeightAttackPoint& weights, bool isLateGame,
                                      FuzzyPointType& lowestAttackPoint) {
    if (isLateGame) {
        const int32_t total = GetTotalAttackPointLateGame(points, weights);
        lowestAttackPoint = FindLowestAttackPoint(points, weights, total);
        return Divide(total, weights.totalWeightEarlyGame + weights.totalWeightLateGame);
    }
    const int32_t total =
        GetTotalAttackPointEarlyGame(points, weights) + Weighted(weights.SkillMovePoint_Weight, points.SkillMovePoint);
    // Runs on the total with the skill move included and before the division, so shares refer to
    // the full sum. A total of 40 over an early weight of 2 then returns 20.
    lowestAttackPoint = FindLowestAttackPoint(points, weights, total);
    return Divide(total, weights.totalWeightEarlyGame);
}

int32_t FuzzyLogicCaculateRetreatPoint(RetreatFocus focus, FuzzyAttackPoint p, const WeightAttackPoint& weights,
                                       bool isLateGame, FuzzyPointType& highestRetreatPoint) {
    // The inputs arrive by value, so turning them round here leaves the caller's set fit for the
    // attack total.
    p.HPPoint = kInvert - p.HPPoint;
    p.TeamFriendZonePoint = kInvert - p.TeamFriendZonePoint;
    p.TriggerWPPoint = kInvert - p.TriggerWPPoint;
    p.OneShotKillPoint = kInvert - p.OneShotKillPoint;
    p.SkillMovePoint = kInvert - p.SkillMovePoint;
    p.HoldingSuperPoint = kInvert - p.HoldingSuperPoint;
    // A dead focus already scores 0 for distance, but its enemy base input may be higher, so both
    // are set to the full retreat value.
    if (focus.isDead) {
        p.DistanceAttackPoint = kInvert;
        p.DistanceNearEnemyBasePoint = kInvert;
    } else {
        p.DistanceAttackPoint = kInvert - p.DistanceAttackPoint;
        p.DistanceNearEnemyBasePoint = kInvert - p.DistanceNearEnemyBasePoint;
    }
    int32_t total = 0;
    if (isLateGame) {
        total = GetTotalAttackPointLateGame(p, weights);
    } else {
        total = GetTotalAttackPointEarlyGame(p, weights);
        // A negative level marks the input as absent and must not be turned round, or -1 would
        // become 21. A level score of 20 turns into 0 and adds nothing.
        if (p.LevelPoint >= 0) {
            p.LevelPoint = kLevelInvert - p.LevelPoint;
            if (p.LevelPoint >= 1) total += Weighted(weights.LevelPoint_Weight, p.LevelPoint);
        }
        // A marksman with no next skill move turns into a 10 here; the check keeps that from
        // counting against a focus that has no skill moves either.
        if (focus.numberSkillMove >= 1) total += Weighted(weights.SkillMovePoint_Weight, p.SkillMovePoint);
    }
    highestRetreatPoint = FindHighestRetreatPoint(p, weights, total);
    return total;
}

FuzzyBotState ChooseFuzzyState(int32_t attack, int32_t retreat, const int32_t* collectStar, const int32_t* collectExp) {
    FuzzyBotState state = retreat > attack ? FuzzyBotState::RETREAT_STATE : FuzzyBotState::ATTACK_STATE;
    // Stays at the attack total even when retreat is ahead: attack 5, retreat 9 and star 6 end in
    // collecting the star. An EXP total of 6 would then tie and lose, while 7 would win.
    int32_t best = attack;
    if (collectStar && *collectStar > attack) {
        state = FuzzyBotState::COLLECT_STAR_STATE;
        best = *collectStar;
    }
    if (collectExp && *collectExp > best) state = FuzzyBotState::COLLECT_EXP_STATE;
    return state;
}

}  // namespace Lockstep
