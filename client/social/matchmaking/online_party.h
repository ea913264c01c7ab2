// The party a device takes into an online match: the room server and the ticket the backend gave for the
// match's room, the player's own party (its id and the other members) and how many players the match holds.
// Every participant joins or creates the room; its teams are set once all of them are in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/social/matchmaking/party_controller.h"
#include "platform/realtime/room_client.h"
#include "protocol/party_records.h"

namespace Game {

struct OnlineParty {
    Realtime::ServerAddress server;
    std::string ticket;
    std::string userId;  // the ticket's user: the player's backend id
    std::string name;    // the match's room
    // The player's name in the match as the backend gave it, distinct from every other participant's; empty:
    // the player's own.
    std::string playerName;
    int32_t size = 1;  // the members of the player's own party
    // The player's own party as the backend keeps it; empty: the room's name stands for it.
    std::string partyId;
    std::string hostId;                // the own party's host; empty for none
    std::vector<PartyMember> members;  // the other members of the own party
    // The own party's averaged trophies, which its search queued with; a room this device makes carries them.
    int32_t trophies = 0;
    // The match's participants, all parties together; 0: the own party alone.
    int32_t matchPlayers = 0;
    // A custom battle: the party's own match, with each participant's side (the player's own included) and the
    // bots of each side.
    bool custom = false;
    // The mode of the party the match was found for (a special event's included); none: the in-game mode's own.
    std::optional<GameMode> partyMode;
    std::vector<std::pair<std::string, Lockstep::TeamId>> sides;
    int32_t blueBots = 0, redBots = 0;
    // The arena the custom party chose; 0 for none. The party comes back to its lobby on it.
    int32_t mapId = 0;
};

// Puts `me` in the party; members not known by their records stand in until their records reach the room. The
// party keeps its host, and a custom party its arena, for the lobby it comes back to after the match.
inline bool JoinOnlineParty(PartyController& controller, PartyMember me, const OnlineParty& party) {
    me.id = party.userId;
    if (!party.playerName.empty()) me.displayName = party.playerName;
    // A party the backend did not make knows its players by their ids alone.
    if (me.displayName.empty() || party.partyId.empty()) me.displayName = party.userId;
    std::vector<PartyMember> others = party.members;
    for (auto i = static_cast<int32_t>(others.size()) + 1; i < party.size; ++i) {
        PartyMember other;
        other.id = party.name + "#" + std::to_string(i);
        others.push_back(other);
    }
    if (!controller.JoinParty(me, party.partyId.empty() ? party.name : party.partyId, party.hostId, others))
        return false;
    if (auto* custom = dynamic_cast<CustomModePartyController*>(&controller)) {
        for (const auto& [id, side] : party.sides) custom->AddPlayerIntoTeam(id, side);
        custom->AddBots(party.blueBots, party.redBots);
        if (party.mapId >= 1 && party.mapId <= Protocol::kCustomArenas) custom->SetMapId(party.mapId);
    }
    return true;
}

}  // namespace Game
