// How many battles a new player plays with bots only.
#pragma once

#include <cstdint>

#include "rules/bot_rows.h"

namespace Game {

// A player with fewer battles than this plays alone against bots: a lone search is a local match, a first
// connection that does not complete goes offline, and the bots come with the first battles' bonuses.
inline constexpr int32_t MAX_BATTLE_PLAY_WITH_BOT = Rules::kBattlesWithBotsOnly;

}  // namespace Game
