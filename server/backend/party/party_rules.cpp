/*
 * Keeps the rules of parties in SQL: who may make, enter, change, leave and search with one, and
 * what the other members are told. Requests on an existing party mostly start with PartyOfCaller,
 * then check the host's right and the party's state, write, and return a PartyOutcome with a reply
 * and pushes for the caller to send. A party's state is 0 in the lobby, 1 while searching and 2
 * once matched, and a matched party counts as playing only for a limited time. A player belongs to
 * one party at a time, so MakeParty and EnterParty finish their checks, leave the old party and
 * only then add the new membership. Statuses are worked out from the stored rows, so state and
 * host must be written before SetMemberStatuses runs.
 */
#include "server/backend/party/party_rules.h"

#include <algorithm>
#include <array>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "protocol/records.h"
#include "server/backend/events/event_records.h"
#include "server/backend/events/event_schedule.h"
#include "server/backend/party/custom_battle_rules.h"
#include "server/backend/player/player_store.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Server {

namespace {

namespace Codes = Protocol::PartyCodes;
namespace Pushes = Protocol::PartyPushes;

// Read in both directions, by PartyModeNamed and PartyModeName. The size has to match the entries:
// a spare slot would hold an empty name, and an empty mode name in a request would then match it.
constexpr std::array<std::pair<PartyMode, std::string_view>, 6> kModeNames = {{
    {PartyMode::RANKED, "RANKED"},
    {PartyMode::SPECIAL_EVENT, "SPECIAL_EVENT"},
    {PartyMode::CUSTOM_MODE, "CUSTOM_MODE"},
    {PartyMode::TUTORIAL, "TUTORIAL"},
    {PartyMode::SURVIVAL, "SURVIVAL"},
    {PartyMode::KING, "KING"},
}};

// Ids the game splits or joins on: no '.', '_' or control characters, and bounded.
bool PlainId(const std::string& id, std::size_t most = 64) {
    if (id.empty() || id.size() > most) return false;
    // Read as unsigned so that bytes above 0x7f, as in UTF-8 text, are not taken for control
    // characters. The space (0x20) is refused too, and the length limit counts bytes, not letters.
    for (unsigned char c : id)
        if (c <= 0x20 || c == 0x7f || c == '.' || c == '_') return false;
    return true;
}

// The name of a team as the game writes it into a play-again party's id ("BLUE", "RED"...).
std::string TeamName(int64_t team) {
    // A number outside 0 to 255 is written as digits and not cast to the enum, so -1 gives "-1",
    // which equals no team's name.
    if (team < 0 || team > 255) return std::to_string(team);
    return std::string(Base::EnumToString(static_cast<Lockstep::TeamId>(team)));
}

// Columns are read by position, so their order here must follow the SELECT in FindParty. A column
// inserted in the middle there shifts every field after it.
PartyRow ReadParty(const SqlRow& row) {
    PartyRow p;
    p.PartyId = row.Text(0);
    p.HostId = row.Text(1);
    p.Mode = static_cast<PartyMode>(row.Int(2));
    p.EventId = row.Text(3);
    p.EventType = row.Text(4);
    p.Region = static_cast<int32_t>(row.Int(5));
    p.MaxPlayers = static_cast<int32_t>(row.Int(6));
    p.State = static_cast<PartyState>(row.Int(7));
    p.MatchedAt = row.Int(8);
    return p;
}

// An event party is made or joined only while its event takes battles: else the round-ended code.
std::optional<PartyOutcome> EventRoundEnded(Transaction& tx, const std::string& eventId, int64_t now) {
    // An empty result means the event is open and the caller goes on. The reason in words goes to
    // the log only; the client gets the numeric code.
    const std::optional<std::string> closed = EventClosedReason(tx, eventId, now);
    if (!closed) return std::nullopt;
    Base::Log::Info("no party of event {}: {}", eventId, *closed);
    return PartyOutcome::Code(Protocol::kPartyError, Codes::kRoundEnded);
}

// An event party is made, joined or searched with only by players with battles left in its event: else the
// max-battles code.
std::optional<PartyOutcome> EventBattlesRefusal(Transaction& tx, const std::string& playerId,
                                                const std::string& eventId) {
    if (!EventBattlesUsedUp(tx, playerId, eventId)) return std::nullopt;
    Base::Log::Info("player {} played every battle event {} allows", playerId, eventId);
    return PartyOutcome::Code(Protocol::kPartyError, Codes::kEventMaxBattles);
}

// The level of an owned hero or skill (one row of `query`); 1 when none is stored.
int64_t LevelOf(Transaction& tx, const char* query, const std::string& playerId, int64_t type) {
    // The query must select the level as its first column and take the player id, then the type. A
    // stored level below 1 is raised to 1.
    auto rows = tx.Query(query, {playerId, type});
    return rows.empty() ? int64_t{1} : std::max<int64_t>(1, rows[0].Int(0));
}

// The regions object of a create or join as stored: the value of its "regions" member (or an empty object).
std::string RegionsText(const Base::JsonValue& regions) {
    if (!regions.IsObject()) return "{}";
    // For {"regions": {"regions": [1, 2]}} the stored text is {"regions": [1, 2]}, the shape
    // MemberScriptData looks into later. A "regions" member that is itself a list is not an object
    // and is stored as {}.
    const Base::JsonValue* inner = regions.Find("regions");
    return (inner && inner->IsObject() ? *inner : Base::JsonValue::MakeObject()).ToText();
}

Protocol::PartyRecord RecordOf(Transaction& tx, const PartyRow& party) {
    Protocol::PartyRecord record;
    record.teamId = party.PartyId;
    record.owner = party.HostId;
    record.teamRegion = party.Region;
    // Members come in joining order, and their data is read anew from the profiles, so a hero
    // changed through ChangeInfo shows up in the next record.
    for (const MemberRow& m : PartyMembers(tx, party.PartyId))
        record.members.push_back(
            {m.PlayerId, m.DisplayName, MemberScriptData(tx, m.PlayerId, party.PartyId, m.Ready, m.Regions)});
    return record;
}

// The party record a join answers with; a custom battle's adds the joiner's side, the bots and the sides.
Base::JsonValue JoinReplyOf(Transaction& tx, const PartyRow& party, const std::string& playerId) {
    Base::JsonValue reply = Protocol::WriteRecord(RecordOf(tx, party));
    if (party.Mode != PartyMode::CUSTOM_MODE) return reply;
    // The side is read back from the member's row, so AddMember and SetCustomSide must have run
    // before this. Without a row the side is 0.
    auto side = tx.Query("SELECT custom_team FROM party_members WHERE player_id = ?", {playerId});
    Base::JsonValue custom =
        Protocol::WriteRecord(CustomRecordOf(tx, party, side.empty() ? 0 : static_cast<int32_t>(side[0].Int(0))));
    // The custom fields are set at the top level of the reply, next to the party's own, and not as
    // a nested object.
    for (const auto& [key, value] : custom.AsObject()) reply.Set(key, value);
    return reply;
}

void AddMember(Transaction& tx, const std::string& partyId, const std::string& playerId, const std::string& regions) {
    // The number only has to grow within the party, as it decides the order of members and who
    // inherits the host's place. The first member gets 0 + 1 = 1; with 1, 2 and 3 present and 2
    // gone, the next gets 4.
    int64_t next = tx.Query("SELECT COALESCE(MAX(joined_seq), 0) + 1 FROM party_members WHERE party_id = ?", {partyId})
                       .at(0)
                       .Int(0);
    // The display name is copied in at joining, so the member lists keep that name even if the
    // profile's changes later. The custom side is not set here; SetCustomSide does that
    // afterwards.
    tx.Execute(
        "INSERT INTO party_members (player_id, party_id, display_name, ready, regions, joined_seq) "
        "VALUES (?, ?, ?, 0, ?, ?)",
        {playerId, partyId, DisplayNameOf(tx, playerId), regions, next});
}

// Takes the player out of its party: a new host when the host left, the party gone with its last member, the
// search stopped. The rest hear "LeaveParty" with the host that remains (and "CancelMatchmaking" when a
// search stopped).
void RemoveMember(Transaction& tx, const PartyRow& party, const std::string& playerId, std::vector<PlayerPush>& pushes,
                  int64_t now) {
    // The row goes first, so that the member list read below holds only those who stay. The
    // `party` argument is still the row from before the removal, and the host and search checks
    // below rely on that.
    tx.Execute("DELETE FROM party_members WHERE player_id = ?", {playerId});
    SetStatusOutOfParty(tx, playerId, now);
    std::vector<MemberRow> rest = PartyMembers(tx, party.PartyId);
    // The last member takes the party along: its ticket, its invitations and then the party row.
    // Nobody is left to tell, so there are no pushes.
    if (rest.empty()) {
        DropTicket(tx, party.PartyId);
        tx.Execute("DELETE FROM party_invitations WHERE party_id = ?", {party.PartyId});
        tx.Execute("DELETE FROM parties WHERE party_id = ?", {party.PartyId});
        return;
    }
    std::string owner = party.HostId;
    if (owner == playerId) {
        // The list is in joining order, so the host's place goes to the member who has been there
        // longest. If members 1, 2 and 3 are present and host 1 leaves, member 2 takes over.
        owner = rest.front().PlayerId;
        // A new host is never in the ready list.
        tx.Execute("UPDATE party_members SET ready = 0 WHERE player_id = ?", {owner});
        tx.Execute("UPDATE parties SET host_id = ? WHERE party_id = ?", {owner, party.PartyId});
    }
    // A search does not outlive a change of members: the ticket is dropped and the party returns
    // to the lobby. A party in the matched state keeps that state.
    const bool stopped = party.State == PartyState::Searching;
    if (stopped) {
        DropTicket(tx, party.PartyId);
        tx.Execute("UPDATE parties SET state = 0 WHERE party_id = ?", {party.PartyId});
    }
    // The rest are back in the lobby, a new host among them.
    SetMemberStatuses(tx, party.PartyId, now);
    // The empty exception leaves nobody out, and the player who left is no longer in `rest`. The
    // push names the host as it is after the change, which may be the same as before.
    PushToOthers(pushes, rest, "", Pushes::kLeave,
                 Protocol::WriteRecord(Protocol::LeavePartyPush{party.PartyId, playerId, owner}));
    if (stopped) PushToOthers(pushes, rest, "", Pushes::kSearchCancelled, Base::JsonValue::MakeObject());
}

// Leaves the player's current party, if any.
void LeaveAny(Transaction& tx, const std::string& playerId, std::vector<PlayerPush>& pushes, int64_t now) {
    // The pushes go into the list of the operation that caused the leave, so the old party hears
    // of it together with that operation's own pushes. A player in no party is passed over.
    if (auto current = PartyOf(tx, playerId))
        if (auto party = FindParty(tx, *current)) RemoveMember(tx, *party, playerId, pushes, now);
}

}  // namespace

