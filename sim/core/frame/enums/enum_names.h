// Enumerator names for log texts ("Missing item type" followed by the name).
#pragma once

#include <string>

#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

// The enumerator's name, or its number when the value has no name.
std::string EnumName(ItemType value);
std::string EnumName(AttrEffectType value);

}  // namespace Lockstep
