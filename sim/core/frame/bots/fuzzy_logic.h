// The state of a bot's fuzzy scoring: the ten inputs of its last update and
// the totals it chose from.
#pragma once

#include <string>

#include "sim/core/frame/enums/bot_enums.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct FuzzyAttackPoint {
    int32_t HPPoint{};
    int32_t TeamFriendZonePoint{};
    int32_t DistanceAttackPoint{};
    int32_t TriggerWPPoint{};
    int32_t OneShotKillPoint{};
    int32_t DistanceNearEnemyBasePoint{};
    int32_t LevelPoint{};
    int32_t SkillMovePoint{};
    int32_t HoldingSuperPoint{};
    int32_t TeamWinningLateGamePoint{};

    // The debug text of the fuzzy test screen (SkillMovePoint is not shown).
    std::string ToString() const;

    LOCKSTEP_RECORD(FuzzyAttackPoint, 373, HPPoint, TeamFriendZonePoint, DistanceAttackPoint, TriggerWPPoint,
                    OneShotKillPoint, DistanceNearEnemyBasePoint, LevelPoint, SkillMovePoint, HoldingSuperPoint,
                    TeamWinningLateGamePoint)
};

struct FuzzyLogic {
    FuzzyBotState currentFuzzyLogicState{};
    FuzzyPointType highestRetreatPoint{};
    FuzzyPointType lowestAttackPoint{};
    FuzzyAttackPoint currentScore{};
    int32_t attackPoint{};
    int32_t retreatPoint{};
    int32_t collectItemPoint{};

    LOCKSTEP_VALUES_FIRST_RECORD(FuzzyLogic, 367, currentFuzzyLogicState, highestRetreatPoint, lowestAttackPoint,
                                 currentScore, attackPoint, retreatPoint, collectItemPoint)
};

}  // namespace Lockstep