PartyOutcome PartyOutcome::Refused(std::string_view name, std::string message) {
    PartyOutcome out;
    out.ErrorName = std::string(name);
    out.Message = std::move(message);
    return out;
}

// A code travels as decimal text in the message, under the error name given. PlayAgain relies on
// this when it passes a join's message on under its own error name.
PartyOutcome PartyOutcome::Code(std::string_view name, int32_t code) { return Refused(name, std::to_string(code)); }

// The comparison is exact, so "ranked" in small letters finds no mode.
std::optional<PartyMode> PartyModeNamed(const std::string& name) {
    for (const auto& [mode, text] : kModeNames)
        if (text == name) return mode;
    return std::nullopt;
}

// A value outside the table comes back as its number in digits, so the result is never empty.
std::string PartyModeName(PartyMode mode) {
    for (const auto& [m, text] : kModeNames)
        if (m == mode) return std::string(text);
    return std::to_string(static_cast<int32_t>(mode));
}

// The limit is written into the party's row at creation, and joins are checked against the row. A
// change here therefore reaches only parties made afterwards.
int32_t MaxPartyPlayers(PartyMode mode) {
    switch (mode) {
        case PartyMode::RANKED:
        case PartyMode::SPECIAL_EVENT:
            return 3;
        case PartyMode::SURVIVAL:
            return 2;
        case PartyMode::KING:
            return 1;
        case PartyMode::CUSTOM_MODE:
        case PartyMode::TUTORIAL:
            return 6;
    }
    // The switch has no default, so compilers can warn about a mode without a case. This return
    // catches a value that is none of the enumerators.
    return 1;
}

std::optional<PartyRow> FindParty(Transaction& tx, const std::string& partyId) {
    auto rows = tx.Query(
        "SELECT party_id, host_id, game_mode, event_id, event_type, region, max_players, state, matched_at "
        "FROM parties WHERE party_id = ?",
        {partyId});
    if (rows.empty()) return std::nullopt;
    return ReadParty(rows[0]);
}

