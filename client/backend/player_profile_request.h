// Another player's profile from the backend: the "GetPlayerProfile" event, short for a chat mate, with the match
// statistics for a profile screen.
#pragma once

#include <functional>
#include <string>

namespace Backend {
class ServiceClient;
}

namespace Rules {
class ArenaConfig;
}

namespace Game {

struct OtherPlayer;

// The short profile of the player `playerId` ("isFullProfile" 0), completed against `league`. `callback` runs
// once with the profile when the reply carries one; a reply with errors or without a profile is logged and
// calls nothing. `league` must outlive the reply.
void GetChatmateInfo(Backend::ServiceClient& service, const Rules::ArenaConfig& league, const std::string& playerId,
                     std::function<void(const OtherPlayer&)> callback);

// The profile of the player `playerId` with its match statistics, completed against `league`. `callback` runs
// once with the profile when the reply carries one; after a reply with errors or without a profile nothing
// happens. `league` must outlive the reply.
void GetOtherPlayerProfile(Backend::ServiceClient& service, const Rules::ArenaConfig& league,
                           const std::string& playerId, std::function<void(const OtherPlayer&)> callback);

}  // namespace Game
