/*
 * Packs a point into one fixed-point number and back with integer arithmetic on raw values, and
 * blanks a button whose point cannot be unpacked.
 */
#include "sim/core/systems/fire_point.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr int64_t kThousand = 1000;

// Raw value of the coordinate kept to thousandths, divided by 1000.
int64_t PackPart(FP coordinate) {
    FP shifted = coordinate + Constant::MATH_DECODE_FP_V2_CONST;
    if (shifted < FP::_0) shifted = FP::_0;
    // Scaling by 1000 before rounding keeps whole thousandths; the division then cuts, so 0.001
    // becomes 65 raw.
    const FP thousandths = FPMath::Round(FP::FromRaw(shifted.RawValue * kThousand));
    return thousandths.RawValue / kThousand;
}

}  // namespace

FP FirePoint::Encode(FPVector2 point) { return FP::FromRaw(PackPart(point.X) * kPartBase + PackPart(point.Y)); }

std::optional<FPVector2> FirePoint::Decode(FP packed) {
    const int64_t raw = packed.RawValue;
    if (raw < 0) return std::nullopt;
    const int64_t q = raw / kPartBase;
    if (q >= kPartBase) return std::nullopt;
    // Repeats the encoder's rounding: 65 * 1000 rounds to 65536 and gives 65 again.
    const int64_t x = FPMath::Round(FP::FromRaw(q * kThousand)).RawValue / kThousand;
    if (x >= kPartBase) return std::nullopt;
    const int64_t y = raw - x * kPartBase;
    // A first part off the thousandths grid fails here: 66 also yields 65, which leaves a second
    // part that is too large.
    if (y < 0 || y >= kPartBase) return std::nullopt;
    return FPVector2{FP::FromRaw(x) - Constant::MATH_DECODE_FP_V2_CONST,
                     FP::FromRaw(y) - Constant::MATH_DECODE_FP_V2_CONST};
}

Input EffectiveInput(const Input& input) {
    Input effective = input;
    // Negative values pass, since they mean no point.
    if (ButtonUsesPoint(input.Button()) && input.positionFire >= FP::_0 && !FirePoint::Decode(input.positionFire)) {
        effective.buttonType = CodeByte(ButtonCode::None);
    }
    return effective;
}

}  // namespace Lockstep