// This answers from the membership row alone. Callers that need the party itself go on to
// FindParty and handle an empty result there.
std::optional<std::string> PartyOf(Transaction& tx, const std::string& playerId) {
    auto rows = tx.Query("SELECT party_id FROM party_members WHERE player_id = ?", {playerId});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

// The joining order is part of the contract: RemoveMember takes the first entry as the new host.
std::vector<MemberRow> PartyMembers(Transaction& tx, const std::string& partyId) {
    std::vector<MemberRow> out;
    for (const SqlRow& row : tx.Query("SELECT player_id, display_name, ready, regions FROM party_members "
                                      "WHERE party_id = ? ORDER BY joined_seq",
                                      {partyId}))
        out.push_back({row.Text(0), row.Text(1), row.Int(2) != 0, row.Text(3)});
    return out;
}

std::string DisplayNameOf(Transaction& tx, const std::string& playerId) {
    auto rows = tx.Query("SELECT player_name FROM player_profiles WHERE player_id = ?", {playerId});
    // A player without a profile, or with an empty name in it, is shown by its id.
    if (rows.empty() || rows[0].Text(0).empty()) return playerId;
    return rows[0].Text(0);
}

Base::JsonValue MemberScriptData(Transaction& tx, const std::string& playerId, const std::string& partyId, bool ready,
                                 const std::string& regions) {
    Base::JsonValue data = Base::JsonValue::MakeObject();
    auto rows = tx.Query(
        "SELECT hero_using, skin_using, skill_one, skill_two, level, avatar, arena, star, total_trophie "
        "FROM player_profiles WHERE player_id = ?",
        {playerId});
    // Without a profile row the hero, skill, level and trophy fields are left out altogether,
    // while streak, status, party id and regions are still set.
    if (!rows.empty()) {
        const SqlRow& r = rows[0];
        data.Set("heroUsing", r.Int(0));
        data.Set("skinUsing", r.Int(1));
        data.Set("skillOne", r.Int(2));
        data.Set("skillTwo", r.Int(3));
        data.Set("level", r.Int(4));
        data.Set("avatar", r.Int(5));
        data.Set("arena", r.Int(6));
        data.Set("star", r.Int(7));
        data.Set("totalTrophie", r.Int(8));
        // The levels belong to the hero and skills chosen in the row just read, and each is 1 when
        // the player has no row for that hero or skill.
        data.Set("heroUsingLevel", LevelOf(tx, "SELECT level FROM player_heroes WHERE player_id = ? AND hero_type = ?",
                                           playerId, r.Int(0)));
        data.Set("skill1Level", LevelOf(tx, "SELECT level FROM player_skills WHERE player_id = ? AND skill_type = ?",
                                        playerId, r.Int(2)));
        data.Set("skill2Level", LevelOf(tx, "SELECT level FROM player_skills WHERE player_id = ? AND skill_type = ?",
                                        playerId, r.Int(3)));
    }
    auto streak = tx.Query("SELECT cur_win_streak FROM player_match_stats WHERE player_id = ?", {playerId});
    data.Set("streakWin", streak.empty() ? int64_t{0} : streak[0].Int(0));
    // Derived from the ready flag passed in, not from the player's stored status, so a member of a
    // searching party still reads as in the party or ready.
    data.Set("status", int64_t{ready ? kStatusInPartyReady : kStatusInParty});
    data.Set("currentPartyId", partyId);
    // The regions are stored as text, and text that does not parse must not fail the record of the
    // whole party. The member then has an empty list, as it does when "regions" is not an array.
    try {
        Base::JsonValue parsed = Base::ParseJson(regions);
        const Base::JsonValue* list = parsed.Find("regions");
        data.Set("regions", list && list->IsArray() ? *list : Base::JsonValue::MakeArray());
    } catch (const std::exception&) {
        data.Set("regions", Base::JsonValue::MakeArray());
    }
    return data;
}

// The matched state alone is not enough, since a match whose end never arrived would hold the
// party for good. At MatchedAt + kPlayingSeconds exactly, the party is free again without anything
// being written.
bool IsPlaying(const PartyRow& party, int64_t nowSeconds) {
    return party.State == PartyState::Matched && nowSeconds < party.MatchedAt + kPlayingSeconds;
}

// Gives the room of the newest match that still holds the player, or nothing. A match stops
// counting when it is older than kPlayingSeconds, when its outcome is verified, or when this
// player has been paid for it. The room in `except` is passed over, which lets a play again start
// from a match that is still settling.
std::optional<std::string> RunningMatchOf(Transaction& tx, const std::string& playerId, int64_t nowSeconds,
                                          const std::string& except) {
    auto rows = tx.Query(
        "SELECT matches.room FROM match_players JOIN matches ON matches.match_id = match_players.match_id "
        "WHERE match_players.player_id = ? AND matches.created_at > ? AND matches.room <> ? "
        // A custom battle's match runs while its party plays it (its battle end takes the party back to its
        // lobby, and pays nothing that would mark it).
        "AND (matches.custom = 0 OR EXISTS (SELECT 1 FROM parties WHERE parties.party_id = match_players.party_id "
        "AND parties.state = 2)) "
        "AND NOT EXISTS (SELECT 1 FROM verified_matches WHERE verified_matches.room = matches.room) "
        "AND NOT EXISTS (SELECT 1 FROM battle_payments WHERE battle_payments.player_id = match_players.player_id "
        "AND battle_payments.room = matches.room) ORDER BY matches.created_at DESC",
        {playerId, nowSeconds - kPlayingSeconds, except});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

// An empty result means the player is free. Sitting in a lobby does not make a player busy, since
// entering another party leaves that one; only a search or a running match does.
std::optional<std::string> BusyReason(Transaction& tx, const std::string& playerId, int64_t nowSeconds,
                                      const std::string& except) {
    if (auto current = PartyOf(tx, playerId))
        if (auto party = FindParty(tx, *current); party && party->State == PartyState::Searching)
            return "the player " + playerId + " is searching with the party " + party->PartyId;
    if (auto room = RunningMatchOf(tx, playerId, nowSeconds, except))
        return "the player " + playerId + " plays in the match of room " + *room;
    return std::nullopt;
}

void SetOnline(Transaction& tx, const std::string& playerId, int64_t sessionNumber, const std::string& node) {
    // One row per player, and the newest session wins. With session 7 stored, a late message of
    // session 5 changes nothing, while session 7 or 8 writes its number and node.
    tx.Execute(
        "INSERT INTO player_presence (player_id, session_number, node) VALUES (?, ?, ?) ON CONFLICT (player_id) DO "
        "UPDATE SET session_number = excluded.session_number, node = excluded.node WHERE "
        "player_presence.session_number <= excluded.session_number",
        {playerId, sessionNumber, node});
}

bool SetOffline(Transaction& tx, const std::string& playerId, int64_t sessionNumber) {
    // Only this session or an older one is removed. With session 8 stored, the end of session 7
    // deletes nothing and the result is false; when 8 ends, the row goes and the result is true.
    // It is also true when there was no row at all.
    tx.Execute("DELETE FROM player_presence WHERE player_id = ? AND session_number <= ?", {playerId, sessionNumber});
    return !IsOnline(tx, playerId);
}

bool IsOnline(Transaction& tx, const std::string& playerId) {
    return !tx.Query("SELECT 1 FROM player_presence WHERE player_id = ?", {playerId}).empty();
}

std::vector<std::string> ClearNodePresence(Transaction& tx, const std::string& node) {
    std::vector<std::string> players;
    // The names are collected before the delete, which would leave nothing to read. A player who
    // has since connected to another node has that node in its row and is not touched.
    for (const SqlRow& row :
         tx.Query("SELECT player_id FROM player_presence WHERE node = ? ORDER BY player_id", {node}))
        players.push_back(row.Text(0));
    tx.Execute("DELETE FROM player_presence WHERE node = ?", {node});
    return players;
}

std::optional<PartyOutcome> EventBattlesLeftRefusal(Transaction& tx, const PartyRow& party) {
    if (party.Mode != PartyMode::SPECIAL_EVENT) return std::nullopt;
    // One member without battles left refuses the whole party. The code does not tell the host
    // which member it was; the log line does.
    for (const MemberRow& m : PartyMembers(tx, party.PartyId))
        if (auto usedUp = EventBattlesRefusal(tx, m.PlayerId, party.EventId)) return usedUp;
    return std::nullopt;
}

std::optional<PartyOutcome> SearchDeadlineRefusal(Transaction& tx, const PartyRow& party, int64_t nowSeconds) {
    std::optional<std::string> closed;
    // The refusals differ in form: a closed event gives the round-ended code, while a season pause
    // gives kSeasonEnding with the reason in words. Custom and tutorial parties depend on neither
    // and are never refused here.
    switch (party.Mode) {
        case PartyMode::SPECIAL_EVENT:
            closed = EventClosedReason(tx, party.EventId, nowSeconds);
            if (!closed) return std::nullopt;
            Base::Log::Info("party {} may not search: {}", party.PartyId, *closed);
            return PartyOutcome::Code(Protocol::kPartyError, Codes::kRoundEnded);
        case PartyMode::RANKED:
        case PartyMode::SURVIVAL:
        case PartyMode::KING:
            closed = SeasonPauseReason(tx, nowSeconds);
            if (!closed) return std::nullopt;
            return PartyOutcome::Refused(kSeasonEnding, *closed);
        case PartyMode::CUSTOM_MODE:
        case PartyMode::TUTORIAL:
            break;
    }
    return std::nullopt;
}

bool DropTicket(Transaction& tx, const std::string& partyId) {
    // True when a ticket was really removed. Having none is normal and no error, so callers may
    // drop without looking first.
    return tx.Execute("DELETE FROM matchmaking_tickets WHERE party_id = ?", {partyId}) > 0;
}

void SetPartyStatus(Transaction& tx, const std::string& playerId, int32_t status, int64_t nowSeconds) {
    // An id without a row in players is skipped, so that no status is written for it.
    if (tx.Query("SELECT 1 FROM players WHERE player_id = ?", {playerId}).empty()) return;
    SetStatusPlaying(tx, playerId, status, nowSeconds);
}

void SetMemberStatuses(Transaction& tx, const std::string& partyId, int64_t nowSeconds) {
    // The party is read again here, not passed in, so callers must store a new state or host
    // first. Otherwise the members would get the status that belonged to the old state.
    const std::optional<PartyRow> party = FindParty(tx, partyId);
    // A party whose match runs plays: its members' battle status stands.
    if (!party || IsPlaying(*party, nowSeconds)) return;
    for (const MemberRow& m : PartyMembers(tx, partyId)) {
        // Searching outranks everything and applies to the host as well. In the lobby the host
        // counts as simply in the party, even if its ready flag were set.
        const int32_t status = party->State == PartyState::Searching    ? kStatusFindingBattle
                               : m.Ready && m.PlayerId != party->HostId ? kStatusInPartyReady
                                                                        : kStatusInParty;
        SetPartyStatus(tx, m.PlayerId, status, nowSeconds);
    }
}

void SetStatusOutOfParty(Transaction& tx, const std::string& playerId, int64_t nowSeconds) {
    const int32_t status = ReadStatusPlaying(tx, playerId).status;
    // Only the party statuses, from kStatusInParty to kStatusFindingBattle, are replaced, and any
    // status outside that range stands. The check needs those constants to stay next to each other
    // in value.
    if (status < kStatusInParty || status > kStatusFindingBattle) return;
    // The choice depends on the presence row, so a player who disconnects must lose that row
    // before leaving the party, or it would stay shown as online.
    SetPartyStatus(tx, playerId, IsOnline(tx, playerId) ? kStatusOnline : kStatusOffline, nowSeconds);
}

void PushToOthers(std::vector<PlayerPush>& pushes, const std::vector<MemberRow>& members, const std::string& except,
                  std::string_view code, const Base::JsonValue& data) {
    // An id in `except` that is not among the members leaves nobody out, so callers pass an empty
    // one to reach the whole list.
    for (const MemberRow& m : members)
        if (m.PlayerId != except) pushes.push_back({m.PlayerId, std::string(code), data});
}

// Finds the party from the caller's own membership, never from the id sent, which can only confirm
// it. Either Party is set or Refusal says why not, so callers test Party first and return Refusal
// if it is empty.
CallerParty PartyOfCaller(Transaction& tx, const std::string& playerId, const std::string& named) {
    CallerParty out;
    auto current = PartyOf(tx, playerId);
    if (!current) {
        out.Refusal = PartyOutcome::Refused(kNotInParty, "the player is in no party");
        return out;
    }
    // An empty name stands for the party the player is in; a name that differs from it is refused,
    // even if such a party exists.
    if (!named.empty() && named != *current) {
        out.Refusal = PartyOutcome::Refused(kNotInParty, "the player is not in the party " + named);
        return out;
    }
    out.Party = FindParty(tx, *current);
    if (!out.Party) out.Refusal = PartyOutcome::Code(Protocol::kPartyError, Codes::kGone);
    return out;
}

namespace {

// A party made, or entered, once the player is known to be free.
PartyOutcome MakeParty(Transaction& tx, const std::string& playerId, const Protocol::CreatePartyAttributes& wanted,
                       const std::string& newPartyId, int64_t now) {
    auto mode = PartyModeNamed(wanted.gameMode);
    // TUTORIAL is in the name table and would be found, so it has to be ruled out separately.
    if (!mode || *mode == PartyMode::TUTORIAL)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "no party plays the mode " + wanted.gameMode);
    // Checked for every mode, although only an event party stores the two. A ranked request with
    // an empty eventId is refused as well, because PlainId does not accept an empty text.
    if (!PlainId(wanted.eventId) || !PlainId(wanted.eventType))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "eventId and eventType are plain ids");
    if (!Protocol::IsRegionOrNone(wanted.region))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "region is a realtime region, 0 to 13");
    if (*mode == PartyMode::SPECIAL_EVENT) {
        if (auto closed = EventRoundEnded(tx, wanted.eventId, now)) return *closed;
        if (auto usedUp = EventBattlesRefusal(tx, playerId, wanted.eventId)) return *usedUp;
    }
    // No refusal comes after this point. Leaving the old party any earlier would cost a refused
    // player the party it had.
    PartyOutcome out;
    // One party per player: creating leaves the one the player was in.
    LeaveAny(tx, playerId, out.Pushes, now);
    // A new party starts in the lobby with no match time. Parties of the other modes store "none"
    // for both event fields, whatever the request said.
    tx.Execute(
        "INSERT INTO parties (party_id, host_id, game_mode, event_id, event_type, region, max_players, state, "
        "matched_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
        {newPartyId, playerId, int64_t{static_cast<int32_t>(*mode)},
         *mode == PartyMode::SPECIAL_EVENT ? wanted.eventId : std::string("none"),
         *mode == PartyMode::SPECIAL_EVENT ? wanted.eventType : std::string("none"), int64_t{wanted.region},
         int64_t{MaxPartyPlayers(*mode)}, now});
    AddMember(tx, newPartyId, playerId, RegionsText(wanted.regions));
    SetPartyStatus(tx, playerId, kStatusInParty, now);
    // Comes after AddMember, because the side is kept in the member's row. The maker of a custom
    // party starts on the blue side.
    if (*mode == PartyMode::CUSTOM_MODE) SetCustomSide(tx, playerId, Protocol::kBlueTeam);
    out.Reply = Protocol::WriteRecord(Protocol::CreatedParty{newPartyId, playerId});
    return out;
}

