// The point-matrix brain logic: it weighs a fight by points, one score for
// the bot's side around the bot and one for the enemies around its focus,
// and attacks when its side scores at least as much. The scores and the
// count of team-mates around the bot live in the bot's world state.
#pragma once

#include "platform/base/fields.h"
#include "sim/bots/brain/brain_logic.h"
#include "sim/bots/fuzzy/point_matrix.h"

namespace Lockstep {

class QBotBrainLogicWithMyLogicPoint : public QBotBrainLogicBase {
public:
    FP friendZoneRadius = FP::FromInt(4);
    int16_t FRIEND_ZONE_POINT = 30;
    int16_t ATTACK_POINT = 10;
    int16_t SKILLATTACK_POINT = 20;
    int16_t SKILLPROTECT_POINT = 10;
    int16_t SUPER_STAR_HOLDING_POINT = 50;
    HpGrid Enemy_HPPoint = PointMatrixGrids{}.Enemy_HPPoint;
    HpGrid Team_HPPoint = PointMatrixGrids{}.Team_HPPoint;

    static constexpr int16_t IN_CROW_CONTROL_POINT = 10;
    static constexpr int16_t LEVEL_DIFFER_POINT = 5;
    // The crowd-control term weighs twice IN_CROW_CONTROL_POINT.
    static constexpr int32_t kCrowdControlPoint = 2 * IN_CROW_CONTROL_POINT;

    // The base update, then both scores.
    void UpdateHeroLogic(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    FPVector2 GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain, FP rangeToMove,
                                        FP threshHold, FP bonousRangeToMove) const override;
    bool ShouldAttack(QHeroBrain& brain, int32_t bonousTeamPoint) const override;
    // A failed plan sends the bot back to thinking.
    void OnFailedFindPlan(Frame& frame, Hero& hero, QHeroBrain& brain) const override;
    FP CalculatePoint(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const override;

    void CaculateTeamPoint(Frame& frame, Hero& agent, QHeroBrain& brain) const;
    int32_t CaculateTeamAlliesPoint(Frame& frame, Hero& agent, QHeroBrain& brain, FPVector2 centre, const Hero& focus,
                                    bool isEnemy) const;
    int32_t CaculateTeamEnemyPoint(Frame& frame, Hero& agent, QHeroBrain& brain, FPVector2 centre,
                                   const Hero& focus) const;
    int32_t HpPointOf(const Hero& player, const Hero& agent, bool isEnemy) const;
};
BOOST_DESCRIBE_STRUCT(QBotBrainLogicWithMyLogicPoint, (QBotBrainLogicBase),
                      (friendZoneRadius, FRIEND_ZONE_POINT, ATTACK_POINT, SKILLATTACK_POINT, SKILLPROTECT_POINT,
                       SUPER_STAR_HOLDING_POINT, Enemy_HPPoint, Team_HPPoint))

}  // namespace Lockstep
