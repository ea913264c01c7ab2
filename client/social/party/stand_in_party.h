// Until the backend makes parties, the command line does: `--server HOST:PORT --ticket T --party NAME
// --party-size N` puts this player, named and known by its ticket's user, in the party NAME of N members on a
// real room server. Every member joins or creates the room NAME there, and the teams wait for all N.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/social/party/online_party.h"
#include "platform/realtime/room_client.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

using StandInParty = OnlineParty;

namespace StandIn {

// The user a ticket is for, read from its unsigned part: the server checks the signature; this only names the
// player. Empty for text that is no ticket.
inline std::string TicketUser(const std::string& ticket) {
    constexpr std::string_view kPrefix = "fr1.";
    if (ticket.size() > 1024 || ticket.compare(0, kPrefix.size(), kPrefix) != 0) return {};
    const size_t dot = ticket.find('.', kPrefix.size());
    if (dot == std::string::npos) return {};
    std::string payload;
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = kPrefix.size(); i < dot; ++i) {
        const char c = ticket[i];
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        if (c >= '0' && c <= '9') v = c - '0' + 52;
        if (c == '-') v = 62;
        if (c == '_') v = 63;
        if (v < 0) return {};
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            payload += static_cast<char>((bits >> held) & 0xff);
        }
    }
    const size_t end = payload.find('\n');
    if (end == std::string::npos || end == 0) return {};
    std::string user = payload.substr(0, end);
    for (unsigned char c : user)
        if (c < 0x21 || c > 0x7e) return {};
    return user;
}

// Reads the four options into `party`; answers what is wrong, or an empty text. The party plays team star, duo
// or squad, and holds at most one team.
inline std::string Read(const std::string& server, const std::string& ticket, const std::string& name, int32_t size,
                        Lockstep::InGameMode mode, int32_t teamSize, StandInParty& party) {
    if (mode != Lockstep::InGameMode::TEAM_COLLECT_STAR && mode != Lockstep::InGameMode::DUAL_SURVIVAL &&
        mode != Lockstep::InGameMode::SQUAD_SURVIVAL)
        return "a party plays team-star, duo or squad";
    const std::optional<Realtime::ServerAddress> address = Realtime::ParseServerAddress(server);
    if (!address) return "--server wants HOST:PORT, not \"" + server + "\"";
    party.server = *address;
    party.ticket = ticket;
    party.userId = TicketUser(ticket);
    if (party.userId.empty()) return "--ticket is no ticket (make one with fracas-server ticket USER)";
    if (name.empty() || name.size() > 64) return "--party wants a name of 1 to 64 characters";
    party.name = name;
    if (size < 1 || size > teamSize)
        return "--party-size is 1 to " + std::to_string(teamSize) + " in this mode, not " + std::to_string(size);
    party.size = size;
    return {};
}

}  // namespace StandIn
}  // namespace Game
