// The requests of the core itself: resume by session token and realtime tickets, and the opening of a session
// that every log-in ends with (the log-ins themselves are the accounts' handlers).
#pragma once

#include <cstdint>
#include <string>

#include "protocol/session_records.h"
#include "server/backend/accounts/players.h"
#include "server/backend/core/router.h"

namespace Server {

// How long a session token may be resumed, and how long a ticket admits its holder to the room server.
inline constexpr int64_t kSessionTokenSeconds = 30 * 24 * 3600;
inline constexpr int64_t kTicketSeconds = 3600;

// Makes the call's session the player's new session once the transaction commits, ending the player's older
// sessions with a push; gives the reply's session members (serverTime in seconds, on the player's clock).
Protocol::LoginReply OpenSession(Call& call, const PlayerLogin& login);

// The realtime room a player may hold a ticket for. Until the backend makes parties and matches, that is the
// room of the player's own party, which it hosts; a ticket for any other room is refused, so no player enters a
// room of others by naming it.
std::string OwnRoomOf(const std::string& playerId);

void RegisterSessionHandlers(Router& router);

}  // namespace Server
