// The custom battle's share of a party: each member's side, the bots of each side and the arena. A side holds
// three places, players and bots together; a member who joins a side whose places are all taken by players
// and bots displaces a bot, which the host's lobby then removes with its own kick (so it is not removed twice).
#pragma once

#include <cstdint>
#include <string>

#include "server/backend/party/party_rules.h"

namespace Server {

// The side a member joining the party plays on: the one with fewer players and bots (blue on a tie), or, with
// every place taken, the one with more bots to displace.
int32_t SideForJoiner(Transaction& tx, const PartyRow& party);
// Seats a member on a side.
void SetCustomSide(Transaction& tx, const std::string& playerId, int32_t team);
// The join reply's custom share, for the member on `team`.
Protocol::CustomPartyRecord CustomRecordOf(Transaction& tx, const PartyRow& party, int32_t team);

// Requests of a custom party. Only the host changes the arena and the bots; any member changes its side.
PartyOutcome ChangeCustomMap(Transaction& tx, const std::string& playerId,
                             const Protocol::ChangeCustomMapAttributes& wanted);
PartyOutcome ChangeCustomTeam(Transaction& tx, const std::string& playerId, const std::string& partyId);
PartyOutcome FillBots(Transaction& tx, const std::string& playerId, const Protocol::FillBotsAttributes& wanted);
PartyOutcome KickBot(Transaction& tx, const std::string& playerId, const Protocol::KickBotAttributes& wanted);
PartyOutcome AddOrRemoveBots(Transaction& tx, const std::string& playerId,
                             const Protocol::AddOrRemoveBotsAttributes& wanted);

// The host's find battle: every other member ready and neither side empty. The match is the party's alone: it
// is formed at once, placed on a realtime node like any other, and every member (the host too) is told of it
// with each participant's side and the bots of each side.
PartyOutcome StartCustomBattle(Transaction& tx, const std::string& playerId, const std::string& partyId,
                               const std::string& newMatchId, int64_t nowMs);

// The player's battle end of the custom battle of `room`: the party the match was formed from is back in its
// lobby, its members to ready again, so that it may set up and play again. Nothing for a player who was not in
// that match, nor for a party that is in its lobby already.
void EndCustomBattle(Transaction& tx, const std::string& playerId, const std::string& room);

}  // namespace Server