PartyOutcome EnterParty(Transaction& tx, const std::string& playerId, const Protocol::JoinPartyAttributes& wanted,
                        int64_t now, const std::string& playedRoom) {
    auto party = FindParty(tx, wanted.teamId);
    if (!party) return PartyOutcome::Code(Protocol::kPartyError, Codes::kGone);
    // A room found by its name is joined only by a lobby of its own mode.
    if (!wanted.gameMode.empty() && PartyModeNamed(wanted.gameMode) != party->Mode)
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kGone);
    // A member who joins its own party again gets the present record, with no pushes and no
    // changes. This stands ahead of the started check, so it also works while the party is
    // searching or playing.
    auto current = PartyOf(tx, playerId);
    if (current && *current == party->PartyId) {
        PartyOutcome again;
        again.Reply = JoinReplyOf(tx, *party, playerId);
        return again;
    }
    if (party->State == PartyState::Searching || IsPlaying(*party, now))
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
    // `playedRoom` is the one match that does not count as busy: empty for a plain join, the room
    // just played for a play again.
    if (auto busy = BusyReason(tx, playerId, now, playedRoom)) {
        Base::Log::Info("join of party {} refused: {}", party->PartyId, *busy);
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
    }
    if (party->Mode == PartyMode::SPECIAL_EVENT && wanted.eventId != party->EventId)
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kNotInEvent);
    if (party->Mode == PartyMode::SPECIAL_EVENT) {
        if (auto closed = EventRoundEnded(tx, party->EventId, now)) return *closed;
        if (auto usedUp = EventBattlesRefusal(tx, playerId, party->EventId)) return *usedUp;
    }
    // Read before the joiner is added: the count is tested against the limit, and the same list
    // later receives the join push. A ranked party of 2 lets one more in and then has its 3; with
    // 3 it answers that it is full.
    const auto members = PartyMembers(tx, party->PartyId);
    if (static_cast<int32_t>(members.size()) >= party->MaxPlayers)
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kFull);

    PartyOutcome out;
    // All checks are done, so a player refused above is still in its old party. The old party's
    // members hear of the leave through the same outcome.
    LeaveAny(tx, playerId, out.Pushes, now);
    const std::string regions = RegionsText(wanted.regions);
    const bool custom = party->Mode == PartyMode::CUSTOM_MODE;
    // Chosen while the joiner has no member row yet, so that only players already seated are
    // weighed. The side is then stored once the row exists.
    const int32_t side = custom ? SideForJoiner(tx, *party) : 0;
    AddMember(tx, party->PartyId, playerId, regions);
    SetPartyStatus(tx, playerId, kStatusInParty, now);
    if (custom) SetCustomSide(tx, playerId, side);
    // Only invitations to this party are used up, from whichever member they came. Those to other
    // parties remain.
    tx.Execute("DELETE FROM party_invitations WHERE invited_id = ? AND party_id = ?", {playerId, party->PartyId});
    const std::string name = DisplayNameOf(tx, playerId);
    Base::JsonValue joined = Protocol::WriteRecord(Protocol::JoinPartyPush{
        party->PartyId, playerId, name, MemberScriptData(tx, playerId, party->PartyId, false, regions)});
    if (custom) joined.Set("team", int64_t{side});
    PushToOthers(out.Pushes, members, playerId, Pushes::kJoin, joined);
    // Built after the row and the side are stored, so the joiner finds itself in the record.
    out.Reply = JoinReplyOf(tx, *party, playerId);
    return out;
}

}  // namespace

