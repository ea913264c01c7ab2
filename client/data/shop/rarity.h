// The rarities of cards and of skins: they choose costs, level caps, colours and frames.
#pragma once

#include <cstdint>

#include "protocol/player_records.h"
#include "rules/skins.h"

namespace Game {

using Protocol::Rare;

using Rules::SkinRare;

}  // namespace Game
