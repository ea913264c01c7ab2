// Scalar fixed-point math for the simulation: roots, trigonometry, angles,
// interpolation and rounding, all in integer arithmetic so that every device
// computes the same bits. Angles are FP radians. The error bounds of each
// function against exact math are pinned by the tests.
#pragma once

#include "platform/lockstep/math/fixed_point.h"

#include <cstdint>

namespace Lockstep::FPMath {

// Largest r with r * r <= x on the real values (the floor of the exact root in
// raw units); a negative argument gives 0.
FP Sqrt(FP x);

// Floor of the square root of a plain unsigned integer.
uint64_t IntegerSqrt(uint64_t x);

}  // namespace Lockstep::FPMath
