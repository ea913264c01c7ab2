// The fuzzy brain logic of the platinum bots: at each hero update it scores
// the ten inputs against the focus, weighs them into attack, retreat, star
// and EXP totals with the asset's four weight records, and keeps the state
// that wins in the bot's FuzzyLogic record. Choosers and moves read that
// record; the logic also says where to stand by the state and its weakest or
// strongest input.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/brain/brain_logic.h"
#include "sim/bots/fuzzy/fuzzy_scoring.h"

namespace Lockstep {

BOOST_DESCRIBE_STRUCT(WeightAttackPoint, (),
                      (HPPoint_Weight, TeamPoint_Weight, TriggerWPPoint_Weight, OneShotPoint_Weight,
                       DistancePoint_Weight, LevelPoint_Weight, DistanceNearEnemyBase_Weight, HoldingSuperPoint_Weight,
                       TeamWinningLate_Weight, SkillMovePoint_Weight, totalWeightEarlyGame, totalWeightLateGame))
BOOST_DESCRIBE_STRUCT(WeightCollectStarPoint, (),
                      (HPPoint_Weight, TeamPoint_Weight, DistanceToAttackPoint_Weight, DistanceToStarPoint_Weight,
                       FocusStarPoint_Weight, WeaponMove_Weight, LoseScore_Weight, Star_In_Middle_Point_Weight))
BOOST_DESCRIBE_STRUCT(WeightCollectExpPoint, (),
                      (DistanceToAttackPoint_Weight, DistanceToExpPoint_Weight, FocusExpTeamPoint_Weight,
                       LevelThreshHoldPoint))

class QBotBrainLogicWithFuzzyLogic : public QBotBrainLogicBase {
public:
    WeightAttackPoint AttackStateWeightPoint;
    WeightAttackPoint RetreatStateWeightPoint;
    WeightCollectStarPoint CollectStarStateWeightPoint;
    WeightCollectExpPoint CollectExpWeightPoint;

    // The base update, then the fuzzy state against a living focus; without
    // one the next hero update comes after half a second.
    void UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    // A bot whose enemies carry the super star while its side does not lead
    // is in danger at a fifth of its health; otherwise the base rule.
    bool IsInDanger(Frame& frame, Hero& hero) const override;
    FPVector2 GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP rangeToMove,
                                        FP threshHold, FP bonousRangeToMove) const override;
    bool ShouldAttack(QHeroBrain& brain, int32_t bonousTeamPoint) const override;
    void OnFailedFindPlan(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    // The early-game attack total of curHero against curEnemy (and, as a
    // side effect, the brain's weakest attack input).
    FP CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const override;

    void UpdateFuzzyLogic(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& focus) const;
    int32_t FuzzyLogicCaculateCollectScoreItemPoint(Frame& frame, QHeroBrain& brain, FuzzyAttackPoint points,
                                                    const Hero& agent, FPVector2 itemFocusPos,
                                                    const Hero* enemyFocus) const;
    int32_t FuzzyLogicCaculateCollectExpPoint(Frame& frame, QHeroBrain& brain, FuzzyAttackPoint points,
                                              const Hero& agent, FPVector2 itemFocusPos, const Hero* enemyFocus) const;
    bool UpdateAttackMoveWithFuzzyLogic(Frame& frame, QHeroBrain& brain, Hero& agent, Hero& enemy, FP rangeToMove,
                                        FPVector2& destination) const;
    bool UpdateRetreatMoveWithFuzzyLogic(Frame& frame, QHeroBrain& brain, Hero& agent, Hero& enemy, FP rangeToMove,
                                         FPVector2& destination) const;

    // 10 when no team-mate goes for the item, 0 when a tank does, else by
    // the bot's health against the team-mate's.
    static int32_t CaculateCollectFocusPoint(Frame& frame, const Hero& agent, const QHeroBrain& brain,
                                             FPVector2 itemPos);
    // How much the score asks the bot to collect: by the score gap in team
    // star, -10 in king mode while someone holds the crown.
    static int32_t CaculateCollectStarCloseScorePoint(Frame& frame, const Hero& agent);
};
BOOST_DESCRIBE_STRUCT(QBotBrainLogicWithFuzzyLogic, (QBotBrainLogicBase),
                      (AttackStateWeightPoint, RetreatStateWeightPoint, CollectStarStateWeightPoint,
                       CollectExpWeightPoint))

}  // namespace Lockstep
