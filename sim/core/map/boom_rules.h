// The survival bomb: hatched by a breaking box, it waits, then chases the
// nearest hero along the navigation mesh, speeding up, and explodes when it
// touches one. Shot down, or out of time, it disappears without exploding.
// The bomb system calls BoomOnUpdate every tick; the steering callback calls
// BoomSteer for a bomb that may move; the health rules call
// DestroyBoomEntity(true) when its health reaches zero.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

class Frame;
struct BoomEntity;
struct Hero;

void BoomInit(Frame& f, BoomEntity& bomb, FP x, FP y);
void BoomOnUpdate(Frame& f, BoomEntity& bomb);
void BoomChangeNextState(Frame& f, BoomEntity& bomb);
void FindTargetToMoving(Frame& f, BoomEntity& bomb);
// The nearest living hero that is not in a special move within the detect radius; ties keep pool order.
Hero* FindClosestHero(Frame& f, BoomEntity& bomb);
void TriggerWithOther(Frame& f, BoomEntity& bomb);
void DestroyBoomEntity(BoomEntity& bomb, bool wasKilled);
// One step toward `waypoint`: accelerate, turn, advance a tick's distance, then test for a touch.
void BoomSteer(Frame& f, BoomEntity& bomb, FPVector2 waypoint);

}  // namespace Lockstep
