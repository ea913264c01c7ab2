// Rounding of floating-point numbers for the client: halves to even (the rule the game's numbers follow), halves
// away from zero and halves up, and conversions to integers that saturate instead of overflowing (NaN gives 0).
#pragma once

#include <cstdint>

namespace Base {

// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2; values that are not exact halves go to the nearest whole number.
double RoundHalfEven(double x);
float RoundHalfEven(float x);
// To `decimals` places, halves to even on the scaled value (1.125 at 2 places gives 1.12).
double RoundHalfEven(double x, int decimals);
// 2.5 -> 3, -2.5 -> -3.
double RoundHalfAwayFromZero(double x);
// 2.5 -> 3, -2.5 -> -2.
double RoundHalfUp(double x);

// Halves to even, then clamped to the integer's range.
int32_t RoundToInt(double x);
int64_t RoundToInt64(double x);
int32_t FloorToInt(double x);
int32_t CeilToInt(double x);

}  // namespace Base
