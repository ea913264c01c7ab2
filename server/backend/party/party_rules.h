// The party store and its rules: one party per player, kept as rows, every change relayed to the other members
// as the pushes the game listens for. Each rule is a plain function of the request's transaction; it answers
// with a refusal (an error name and, for the game's numbered refusals, the code as its message) or with the
// reply's script data, and names the pushes to publish once the transaction committed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "protocol/envelope.h"
#include "protocol/party_records.h"
#include "server/backend/core/push/push_bus.h"
#include "server/backend/store/store.h"

namespace Server {

// Game modes of a party, by the numbers the game sends them as.
enum class PartyMode : int32_t { RANKED = 0, SPECIAL_EVENT = 1, CUSTOM_MODE = 2, TUTORIAL = 3, SURVIVAL = 4, KING = 5 };

// The mode of that name and its largest party; nullopt for a name no party plays.
std::optional<PartyMode> PartyModeNamed(const std::string& name);
std::string PartyModeName(PartyMode mode);
int32_t MaxPartyPlayers(PartyMode mode);

// A party is in its lobby, searching for a match, or was matched (playing) since `matchedAt`.
enum class PartyState : int32_t { Lobby = 0, Searching = 1, Matched = 2 };

// The playing statuses that party events store for a player (the game's player statuses), as its profile shows
// them to friends and to whoever would invite it: out of any party, in one, ready in it, searching, playing.
inline constexpr int32_t kStatusOffline = 1;
inline constexpr int32_t kStatusOnline = 2;
inline constexpr int32_t kStatusInParty = 3;
inline constexpr int32_t kStatusInPartyReady = 4;
inline constexpr int32_t kStatusFindingBattle = 5;
inline constexpr int32_t kStatusInBattle = 6;

// How long after a match was found its party counts as playing.
inline constexpr int64_t kPlayingSeconds = 300;
// The longest a block lasts, whatever the client asks.
inline constexpr int64_t kMaxBlockSeconds = 300;
// How long an invitation can be answered.
inline constexpr int64_t kInvitationSeconds = 600;

struct PartyRow {
    std::string PartyId;
    std::string HostId;
    PartyMode Mode = PartyMode::RANKED;
    std::string EventId = "none";
    std::string EventType = "none";
    int32_t Region = Protocol::kRegionNone;
    int32_t MaxPlayers = 3;
    PartyState State = PartyState::Lobby;
    int64_t MatchedAt = 0;
};

struct MemberRow {
    std::string PlayerId;
    std::string DisplayName;
    bool Ready = false;
    std::string Regions;  // the member's regions object, as JSON text
};

// What a rule decided.
struct PartyOutcome {
    std::string ErrorName;  // empty: success
    std::string Message;
    Base::JsonValue Reply = Base::JsonValue::MakeObject();
    std::vector<PlayerPush> Pushes;

