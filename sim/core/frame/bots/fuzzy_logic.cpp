/*
 * Turns a bot's attack scores into two lines of labelled text, leaving the record unchanged.
 */
#include "sim/core/frame/bots/fuzzy_logic.h"

#include <fmt/format.h>

namespace Lockstep {

std::string FuzzyAttackPoint::ToString() const {
    // Argument 0 is the newline, so scores count from 1; inserting an argument shifts the later
    // indexes.
    return fmt::format(
        "HPPoint {1} TeamFriendZonePoint {2} DistanceAttackPoint{3} TriggerWPPoint {4} OneShotKillPoint{5} "
        "{0}DistanceNearEnemyBasePoint {6} HoldingSuperPoint {7} TeamWinningLateGamePoint {8} LevelPoint{9}",
        "\n", HPPoint, TeamFriendZonePoint, DistanceAttackPoint, TriggerWPPoint, OneShotKillPoint,
        DistanceNearEnemyBasePoint, HoldingSuperPoint, TeamWinningLateGamePoint, LevelPoint);
}

}  // namespace Lockstep