// Nobody comes into a party from a running match or a search: the queue would place the player twice.
PartyOutcome CreateParty(Transaction& tx, const std::string& playerId, const Protocol::CreatePartyAttributes& wanted,
                         const std::string& newPartyId, int64_t now) {
    // No room is excepted here, so any running match refuses the request. PlayAgain goes to
    // MakeParty directly, as it has to except the match it comes from.
    if (auto busy = BusyReason(tx, playerId, now)) {
        Base::Log::Info("party refused: {}", *busy);
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
    }
    return MakeParty(tx, playerId, wanted, newPartyId, now);
}

PartyOutcome JoinParty(Transaction& tx, const std::string& playerId, const Protocol::JoinPartyAttributes& wanted,
                       int64_t now) {
    return EnterParty(tx, playerId, wanted, now, "");
}

// Leaving gives no error: a player in no party, or in a different one than named, gets an empty
// accepted outcome. The disconnect path can therefore call this without knowing whether there is a
// party.
PartyOutcome LeaveParty(Transaction& tx, const std::string& playerId, const std::string& teamId, int64_t now) {
    PartyOutcome out;
    // The caller's real party: after a switch of lobby the client names none, or an older one.
    auto current = PartyOf(tx, playerId);
    if (!current) return out;
    // A leave that names a party the player is no longer in was overtaken (a play-again's regroup came
    // first): the party it meant is left already, and the one the player is in now stays.
    if (!teamId.empty() && teamId != *current) {
        Base::Log::Info("player {} left party {} already; it stays in {}", playerId, teamId, *current);
        return out;
    }
    if (auto party = FindParty(tx, *current)) RemoveMember(tx, *party, playerId, out.Pushes, now);
    return out;
}

