// The arithmetic of the point-matrix brain logic: health bands, the 3 x 3
// health grids and the byte-sized scores it stores. A score outside 0..255
// is held at the nearer bound, so a crushing side never reads as a weak one.
#pragma once

#include <array>
#include <cstdint>

#include "platform/lockstep/math/fixed_point.h"

namespace Lockstep {

struct BotWorldState;

// [row: the scoring bot's health band][column: the scored hero's band].
using HpGrid = std::array<std::array<int32_t, 3>, 3>;

struct PointMatrixGrids {
    HpGrid Enemy_HPPoint{{{30, 50, 60}, {40, 50, 60}, {40, 50, 60}}};
    HpGrid Team_HPPoint{{{40, 50, 60}, {50, 60, 70}, {60, 70, 80}}};
};

// 0 below a fifth of full health, 2 above half, else 1.
int32_t HpPercentToMatrixIndex(FP healthFraction);
int32_t HpPoint(const PointMatrixGrids& grids, FP playerFraction, FP agentFraction, bool isEnemy);
// The score as the world state keeps it: clamped to 0..255.
uint8_t StoreScore(int32_t score);
// The bot's side is at least as strong as the enemy's, less a bonus.
bool ShouldAttackByPoints(const BotWorldState& world, int32_t bonousTeamPoint);

}  // namespace Lockstep
