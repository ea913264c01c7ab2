// Signed, expiring tickets: what a player shows the room server instead of a
// bare user id. The backend signs them with the server's secret key for its
// logged-in players; the server checks them with the public
// key. A ticket may name the one room its holder may enter.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Server {

struct TicketKeys {
    std::string PublicKey;  // raw bytes
    std::string SecretKey;  // raw bytes; empty where only checking is needed

    // Reads the key pair from the folder, making and saving one on first use.
    // Throws std::runtime_error when the folder cannot be used or a key file is damaged.
    static TicketKeys LoadOrCreate(const std::filesystem::path& folder);
};

struct Ticket {
    std::string UserId;
    std::string Room;       // empty: any room
    int64_t ExpiresAt = 0;  // seconds since the epoch
};

enum class TicketError { None, Malformed, BadSignature, Expired };

// Throws std::invalid_argument for a user or room that a ticket cannot carry.
std::string IssueTicket(const TicketKeys& keys, const Ticket& ticket);

struct TicketCheck {
    TicketError Error = TicketError::None;
    Ticket Value;
};
TicketCheck VerifyTicket(const TicketKeys& keys, const std::string& text, int64_t nowSeconds);

int64_t UnixNow();

}  // namespace Server