PartyOutcome ChangeInfo(Transaction& tx, const std::string& playerId, const Protocol::ChangeInfoPartyAttributes& wanted,
                        int64_t) {
    auto caller = PartyOfCaller(tx, playerId, wanted.teamId);
    if (!caller.Party) return caller.Refusal;
    if (caller.Party->State == PartyState::Searching) return PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
    // Negative numbers have to go before the division below: -50 / 100 is cut to 0 and would pass
    // as a skin of hero 0.
    if (wanted.hero < 0 || wanted.s1 < 0 || wanted.s2 < 0 || wanted.skin < 0)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "hero, skills and skin are not negative");
    // A skin's number carries its hero in front of the last two digits: skin 1203 gives 12, so it
    // fits hero 12 and no other.
    if (wanted.skin / 100 != wanted.hero)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes,
                                     "the skin " + std::to_string(wanted.skin) + " is not the hero's");
    // A custom battle offers every hero, and an event may lend some; the other modes play the player's own.
    const PartyMode mode = caller.Party->Mode;
    // Ownership is asked only in modes that play with the player's own collection. The test that
    // skin and hero belong together applies in every mode.
    if (mode != PartyMode::CUSTOM_MODE && mode != PartyMode::SPECIAL_EVENT) {
        if (!OwnsHero(tx, playerId, wanted.hero))
            return PartyOutcome::Refused(Protocol::Errors::kNotAllowed,
                                         "the player owns no hero " + std::to_string(wanted.hero));
        if (!OwnsSkin(tx, playerId, wanted.skin))
            return PartyOutcome::Refused(Protocol::Errors::kNotAllowed,
                                         "the player owns no skin " + std::to_string(wanted.skin));
        for (int32_t skill : {wanted.s1, wanted.s2})
            if (!OwnsSkill(tx, playerId, skill))
                return PartyOutcome::Refused(Protocol::Errors::kNotAllowed,
                                             "the player owns no skill " + std::to_string(skill));
    }
    // Kept as the player's choice, so that whoever joins later and the match found see it.
    tx.Execute(
        "UPDATE player_profiles SET hero_using = ?, skin_using = ?, skill_one = ?, skill_two = ? WHERE player_id = ?",
        {int64_t{wanted.hero}, int64_t{wanted.skin}, int64_t{wanted.s1}, int64_t{wanted.s2}, playerId});
    PartyOutcome out;
    PushToOthers(out.Pushes, PartyMembers(tx, caller.Party->PartyId), playerId, Pushes::kChangeInfo,
                 Protocol::WriteRecord(Protocol::HeroChoicePush{caller.Party->PartyId, playerId, wanted.hero, wanted.s1,
                                                                wanted.s2, wanted.skin}));
    return out;
}

PartyOutcome ChangeReady(Transaction& tx, const std::string& playerId,
                         const Protocol::ChangeReadyPartyAttributes& wanted, int64_t now) {
    auto caller = PartyOfCaller(tx, playerId, wanted.teamId);
    if (!caller.Party) return caller.Refusal;
    const PartyRow& party = *caller.Party;
    const auto members = PartyMembers(tx, party.PartyId);
    PartyOutcome out;
    // One request serves two purposes. With these two statuses the host calls the members into a
    // room, or says that it failed; nothing is stored and the call is only relayed. The remaining
    // statuses switch a member's ready flag.
    if (wanted.status == Protocol::kHostInRoom || wanted.status == Protocol::kHostRoomFailed) {
        if (party.HostId != playerId) return PartyOutcome::Refused(kNotHost, "only the host calls the party in");
        const bool joined = wanted.status == Protocol::kHostInRoom;
        // The room's name is needed only when the host is in it. A failed call may leave it out,
        // and the push then carries an empty name and no region, whatever was sent.
        if (joined && (wanted.matchId.empty() || wanted.matchId.size() > 128))
            return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "a room call names its room");
        if (!Protocol::IsRegionOrNone(wanted.bestRegion))
            return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "bestRegion is a realtime region, 0 to 13");
        PushToOthers(
            out.Pushes, members, playerId, Pushes::kChangeInfo,
            Protocol::WriteRecord(Protocol::HostRoomPush{party.PartyId, joined, joined ? wanted.matchId : std::string(),
                                                         joined ? wanted.bestRegion : Protocol::kRegionNone}));
        return out;
    }
    if (wanted.status != 0 && wanted.status != Protocol::kReadyStatus)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "status is 1, 0, 99 or -99");
    // The host's start stands for its readiness: StartSearch does not look at its flag and
    // SetMemberStatuses ignores it.
    if (party.HostId == playerId) return PartyOutcome::Refused(kNotHost, "the host has no ready state");
    // Readiness was checked when the search began, so it may not be withdrawn while the party is
    // queued. The search has to be cancelled first.
    if (party.State == PartyState::Searching) return PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
    const bool ready = wanted.status == Protocol::kReadyStatus;
    tx.Execute("UPDATE party_members SET ready = ? WHERE player_id = ?", {int64_t{ready ? 1 : 0}, playerId});
    SetPartyStatus(tx, playerId, ready ? kStatusInPartyReady : kStatusInParty, now);
    PushToOthers(out.Pushes, members, playerId, Pushes::kChangeInfo,
                 Protocol::WriteRecord(Protocol::ReadyPush{party.PartyId, playerId, ready}));
    return out;
}

PartyOutcome KickPlayer(Transaction& tx, const std::string& playerId, const Protocol::KickPlayerAttributes& wanted,
                        int64_t now) {
    auto caller = PartyOfCaller(tx, playerId, wanted.partyId);
    if (!caller.Party) return caller.Refusal;
    if (caller.Party->HostId != playerId) return PartyOutcome::Refused(kNotHost, "only the host removes a member");
    // A member playing the party's match stays in it until the match is over.
    if (IsPlaying(*caller.Party, now)) return PartyOutcome::Refused(kMatched, "the party's match runs");
    if (wanted.kickedPlayerId == playerId)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "the host leaves rather than kicks itself");
    // Read from the stored membership, so a member who left a moment before the kick gives a
    // refusal and not a second removal.
    auto theirs = PartyOf(tx, wanted.kickedPlayerId);
    if (!theirs || *theirs != caller.Party->PartyId)
        return PartyOutcome::Refused(kNotInParty, "the player " + wanted.kickedPlayerId + " is not in the party");
    PartyOutcome out;
    // The removed player gets its own push here, because RemoveMember tells only those who stay.
    // If the party is searching, that call also ends the search.
    out.Pushes.push_back({wanted.kickedPlayerId, std::string(Pushes::kKicked), Base::JsonValue::MakeObject()});
    // The rest, the host among them, hear "LeaveParty": the host's lobby lets the member's place go by it.
    RemoveMember(tx, *caller.Party, wanted.kickedPlayerId, out.Pushes, now);
    return out;
}

