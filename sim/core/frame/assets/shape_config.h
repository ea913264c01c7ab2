// The collider shape an asset gives to a body (hero, bomb, zone, piece, item):
// the 2D physics' own shape record. The rules read only a circle's radius.
#pragma once

#include "platform/lockstep/physics/shape.h"

namespace Lockstep {

using DynamicShapeConfig = Shape2D;

}  // namespace Lockstep
