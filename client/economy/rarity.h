// The rarities of cards and of skins: they choose costs, level caps, colours and frames.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace Game {

enum class Rare : int32_t { COMMON, EPIC, LEGENDARY, NONE };
BOOST_DESCRIBE_ENUM(Rare, COMMON, EPIC, LEGENDARY, NONE)

enum class SkinRare : int32_t { DEFAULT, COMMON, EPIC, LEGENDARY, EVENT };
BOOST_DESCRIBE_ENUM(SkinRare, DEFAULT, COMMON, EPIC, LEGENDARY, EVENT)

}  // namespace Game