PartyOutcome ChangeRegion(Transaction& tx, const std::string& playerId,
                          const Protocol::ChangePartyRegionAttributes& wanted) {
    auto caller = PartyOfCaller(tx, playerId, wanted.teamId);
    if (!caller.Party) return caller.Refusal;
    if (caller.Party->HostId != playerId) return PartyOutcome::Refused(kNotHost, "only the host moves the party");
    // Stricter than creating a party, which accepts "none": once the host picks a region, it must
    // be a real one.
    if (!Protocol::IsRealRegion(wanted.regionCode))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes,
                                     "regionCode is a realtime region, 0 to 13 but 4 (none)");
    tx.Execute("UPDATE parties SET region = ? WHERE party_id = ?", {int64_t{wanted.regionCode}, caller.Party->PartyId});
    PartyOutcome out;
    PushToOthers(out.Pushes, PartyMembers(tx, caller.Party->PartyId), playerId, Pushes::kRegion,
                 Protocol::WriteRecord(Protocol::RegionPush{wanted.regionCode}));
    return out;
}

PartyOutcome InviteToParty(Transaction& tx, const std::string& playerId, const Protocol::InvitePartyAttributes& wanted,
                           int64_t now) {
    // Only a member relays an invitation to its own party.
    auto current = PartyOf(tx, playerId);
    if (!current || (!wanted.teamId.empty() && wanted.teamId != *current))
        return PartyOutcome::Code(Protocol::kInviteError, Codes::kNoParty);
    auto party = FindParty(tx, *current);
    if (!party) return PartyOutcome::Code(Protocol::kInviteError, Codes::kNoParty);
    if (wanted.otherId == playerId || !PlainId(wanted.otherId, 128))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "otherId names another player");
    if (!IsOnline(tx, wanted.otherId)) return PartyOutcome::Code(Protocol::kInviteError, Codes::kOffline);
    // The block is looked up from the invited player's side, who is the one that blocked the
    // inviter. A block whose end equals the present second no longer counts.
    if (!tx.Query("SELECT 1 FROM player_blocks WHERE player_id = ? AND blocked_id = ? AND expires_at > ?",
                  {wanted.otherId, playerId, now})
             .empty())
        return PartyOutcome::Code(Protocol::kInviteError, Codes::kBlocked);
    // There is one open invitation for each pair of players. Inviting the same player again
    // replaces the party and restarts the time instead of adding a row.
    tx.Execute(
        "INSERT INTO party_invitations (invited_id, inviter_id, party_id, sent_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (invited_id, inviter_id) DO UPDATE SET party_id = excluded.party_id, sent_at = excluded.sent_at",
        {wanted.otherId, playerId, party->PartyId, now});
    PartyOutcome out;
    // The mode and event are the party's own, whatever the request says.
    const int32_t inGameMode = wanted.inGameMode >= 0 && wanted.inGameMode <= 5 ? wanted.inGameMode : 0;
    // Of the request, only inGameMode is passed on, and only within 0 to 5: a 7 arrives as 0.
    out.Pushes.push_back({wanted.otherId, std::string(Pushes::kInvite),
                          Protocol::WriteRecord(Protocol::InvitePush{
                              party->PartyId, playerId, PartyModeName(party->Mode), party->EventId, party->EventType,
                              static_cast<int32_t>(party->Mode), inGameMode, DisplayNameOf(tx, playerId)})});
    return out;
}

PartyOutcome ReplyToInvitation(Transaction& tx, const std::string& playerId,
                               const Protocol::InvitationReplyAttributes& wanted, int64_t now) {
    // There is no code for accepting: a player accepts by joining, and EnterParty then deletes the
    // invitation.
    if (wanted.replyCode != 0 && wanted.replyCode != 1)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "replyCode is 0 (decline) or 1 (error)");
    // The delete is also the check. No row removed means no such invitation or one older than
    // kInvitationSeconds, and a second answer to the same invitation is refused because the first
    // took the row.
    if (tx.Execute("DELETE FROM party_invitations WHERE invited_id = ? AND inviter_id = ? AND sent_at > ?",
                   {playerId, wanted.invitorId, now - kInvitationSeconds}) == 0)
        return PartyOutcome::Refused(Protocol::Errors::kNotAllowed,
                                     "no invitation of " + wanted.invitorId + " waits for an answer");
    PartyOutcome out;
    out.Pushes.push_back(
        {wanted.invitorId, std::string(Pushes::kInvitationReply),
         Protocol::WriteRecord(Protocol::InvitationReplyPush{DisplayNameOf(tx, playerId), wanted.replyCode})});
    return out;
}

PartyOutcome BlockPlayer(Transaction& tx, const std::string& playerId, const Protocol::BlockPlayerAttributes& wanted,
                         int64_t now) {
    if (wanted.blockId == playerId || !PlainId(wanted.blockId, 128))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "blockId names another player");
    if (wanted.timeExpired <= now)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "timeExpired is past");
    // The end asked for is cut to kMaxBlockSeconds from now. Blocking the same player again
    // overwrites the end, so it can shorten a block as well as extend it.
    const int64_t until = std::min(wanted.timeExpired, now + kMaxBlockSeconds);
    tx.Execute(
        "INSERT INTO player_blocks (player_id, blocked_id, expires_at) VALUES (?, ?, ?) "
        "ON CONFLICT (player_id, blocked_id) DO UPDATE SET expires_at = excluded.expires_at",
        {playerId, wanted.blockId, until});
    return {};
}

