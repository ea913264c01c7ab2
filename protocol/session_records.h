// The records of log-in, resume and realtime tickets: a request's attributes and its reply's script data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/fields.h"

namespace Protocol {

// Log-in methods; the accounts work adds the others.
inline constexpr std::string_view kDeviceLogin = "device";

struct LoginAttributes {
    std::string method;
    std::string deviceId;
};
BOOST_DESCRIBE_STRUCT(LoginAttributes, (), (method, deviceId))

struct ResumeAttributes {
    std::string token;
};
BOOST_DESCRIBE_STRUCT(ResumeAttributes, (), (token))

// The reply to a resume, and the session members of a log-in's reply.
struct LoginReply {
    std::string userId;
    bool newPlayer = false;
    std::string token;
    int64_t serverTime = 0;  // seconds since the epoch, the player's clock
};
BOOST_DESCRIBE_STRUCT(LoginReply, (), (userId, newPlayer, token, serverTime))

struct TicketAttributes {
    std::string room;
};
BOOST_DESCRIBE_STRUCT(TicketAttributes, (), (room))

struct TicketReply {
    std::string ticket;
    int64_t expiresAt = 0;  // seconds since the epoch
    // The room server the ticket is for; port 0 when the backend knows of none.
    std::string host;
    int32_t port = 0;
};
BOOST_DESCRIBE_STRUCT(TicketReply, (), (ticket, expiresAt, host, port))

inline constexpr std::string_view kSessionTerminated = "SessionTerminated";
inline constexpr std::string_view kLoggedInElsewhere = "loggedInElsewhere";
inline constexpr std::string_view kBannedReason = "banned";

struct SessionTerminatedPush {
    std::string reason;
};
BOOST_DESCRIBE_STRUCT(SessionTerminatedPush, (), (reason))

}  // namespace Protocol
