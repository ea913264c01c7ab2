// Another player's profile from the backend: the "GetPlayerProfile" event, short for a chat mate, with the match
// statistics for a profile screen.
#pragma once

#include <functional>
#include <string>

#include "client/backend/requests/request_fwd.h"

namespace Rules {
class ArenaConfig;
}

namespace Game {

struct OtherPlayer;

// The short profile of the player `playerId` ("isFullProfile" 0), completed against `league`. `callback` runs
// once with the profile when the reply carries one; a reply with errors or without a profile is logged and
// calls nothing. The reply is
// `owner`'s, and `league` must outlive it: once the owner has gone, a late reply does nothing.
void GetChatmateInfo(Backend::ServiceClient& service, Backend::ReplyScope& owner, const Rules::ArenaConfig& league,
                     const std::string& playerId, std::function<void(const OtherPlayer&)> callback);

// The profile of the player `playerId` with its match statistics, completed against `league`. `callback` runs
// once with the profile when the reply carries one; after a reply with errors or without a profile nothing
// happens. The reply is
// `owner`'s, and `league` must outlive it: once the owner has gone, a late reply does nothing.
void GetOtherPlayerProfile(Backend::ServiceClient& service, Backend::ReplyScope& owner,
                           const Rules::ArenaConfig& league, const std::string& playerId,
                           std::function<void(const OtherPlayer&)> callback);

}  // namespace Game
