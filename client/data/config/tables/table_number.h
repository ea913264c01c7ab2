// A table's number in the match's fixed point: read through its shortest text, as the asset files are, so that a
// number written in a table and the same number written in an asset file are one value.
#pragma once

#include <fmt/format.h>

#include "platform/lockstep/math/fixed_point.h"

namespace Game {

inline Lockstep::FP FromFloat(float value) { return Lockstep::FP::FromText(fmt::format("{}", value)); }

}  // namespace Game