    bool IsOk() const { return ErrorName.empty(); }
    static PartyOutcome Refused(std::string_view name, std::string message);
    static PartyOutcome Code(std::string_view name, int32_t code);
};

// Error names beside the numbered refusals.
inline constexpr std::string_view kNotInParty = "notInParty";
inline constexpr std::string_view kNotHost = "notHost";
// The party's match was found and still runs.
inline constexpr std::string_view kMatched = "matched";
// The season ends too soon for a ranked, survival or king match.
inline constexpr std::string_view kSeasonEnding = "seasonEnding";

// Reads.
std::optional<PartyRow> FindParty(Transaction& tx, const std::string& partyId);
std::optional<std::string> PartyOf(Transaction& tx, const std::string& playerId);
// Members in the order they joined (the host need not be first).
std::vector<MemberRow> PartyMembers(Transaction& tx, const std::string& partyId);
// The player as other players see it in a party or a match (hero, skills, trophies...), with its status.
Base::JsonValue MemberScriptData(Transaction& tx, const std::string& playerId, const std::string& partyId, bool ready,
                                 const std::string& regions);
std::string DisplayNameOf(Transaction& tx, const std::string& playerId);
bool IsPlaying(const PartyRow& party, int64_t nowSeconds);
// The room of the match the player is in now: one the queue placed it in less than kPlayingSeconds ago that has
// neither ended (its outcome verified) nor been reported ended by the player, other than `except`. None when the
// player is free.
std::optional<std::string> RunningMatchOf(Transaction& tx, const std::string& playerId, int64_t nowSeconds,
                                          const std::string& except = "");
// Why the player may not come into a party or queue now: in a running match (other than `except`, the room a
// play-again regroups from) or in a party that searches; none when it may.
std::optional<std::string> BusyReason(Transaction& tx, const std::string& playerId, int64_t nowSeconds,
                                      const std::string& except = "");

// Presence: a session of the player is open on some node, `node` (empty: one that keeps no rows apart).
void SetOnline(Transaction& tx, const std::string& playerId, int64_t sessionNumber, const std::string& node = "");
// Returns false when a newer session of the player is open (the player stays online).
bool SetOffline(Transaction& tx, const std::string& playerId, int64_t sessionNumber);
bool IsOnline(Transaction& tx, const std::string& playerId);
// A node starting holds no sessions: the presence it kept before is cleared, and the players it held are
// returned. Other nodes' rows stay.
std::vector<std::string> ClearNodePresence(Transaction& tx, const std::string& node);

// Requests. `now` is server seconds.
PartyOutcome CreateParty(Transaction& tx, const std::string& playerId, const Protocol::CreatePartyAttributes& wanted,
                         const std::string& newPartyId, int64_t now);
PartyOutcome JoinParty(Transaction& tx, const std::string& playerId, const Protocol::JoinPartyAttributes& wanted,
                       int64_t now);
PartyOutcome LeaveParty(Transaction& tx, const std::string& playerId, const std::string& teamId, int64_t now);
PartyOutcome ChangeInfo(Transaction& tx, const std::string& playerId, const Protocol::ChangeInfoPartyAttributes& wanted,
                        int64_t now);
PartyOutcome ChangeReady(Transaction& tx, const std::string& playerId,
                         const Protocol::ChangeReadyPartyAttributes& wanted, int64_t now);
PartyOutcome KickPlayer(Transaction& tx, const std::string& playerId, const Protocol::KickPlayerAttributes& wanted,
                        int64_t now);
PartyOutcome ChangeRegion(Transaction& tx, const std::string& playerId,
                          const Protocol::ChangePartyRegionAttributes& wanted);
PartyOutcome InviteToParty(Transaction& tx, const std::string& playerId, const Protocol::InvitePartyAttributes& wanted,
                           int64_t now);
PartyOutcome ReplyToInvitation(Transaction& tx, const std::string& playerId,
                               const Protocol::InvitationReplyAttributes& wanted, int64_t now);
PartyOutcome BlockPlayer(Transaction& tx, const std::string& playerId, const Protocol::BlockPlayerAttributes& wanted,
                         int64_t now);

// Back into the party of the match just played: only that match's players; the first back makes the party
// (isCreator), the others join it and get its record.
PartyOutcome PlayAgain(Transaction& tx, const std::string& playerId, const Protocol::PlayAgainAttributes& wanted,
                       int64_t now);

// A member looks its own party up (a custom battle's members coming back from its match): the party record,
// as a join answers it; a party the caller is not in is refused.
PartyOutcome LookUpTeam(Transaction& tx, const std::string& playerId, const Protocol::TeamIdAttributes& wanted);

// The party's host starts the search, any member stops it (the others are told); a stop drops the party's queue
// ticket.
PartyOutcome StartSearch(Transaction& tx, const std::string& playerId, const std::string& partyId, int64_t now);
PartyOutcome CancelSearch(Transaction& tx, const std::string& playerId, const std::string& partyId, int64_t now);

// The party that the caller is in, checked against the id it named (empty names the caller's own), or the
// refusal to answer with.
struct CallerParty {
    std::optional<PartyRow> Party;
    PartyOutcome Refusal;
};
CallerParty PartyOfCaller(Transaction& tx, const std::string& playerId, const std::string& named);

// Why the party may not search now: an event party while its event is closed (the round-ended code), a ranked,
// survival or king party in the pause before its season ends; none when it may.
std::optional<PartyOutcome> SearchDeadlineRefusal(Transaction& tx, const PartyRow& party, int64_t nowSeconds);
// Why an event party may not search: a member played every battle its event allows (the max-battles code); none
// for any other party.
std::optional<PartyOutcome> EventBattlesLeftRefusal(Transaction& tx, const PartyRow& party);

// Drops the party's queue ticket, if it has one; returns whether it had.
bool DropTicket(Transaction& tx, const std::string& partyId);
// Stores the playing status a party event leaves the player in; a member row of no player (the store's rows
// alone) keeps none.
void SetPartyStatus(Transaction& tx, const std::string& playerId, int32_t status, int64_t nowSeconds);
// The members' stored statuses as the party stands: searching, or in its lobby (the host in the party, each
// other member ready or not).
void SetMemberStatuses(Transaction& tx, const std::string& partyId, int64_t nowSeconds);
// The player's stored status once out of its party: online, or offline when gone from every node. A battle
// status stands: the match it tells of is still the player's.
void SetStatusOutOfParty(Transaction& tx, const std::string& playerId, int64_t nowSeconds);

// Pushes to every member but one.
void PushToOthers(std::vector<PlayerPush>& pushes, const std::vector<MemberRow>& members, const std::string& except,
                  std::string_view code, const Base::JsonValue& data);

}  // namespace Server
