#include "platform/base/rounding.h"

#include <cmath>
#include <limits>

namespace Base {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    // x - floor(x) is exact for every double, so a half is recognised exactly.
    double whole = std::floor(x);
    double fraction = x - whole;
    double result = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) result = whole + 1.0;
    return std::copysign(result, x);
}

float RoundHalfEven(float x) { return static_cast<float>(RoundHalfEven(static_cast<double>(x))); }

double RoundHalfEven(double x, int decimals) {
    if (decimals <= 0) return RoundHalfEven(x);
    // Past 15 decimals a double has nothing left to round.
    if (decimals > 15 || !std::isfinite(x)) return x;
    double scale = std::pow(10.0, decimals);
    double scaled = x * scale;
    // Scaled past 2^52 a double holds no fraction: x has nothing to round at these places.
    if (!(std::fabs(scaled) < 4503599627370496.0)) return x;
    return RoundHalfEven(scaled) / scale;
}

double RoundHalfAwayFromZero(double x) { return std::round(x); }

double RoundHalfUp(double x) {
    if (!std::isfinite(x)) return x;
    double whole = std::floor(x);
    return x - whole >= 0.5 ? whole + 1.0 : whole;
}

namespace {

template <class T>
T Saturate(double x) {
    if (std::isnan(x)) return 0;
    if (x <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (x >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(x);
}

}  // namespace

int32_t RoundToInt(double x) { return Saturate<int32_t>(RoundHalfEven(x)); }
int64_t RoundToInt64(double x) { return Saturate<int64_t>(RoundHalfEven(x)); }
int32_t FloorToInt(double x) { return Saturate<int32_t>(std::floor(x)); }
int32_t CeilToInt(double x) { return Saturate<int32_t>(std::ceil(x)); }

}  // namespace Base
