// The collider shape an asset gives to a body (hero, bomb, zone, piece, item).
// The 2D physics layer reads it; the rules read only the circle radius.
#pragma once

#include "platform/lockstep/math/fp_vector.h"

namespace Lockstep {

enum class ShapeType : int32_t { None = 0, Circle = 1, Box = 2 };

struct DynamicShapeConfig {
    Lockstep::ShapeType ShapeType = ShapeType::Circle;
    FP CircleRadius;
    FPVector2 BoxExtents;
    FPVector2 PositionOffset;
};

}  // namespace Lockstep
