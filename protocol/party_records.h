// The records of parties and matchmaking: the attributes of each party request, the party record a join
// answers with, and the data of the pushes that relay a change to the other members. Party refusals travel
// as the error `{"error": "<code>"}` (invitations `{"error_code": "<code>"}`, play again `{"errorCode": ...}`)
// with the game's negative codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/json_value.h"

namespace Protocol {

// Region "none": the player is on no realtime region (offline).
inline constexpr int32_t kRegionNone = 4;
// The realtime service's region codes run 0 to 13 (the relays' `--region`); every request checks a region by these.
inline constexpr int32_t kRegionCodes = 14;
constexpr bool IsRealRegion(int32_t code) { return code >= 0 && code < kRegionCodes && code != kRegionNone; }
// A region or "none", which a party or a member may name while it has no region.
constexpr bool IsRegionOrNone(int32_t code) { return code == kRegionNone || IsRealRegion(code); }

// Refusal codes of the party requests.
namespace PartyCodes {
inline constexpr int32_t kUnknown = -1;
inline constexpr int32_t kFull = -2;
inline constexpr int32_t kGone = -4;  // no such party: it was disbanded
inline constexpr int32_t kEventMaxBattles = -8;
inline constexpr int32_t kNotInEvent = -9;
inline constexpr int32_t kStarted = -10;  // the party is searching or playing
inline constexpr int32_t kRoundEnded = -11;
inline constexpr int32_t kOffline = -1;    // an invitation's player is not online
inline constexpr int32_t kNoParty = -2;    // an invitation from a player in no party
inline constexpr int32_t kBlocked = -100;  // the invited player blocked the inviter
}  // namespace PartyCodes

// Error names of the party requests beside the core's.
inline constexpr std::string_view kPartyError = "error";
inline constexpr std::string_view kInviteError = "error_code";

struct CreatePartyAttributes {
    int32_t isTestMode = 0;
    std::string gameMode;  // a GameMode name
    int32_t region = kRegionNone;
    std::string eventId = "none";
    std::string eventType = "none";
    Base::JsonValue regions;  // {"regions": {"regions": [...]}}
};
BOOST_DESCRIBE_STRUCT(CreatePartyAttributes, (), (isTestMode, gameMode, region, eventId, eventType, regions))

struct JoinPartyAttributes {
    std::string teamId;
    Base::JsonValue regions;
    std::string eventId = "none";
    std::string eventType = "none";
    std::string gameMode;  // a GameMode name: a party of another mode is refused as none; empty: any
};
BOOST_DESCRIBE_STRUCT(JoinPartyAttributes, (), (teamId, regions, eventId, eventType, gameMode))

struct TeamIdAttributes {
    std::string teamId;
};
BOOST_DESCRIBE_STRUCT(TeamIdAttributes, (), (teamId))

struct ChangeInfoPartyAttributes {
    std::string teamId;
    int32_t hero = 0;
    int32_t s1 = 0;
    int32_t s2 = 0;
    int32_t skin = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeInfoPartyAttributes, (), (teamId, hero, s1, s2, skin))

// A member's ready state (1, 0), or the host's room call (99 joined, -99 failed).
inline constexpr int32_t kReadyStatus = 1;
inline constexpr int32_t kHostInRoom = 99;
inline constexpr int32_t kHostRoomFailed = -99;

struct ChangeReadyPartyAttributes {
    std::string teamId;
    int32_t status = 0;
    std::string matchId;
    int32_t bestRegion = kRegionNone;
};
BOOST_DESCRIBE_STRUCT(ChangeReadyPartyAttributes, (), (teamId, status, matchId, bestRegion))

struct InvitePartyAttributes {
    std::string teamId;
    std::string otherId;
    int32_t gameMode = 0;
    int32_t inGameMode = 0;
    std::string eventId = "none";
    std::string eventType = "none";
};
BOOST_DESCRIBE_STRUCT(InvitePartyAttributes, (), (teamId, otherId, gameMode, inGameMode, eventId, eventType))

struct InvitationReplyAttributes {
    std::string invitorId;
    int32_t replyCode = 0;  // DECLINE 0, ERROR 1
};
BOOST_DESCRIBE_STRUCT(InvitationReplyAttributes, (), (invitorId, replyCode))

struct BlockPlayerAttributes {
    std::string blockId;
    int64_t timeExpired = 0;  // server seconds when the block ends
};
BOOST_DESCRIBE_STRUCT(BlockPlayerAttributes, (), (blockId, timeExpired))

struct KickPlayerAttributes {
    std::string kickedPlayerId;
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(KickPlayerAttributes, (), (kickedPlayerId, partyId))

struct PartyIdAttributes {
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(PartyIdAttributes, (), (partyId))

struct ChangePartyRegionAttributes {
    int32_t regionCode = kRegionNone;
    std::string teamId;
};
BOOST_DESCRIBE_STRUCT(ChangePartyRegionAttributes, (), (regionCode, teamId))

// "PlayFindMatchAgain": back into the party of the match just played, named by the match's room and the team.
struct PlayAgainAttributes {
    std::string partyId;   // the room's name, '-', the team's name
    std::string teamType;  // a GameMode name
    std::string eventId = "none";
    std::string eventType = "none";
};
BOOST_DESCRIBE_STRUCT(PlayAgainAttributes, (), (partyId, teamType, eventId, eventType))

inline constexpr std::string_view kPlayAgainError = "errorCode";
inline constexpr int32_t kPlayAgainGone = -12;  // no such match, or the player was not in it

// The script data of a create reply.
struct CreatedParty {
    std::string teamId;
    std::string owner;
};
BOOST_DESCRIBE_STRUCT(CreatedParty, (), (teamId, owner))

// A member of the party record; scriptData is the member's profile as other players see it.
struct PartyMemberEntry {
    std::string id;
    std::string displayName;
    Base::JsonValue scriptData;
};
BOOST_DESCRIBE_STRUCT(PartyMemberEntry, (), (id, displayName, scriptData))

// The script data of a join reply.
struct PartyRecord {
    std::string teamId;
    std::string owner;
    int32_t teamRegion = kRegionNone;
    std::vector<PartyMemberEntry> members;
};
BOOST_DESCRIBE_STRUCT(PartyRecord, (), (teamId, owner, teamRegion, members))

// Push codes of the party.
namespace PartyPushes {
inline constexpr std::string_view kInvite = "InviteParty";
inline constexpr std::string_view kJoin = "JoinParty";
inline constexpr std::string_view kLeave = "LeaveParty";
inline constexpr std::string_view kChangeInfo = "ChangeInfoParty";
inline constexpr std::string_view kRegion = "HostChangesRegion";
inline constexpr std::string_view kKicked = "KickPlayer";
inline constexpr std::string_view kSearchStarted = "StartMatchmaking";
inline constexpr std::string_view kSearchCancelled = "CancelMatchmaking";
inline constexpr std::string_view kInvitationReply = "InvitationReply";
}  // namespace PartyPushes

struct JoinPartyPush {
    std::string partyId;
    std::string playerId;
    std::string displayName;
    Base::JsonValue data;
};
BOOST_DESCRIBE_STRUCT(JoinPartyPush, (), (partyId, playerId, displayName, data))

struct LeavePartyPush {
    std::string partyId;
    std::string playerId;
    std::string owner;
};
BOOST_DESCRIBE_STRUCT(LeavePartyPush, (), (partyId, playerId, owner))

struct HeroChoicePush {
    std::string partyId;
    std::string playerId;
    int32_t hero = 0;
    int32_t s1 = 0;
    int32_t s2 = 0;
    int32_t skin = 0;
};
BOOST_DESCRIBE_STRUCT(HeroChoicePush, (), (partyId, playerId, hero, s1, s2, skin))

struct ReadyPush {
    std::string partyId;
    std::string playerId;
    bool ready = false;
};
BOOST_DESCRIBE_STRUCT(ReadyPush, (), (partyId, playerId, ready))

struct HostRoomPush {
    std::string partyId;
    bool findMatch = false;
    std::string matchId;
    int32_t bestRegion = kRegionNone;
};
BOOST_DESCRIBE_STRUCT(HostRoomPush, (), (partyId, findMatch, matchId, bestRegion))

struct RegionPush {
    int32_t regionCode = kRegionNone;
};
BOOST_DESCRIBE_STRUCT(RegionPush, (), (regionCode))

struct InvitePush {
    std::string teamId;
    std::string from;
    std::string teamType;
    std::string eventId;
    std::string eventType;
    int32_t gameMode = 0;
    int32_t inGameMode = 0;
    std::string fromName;  // the inviter's display name
};
BOOST_DESCRIBE_STRUCT(InvitePush, (), (teamId, from, teamType, eventId, eventType, gameMode, inGameMode, fromName))

struct InvitationReplyPush {
    std::string playerName;
    int32_t replyCode = 0;
};
BOOST_DESCRIBE_STRUCT(InvitationReplyPush, (), (playerName, replyCode))

// Custom battles: a private match of two sides of three, the free places filled with bots, on an arena of the
// league (1 to 9) that the host picks. Every change is relayed to the other members, never echoed to its sender.
inline constexpr int32_t kBlueTeam = 1;
inline constexpr int32_t kRedTeam = 2;
inline constexpr int32_t kCustomTeamSize = 3;
inline constexpr int32_t kCustomArenas = 9;
inline constexpr int32_t kCustomFirstArena = 3;
// A custom request for a party the player is no longer in: the game leaves that party.
inline constexpr int32_t kNotInCustomParty = -100;

struct ChangeCustomMapAttributes {
    int32_t mapId = 0;
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(ChangeCustomMapAttributes, (), (mapId, partyId))

struct FillBotsAttributes {
    std::string partyId;
    int32_t blueBotsCount = 0;
    int32_t redBotsCount = 0;
};
BOOST_DESCRIBE_STRUCT(FillBotsAttributes, (), (partyId, blueBotsCount, redBotsCount))

struct KickBotAttributes {
    std::string partyId;
    int32_t botTeam = 0;
    int32_t slotIndex = 0;
    int32_t hasUIUpdate = 0;  // 1: the lobby clears that slot
};
BOOST_DESCRIBE_STRUCT(KickBotAttributes, (), (partyId, botTeam, slotIndex, hasUIUpdate))

struct AddOrRemoveBotsAttributes {
    std::string partyId;
    int32_t teamId = 0;
    int32_t amount = 0;  // negative removes
};
BOOST_DESCRIBE_STRUCT(AddOrRemoveBotsAttributes, (), (partyId, teamId, amount))

namespace CustomPushes {
inline constexpr std::string_view kChangeTeam = "ChangeCustomTeam";
inline constexpr std::string_view kFilledBots = "FilledAllBots";
inline constexpr std::string_view kRemoveBot = "RemoveBot";
inline constexpr std::string_view kChangeMap = "ChangeMap";
}  // namespace CustomPushes

struct ChangeCustomTeamPush {
    std::string partyId;
    std::string playerId;
    std::string displayName;
    int32_t team = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeCustomTeamPush, (), (partyId, playerId, displayName, team))

struct FilledAllBotsPush {
    int32_t blueBotsCount = 0;
    int32_t redBotsCount = 0;
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(FilledAllBotsPush, (), (blueBotsCount, redBotsCount, partyId))

struct RemoveBotPush {
    int32_t botTeam = 0;
    int32_t slotIndex = 0;
    std::string partyId;
    int32_t hasUIUpdate = 0;
};
BOOST_DESCRIBE_STRUCT(RemoveBotPush, (), (botTeam, slotIndex, partyId, hasUIUpdate))

struct ChangeMapPush {
    std::string partyId;
    int32_t mapId = 0;
};
BOOST_DESCRIBE_STRUCT(ChangeMapPush, (), (partyId, mapId))

// What a custom party's join reply holds beside the party record: the joiner's side, the bots of each side and
// the members of each.
struct CustomPartyRecord {
    int32_t team = 0;
    int32_t blueTeamBotsCount = 0;
    int32_t redTeamBotsCount = 0;
    std::vector<std::string> blueTeamMembers;
    std::vector<std::string> redTeamMembers;
};
BOOST_DESCRIBE_STRUCT(CustomPartyRecord, (),
                      (team, blueTeamBotsCount, redTeamBotsCount, blueTeamMembers, redTeamMembers))

// Matchmaking. "MMTeam" carries {"data": {"data": DataMatchMaking}}; the server takes members, mode and
// trophies from the stored party and reads only the regions from it.
struct DataMatchMaking {
    std::vector<std::string> listUser;
    std::vector<int32_t> regions;
    int32_t trophie = 0;
    int32_t typeMatch = 0;
};
BOOST_DESCRIBE_STRUCT(DataMatchMaking, (), (listUser, regions, trophie, typeMatch))

// The matchmaking request kind: {"action": "cancel", "matchShortCode", "skill", "matchGroup"}.
struct MatchmakingAttributes {
    std::string action;
    std::string matchShortCode;
    int64_t skill = 0;
    std::string matchGroup;
};
BOOST_DESCRIBE_STRUCT(MatchmakingAttributes, (), (action, matchShortCode, skill, matchGroup))

namespace MatchPushes {
inline constexpr std::string_view kUpdated = "MatchUpdated";
inline constexpr std::string_view kFound = "MatchFound";
}  // namespace MatchPushes

struct MatchUpdatedParticipant {
    std::string id;
};
BOOST_DESCRIBE_STRUCT(MatchUpdatedParticipant, (), (id))

struct MatchUpdatedPush {
    std::vector<MatchUpdatedParticipant> participants;
    std::vector<std::string> addedPlayers;
    std::vector<std::string> removedPlayers;
};
BOOST_DESCRIBE_STRUCT(MatchUpdatedPush, (), (participants, addedPlayers, removedPlayers))

struct MatchData {
    std::vector<int32_t> curRegion;
    std::string hostId;
    // A custom battle's bots of each side; each participant's scriptData then names its side ("team").
    int32_t blueBots = 0;
    int32_t redBots = 0;
};
BOOST_DESCRIBE_STRUCT(MatchData, (), (curRegion, hostId, blueBots, redBots))

struct MatchParticipant {
    std::string id;
    std::string displayName;
    bool online = true;
    Base::JsonValue scriptData;
};
BOOST_DESCRIBE_STRUCT(MatchParticipant, (), (id, displayName, online, scriptData))

struct MatchFoundPush {
    std::string matchId;
    std::string room;  // the realtime room the match plays in
    int32_t inGameMode = 0;
    MatchData matchData;
    std::vector<MatchParticipant> participants;
};
BOOST_DESCRIBE_STRUCT(MatchFoundPush, (), (matchId, room, inGameMode, matchData, participants))

}  // namespace Protocol
