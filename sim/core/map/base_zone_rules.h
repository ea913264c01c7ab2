// The circular zones: the team bases of the team star mode (an enemy inside is
// hurt, a team-mate healed) and the survival safe circle.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

class Frame;
struct BaseZone;
struct Hero;

// Inside when the squared distance is at most `value` (the star modes store the radius squared).
constexpr bool PlayerInZone(FP heroX, FP heroY, FP zoneX, FP zoneY, FP value) {
    return FPVector2::DistanceSquared({heroX, heroY}, {zoneX, zoneY}) <= value;
}
// Whether a hero circle at (x, y) touches the zone's own circle (the spec's shape, not the stored radius).
bool isPlayerCollisionBase(Frame& f, const BaseZone& zone, FP x, FP y, FP heroRadius);
// One check of one zone on one living hero.
void CheckPlayerInside(Frame& f, BaseZone& zone, Hero& hero);

}  // namespace Lockstep
