/*
 * Turns health fractions into points through a banded grid lookup, and compares the two stored
 * scores to decide on an attack.
 */
#include "sim/bots/fuzzy/point_matrix.h"

#include <algorithm>

#include "sim/core/frame/bots/bot_world_state.h"

namespace Lockstep {

int32_t HpPercentToMatrixIndex(FP healthFraction) {
    if (healthFraction < FP::_0_20) return 0;
    if (healthFraction > FP::_0_50) return 2;
    return 1;
}

int32_t HpPoint(const PointMatrixGrids& grids, FP playerFraction, FP agentFraction, bool isEnemy) {
    const HpGrid& grid = isEnemy ? grids.Enemy_HPPoint : grids.Team_HPPoint;
    return grid[static_cast<size_t>(HpPercentToMatrixIndex(agentFraction))]
               [static_cast<size_t>(HpPercentToMatrixIndex(playerFraction))];
}

uint8_t StoreScore(int32_t score) { return static_cast<uint8_t>(std::clamp(score, 0, 255)); }

bool ShouldAttackByPoints(const BotWorldState& world, int32_t bonousTeamPoint) {
    // Works in signed 32 bits, so a large bonus can go below zero: 10 - 20 = -10 still passes
    // against a TeamPoint of 0.
    return static_cast<int32_t>(world.AttackPoint) - bonousTeamPoint <= static_cast<int32_t>(world.TeamPoint);
}

}  // namespace Lockstep