// Brings the players of one team back together under an id built from room and team. The first to
// ask makes the party with that id, and the others find it and enter it, so both ways must arrive
// at the same id.
PartyOutcome PlayAgain(Transaction& tx, const std::string& playerId, const Protocol::PlayAgainAttributes& wanted,
                       int64_t now) {
    auto mode = PartyModeNamed(wanted.teamType);
    if (!mode || (*mode != PartyMode::RANKED && *mode != PartyMode::SPECIAL_EVENT))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "a ranked or event party plays again");
    // Split at the last dash, because a room's name may hold dashes itself: "abc-1-BLUE" gives the
    // room "abc-1" and the team "BLUE". A dash at either end would leave one of the two empty and
    // is refused.
    const std::size_t dash = wanted.partyId.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == wanted.partyId.size() || wanted.partyId.size() > 200)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "partyId is the room's name, '-', the team");
    const std::string room = wanted.partyId.substr(0, dash);
    // Only someone who played in that room may use its id; the join of the two tables gives a row
    // for each such player.
    if (tx.Query("SELECT 1 FROM matches JOIN match_players ON match_players.match_id = matches.match_id "
                 "WHERE matches.room = ? AND match_players.player_id = ?",
                 {room, playerId})
            .empty())
        return PartyOutcome::Code(Protocol::kPlayAgainError, Protocol::kPlayAgainGone);
    // A player regroups only with its own team: the verified outcome's sides, else the ones the match started on
    // (a play again may come before the outcome lands); a match whose start nobody re-simulated knows none.
    const std::string team = wanted.partyId.substr(dash + 1);
    auto played = tx.Query("SELECT team FROM verified_players WHERE room = ? AND player_id = ?", {room, playerId});
    // The fallback reads the side stored with the match. Its filter leaves out negative values,
    // which stand for a side that is not known.
    if (played.empty())
        played = tx.Query(
            "SELECT match_players.team FROM matches JOIN match_players ON match_players.match_id = matches.match_id "
            "WHERE matches.room = ? AND match_players.player_id = ? AND match_players.team >= 0",
            {room, playerId});
    if (!played.empty() && team != TeamName(played[0].Int(0)))
        return PartyOutcome::Code(Protocol::kPlayAgainError, Protocol::kPlayAgainGone);
    if (auto party = FindParty(tx, wanted.partyId)) {
        Protocol::JoinPartyAttributes join;
        join.teamId = wanted.partyId;
        // Copied from the party so that EnterParty's event check holds. The mode is left empty,
        // which skips the check meant for rooms found by name.
        join.eventId = party->EventId;
        PartyOutcome joined = EnterParty(tx, playerId, join, now, room);
        // Every refusal of the join goes out under the play-again error name with its message
        // unchanged.
        if (!joined.IsOk()) return PartyOutcome::Refused(Protocol::kPlayAgainError, joined.Message);
        joined.Reply.Set("isCreator", false);
        return joined;
    }
    Protocol::CreatePartyAttributes create;
    create.gameMode = wanted.teamType;
    create.eventId = wanted.eventId;
    create.eventType = wanted.eventType;
    // The new party takes the region of the match just played, not one from the request, and none
    // if the match has no row.
    auto rows = tx.Query("SELECT region FROM matches WHERE room = ?", {room});
    create.region = rows.empty() ? Protocol::kRegionNone : static_cast<int32_t>(rows[0].Int(0));
    // The match regrouped from may still be settling; any other running match or a search keeps the player out.
    if (auto busy = BusyReason(tx, playerId, now, room)) {
        Base::Log::Info("play again refused: {}", *busy);
        return PartyOutcome::Code(Protocol::kPlayAgainError, Protocol::kPlayAgainGone);
    }
    PartyOutcome made = MakeParty(tx, playerId, create, wanted.partyId, now);
    // Only party codes are renamed to the play-again error. Bad attributes keep their own name, so
    // the client can tell a malformed request from a party it cannot have.
    if (!made.IsOk())
        return made.ErrorName == Protocol::kPartyError ? PartyOutcome::Refused(Protocol::kPlayAgainError, made.Message)
                                                       : made;
    // Replaces the usual creation reply, since the client already knows the party's id: it sent
    // it.
    made.Reply = Base::JsonValue::MakeObject();
    made.Reply.Set("isCreator", true);
    return made;
}

PartyOutcome LookUpTeam(Transaction& tx, const std::string& playerId, const Protocol::TeamIdAttributes& wanted) {
    // The longer limit leaves room for play-again ids, which hold a room's name. An empty id is
    // refused here, so unlike in other requests it does not stand for the caller's own party.
    if (!PlainId(wanted.teamId, 200))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "teamId names a party");
    CallerParty caller = PartyOfCaller(tx, playerId, wanted.teamId);
    if (!caller.Party) return caller.Refusal;
    PartyOutcome out;
    out.Reply = JoinReplyOf(tx, *caller.Party, playerId);
    return out;
}

// Marks the party as searching but writes no ticket; the queue is entered by a separate request
// that goes to QueueParty. All conditions are tested before the state changes.
PartyOutcome StartSearch(Transaction& tx, const std::string& playerId, const std::string& partyId, int64_t now) {
    auto caller = PartyOfCaller(tx, playerId, partyId);
    if (!caller.Party) return caller.Refusal;
    if (caller.Party->HostId != playerId) return PartyOutcome::Refused(kNotHost, "only the host starts the search");
    if (IsPlaying(*caller.Party, now)) return PartyOutcome::Refused(kMatched, "the party's match was already found");
    if (auto closed = SearchDeadlineRefusal(tx, *caller.Party, now)) return *closed;
    if (auto usedUp = EventBattlesLeftRefusal(tx, *caller.Party)) return *usedUp;
    const auto members = PartyMembers(tx, caller.Party->PartyId);
    // The host needs no ready flag but is tested for a running match like everyone else, as a
    // member may still be in a match from before it joined this party.
    for (const MemberRow& m : members) {
        if (m.PlayerId != playerId && !m.Ready)
            return PartyOutcome::Refused("notReady", "the member " + m.PlayerId + " is not ready");
        if (auto room = RunningMatchOf(tx, m.PlayerId, now))
            return PartyOutcome::Refused(kMatched, "the member " + m.PlayerId + " plays in the match of room " + *room);
    }
    // Stored before the statuses are set, because SetMemberStatuses reads the state back to give
    // every member the finding-battle status.
    tx.Execute("UPDATE parties SET state = 1 WHERE party_id = ?", {caller.Party->PartyId});
    SetMemberStatuses(tx, caller.Party->PartyId, now);
    PartyOutcome out;
    PushToOthers(out.Pushes, members, playerId, Pushes::kSearchStarted, Base::JsonValue::MakeObject());
    return out;
}

PartyOutcome CancelSearch(Transaction& tx, const std::string& playerId, const std::string& partyId, int64_t now) {
    auto caller = PartyOfCaller(tx, playerId, partyId);
    if (!caller.Party) return caller.Refusal;
    // Any member may stop the party's search; the others hear it.
    if (IsPlaying(*caller.Party, now)) return PartyOutcome::Refused(kMatched, "the party's match was already found");
    // There may be no ticket yet if the search was only just started, so the result is not looked
    // at.
    DropTicket(tx, caller.Party->PartyId);
    tx.Execute("UPDATE parties SET state = 0 WHERE party_id = ?", {caller.Party->PartyId});
    SetMemberStatuses(tx, caller.Party->PartyId, now);
    PartyOutcome out;
    // Sent even when no search was running, since the state before is not compared. The caller is
    // left out and learns of it from the accepted reply.
    PushToOthers(out.Pushes, PartyMembers(tx, caller.Party->PartyId), playerId, Pushes::kSearchCancelled,
                 Base::JsonValue::MakeObject());
    return out;
}

}  // namespace Server
