// The survival safe zone as the bots see it: the first live base zone, and
// the next zone while the current one waits to shrink. A bot counts as
// outside from 2 units inside the border and is sent 3 units inside it.
// Only solo survival bots heed the zone this way: in every other mode the
// test is false and the clamp hands its position back.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

class Frame;
struct Hero;

bool IsSoloSurvival(const Frame& frame);
bool IsOutSideSafezone(Frame& frame, const Hero& agent);
FPVector2 ClampPosOutsideSafezone(Frame& frame, FPVector2 posToClamp);

}  // namespace Lockstep
