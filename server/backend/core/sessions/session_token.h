// The session token a log-in hands out and a resume presents: the player, the number of the log-in it came
// from and an expiry, signed with the server's Ed25519 key. Only the newest log-in of a player is worth
// resuming: the store keeps that number, so a token of an ended session is refused even before it expires.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/realtime/ticket.h"

namespace Server {

struct SessionToken {
    std::string PlayerId;
    int64_t SessionNumber = 0;
    int64_t ExpiresAt = 0;  // seconds since the epoch
};

std::string IssueSessionToken(const TicketKeys& keys, const SessionToken& token);
// None when the text is no token of these keys or has expired at `nowSeconds`.
std::optional<SessionToken> VerifySessionToken(const TicketKeys& keys, const std::string& text, int64_t nowSeconds);

}  // namespace Server
