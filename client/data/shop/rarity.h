// The rarities of cards and of skins: they choose costs, level caps, colours and frames.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"
#include "protocol/player_records.h"

namespace Game {

using Protocol::Rare;

enum class SkinRare : int32_t { DEFAULT, COMMON, EPIC, LEGENDARY, EVENT };
BOOST_DESCRIBE_ENUM(SkinRare, DEFAULT, COMMON, EPIC, LEGENDARY, EVENT)

}  // namespace Game
