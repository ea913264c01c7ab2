// The chat rooms of a log-in: every player joins the one country room (the game keeps no player's country), a
// player in a guild its guild's room. Until guilds are kept, no player is in one.
#pragma once

#include <string_view>

#include "server/backend/core/router.h"

namespace Server {

inline constexpr std::string_view kCountryChatRoom = "country-global";

void RegisterChatHandlers(Router& router);

}  // namespace Server
