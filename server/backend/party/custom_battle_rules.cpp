/*
 * Runs the lobby of a custom battle, from sides, map and bots to the start of the match and the
 * return to the lobby. A member's request is first resolved by CustomPartyOfCaller, or by
 * HostsCustomParty where only the host may act; an empty Party then means the Refusal is the
 * answer. SidesOf counts the sides afresh from the store, and Relay tells the other members of a
 * change. StartCustomBattle moves the party from lobby to matched, which shuts these setup calls
 * until EndCustomBattle moves it back.
 */
#include "server/backend/party/custom_battle_rules.h"

#include <array>
#include <optional>

#include "platform/base/log.h"

#include "protocol/records.h"
#include "server/backend/matchmaking/matchmaking_queue.h"
#include "server/backend/matchmaking/realtime_nodes.h"

namespace Server {

namespace {

namespace Codes = Protocol::PartyCodes;
namespace Pushes = Protocol::CustomPushes;
using Protocol::kBlueTeam;
using Protocol::kCustomTeamSize;
using Protocol::kRedTeam;

// The two sides as they stand: players and bots of blue (index 0) and red (index 1).
struct Sides {
    std::array<int32_t, 2> players{};
    std::array<int32_t, 2> bots{};

    // Whatever is not blue counts as red here, so a team number from a request has to pass IsTeam
    // first.
    static std::size_t Of(int32_t team) { return team == kBlueTeam ? 0 : 1; }
    int32_t Taken(int32_t team) const { return players[Of(team)] + bots[Of(team)]; }
    // Bots hold places as players do: with three places, two players and a bot leave 0 free. The
    // clamp keeps an overfull side from giving a negative count.
    int32_t Free(int32_t team) const { return std::max(0, kCustomTeamSize - Taken(team)); }
};

// Bots are two counts on the party row, players a side on each member row. A member whose side is
// neither blue nor red is counted on neither.
Sides SidesOf(Transaction& tx, const std::string& partyId) {
    Sides s;
    for (const SqlRow& row : tx.Query("SELECT custom_team FROM party_members WHERE party_id = ?", {partyId})) {
        const int64_t team = row.Int(0);
        if (team == kBlueTeam || team == kRedTeam) ++s.players[Sides::Of(static_cast<int32_t>(team))];
    }
    auto bots = tx.Query("SELECT blue_bots, red_bots FROM parties WHERE party_id = ?", {partyId});
    if (!bots.empty()) s.bots = {static_cast<int32_t>(bots[0].Int(0)), static_cast<int32_t>(bots[0].Int(1))};
    return s;
}

// Gives 0, which is no team, for a player in no party. The lookup is by player alone, so it relies
// on a player being in one party at a time.
int32_t SideOfMember(Transaction& tx, const std::string& playerId) {
    auto rows = tx.Query("SELECT custom_team FROM party_members WHERE player_id = ?", {playerId});
    return rows.empty() ? 0 : static_cast<int32_t>(rows[0].Int(0));
}

// Writes totals, not differences, so `s` has to come from SidesOf in the same transaction or
// another change to the bots would be overwritten.
void SetBots(Transaction& tx, const std::string& partyId, const Sides& s) {
    tx.Execute("UPDATE parties SET blue_bots = ?, red_bots = ? WHERE party_id = ?",
               {int64_t{s.bots[0]}, int64_t{s.bots[1]}, partyId});
}

bool IsTeam(int32_t team) { return team == kBlueTeam || team == kRedTeam; }

// The custom party the caller is in and names, or the refusal: -100 when it is not the caller's any more.
CallerParty CustomPartyOfCaller(Transaction& tx, const std::string& playerId, const std::string& named) {
    CallerParty caller = PartyOfCaller(tx, playerId, named);
    if (!caller.Party) {
        caller.Refusal = PartyOutcome::Code(Protocol::kPartyError, Protocol::kNotInCustomParty);
        return caller;
    }
    if (caller.Party->Mode != PartyMode::CUSTOM_MODE) {
        caller.Refusal = PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "the party is no custom battle");
        // Callers test Party alone, so it must be emptied when the Refusal is set; otherwise the
        // request would go on.
        caller.Party.reset();
    }
    return caller;
}

// The host's changes: only the host, and only in the lobby.
CallerParty HostsCustomParty(Transaction& tx, const std::string& playerId, const std::string& named) {
    CallerParty caller = CustomPartyOfCaller(tx, playerId, named);
    if (!caller.Party) return caller;
    if (caller.Party->HostId != playerId) {
        caller.Refusal = PartyOutcome::Refused(kNotHost, "only the host sets up the custom battle");
        caller.Party.reset();
    } else if (caller.Party->State != PartyState::Lobby) {
        caller.Refusal = PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
        caller.Party.reset();
    }
    return caller;
}

// Reads the members from the store at each call and adds the pushes to `out`; the sender learns
// the result from its own reply.
void Relay(Transaction& tx, PartyOutcome& out, const PartyRow& party, const std::string& sender, std::string_view code,
           const Base::JsonValue& data) {
    PushToOthers(out.Pushes, PartyMembers(tx, party.PartyId), sender, code, data);
}

}  // namespace

int32_t SideForJoiner(Transaction& tx, const PartyRow& party) {
    const Sides s = SidesOf(tx, party.PartyId);
    // While a place is free, the side with fewer taken gets the joiner, and a tie goes to blue.
    // That side is sure to have room: blue 3 and red 2 gives red.
    if (s.Free(kBlueTeam) > 0 || s.Free(kRedTeam) > 0)
        return s.Taken(kRedTeam) < s.Taken(kBlueTeam) ? kRedTeam : kBlueTeam;
    // Both sides are full here, so the side with more bots is chosen, blue on a tie. The bot
    // counts are not changed here.
    return s.bots[1] > s.bots[0] ? kRedTeam : kBlueTeam;
}

// Does not look for a free place; ChangeCustomTeam does so before it calls this.
void SetCustomSide(Transaction& tx, const std::string& playerId, int32_t team) {
    tx.Execute("UPDATE party_members SET custom_team = ? WHERE player_id = ?", {int64_t{team}, playerId});
}

Protocol::CustomPartyRecord CustomRecordOf(Transaction& tx, const PartyRow& party, int32_t team) {
    Protocol::CustomPartyRecord record;
    record.team = team;
    const Sides s = SidesOf(tx, party.PartyId);
    record.blueTeamBotsCount = s.bots[0];
    record.redTeamBotsCount = s.bots[1];
    for (const SqlRow& row :
         tx.Query("SELECT player_id, custom_team FROM party_members WHERE party_id = ? ORDER BY joined_seq",
                  {party.PartyId}))
        (row.Int(1) == kBlueTeam ? record.blueTeamMembers : record.redTeamMembers).push_back(row.Text(0));
    return record;
}

PartyOutcome ChangeCustomMap(Transaction& tx, const std::string& playerId,
                             const Protocol::ChangeCustomMapAttributes& wanted) {
    CallerParty caller = HostsCustomParty(tx, playerId, wanted.partyId);
    if (!caller.Party) return caller.Refusal;
    if (wanted.mapId < 1 || wanted.mapId > Protocol::kCustomArenas)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "mapId is an arena, 1 to 9");
    tx.Execute("UPDATE parties SET map_id = ? WHERE party_id = ?", {int64_t{wanted.mapId}, caller.Party->PartyId});
    PartyOutcome out;
    Relay(tx, out, *caller.Party, playerId, Pushes::kChangeMap,
          Protocol::WriteRecord(Protocol::ChangeMapPush{caller.Party->PartyId, wanted.mapId}));
    return out;
}

PartyOutcome ChangeCustomTeam(Transaction& tx, const std::string& playerId, const std::string& partyId) {
    CallerParty caller = CustomPartyOfCaller(tx, playerId, partyId);
    if (!caller.Party) return caller.Refusal;
    if (caller.Party->State != PartyState::Lobby) return PartyOutcome::Code(Protocol::kPartyError, Codes::kStarted);
    if (!tx.Query("SELECT 1 FROM party_members WHERE player_id = ? AND ready != 0", {playerId}).empty())
        return PartyOutcome::Refused(Protocol::Errors::kNotAllowed, "a ready member keeps its side");
    // The request names no side: a blue member goes to red, and any other, one without a side
    // included, to blue.
    const int32_t team = SideOfMember(tx, playerId) == kBlueTeam ? kRedTeam : kBlueTeam;
    // Only the side being joined needs a place, and bots there count: two players and a bot make
    // it full.
    if (SidesOf(tx, caller.Party->PartyId).Free(team) == 0)
        return PartyOutcome::Code(Protocol::kPartyError, Codes::kFull);
    SetCustomSide(tx, playerId, team);
    PartyOutcome out;
    Relay(tx, out, *caller.Party, playerId, Pushes::kChangeTeam,
          Protocol::WriteRecord(
              Protocol::ChangeCustomTeamPush{caller.Party->PartyId, playerId, DisplayNameOf(tx, playerId), team}));
    out.Reply.Set("team", int64_t{team});
    return out;
}

PartyOutcome FillBots(Transaction& tx, const std::string& playerId, const Protocol::FillBotsAttributes& wanted) {
    CallerParty caller = HostsCustomParty(tx, playerId, wanted.partyId);
    if (!caller.Party) return caller.Refusal;
    Sides s = SidesOf(tx, caller.Party->PartyId);
    // Each side is checked by itself, so -1 for blue cannot be offset by 1 for red, and the sums
    // below cannot overfill a side.
    if (wanted.blueBotsCount < 0 || wanted.redBotsCount < 0 || wanted.blueBotsCount > s.Free(kBlueTeam) ||
        wanted.redBotsCount > s.Free(kRedTeam))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "the bots fill only the free places");
    if (wanted.blueBotsCount + wanted.redBotsCount == 0) return PartyOutcome::Code(Protocol::kPartyError, Codes::kFull);
    s.bots[0] += wanted.blueBotsCount;
    s.bots[1] += wanted.redBotsCount;
    SetBots(tx, caller.Party->PartyId, s);
    PartyOutcome out;
    // The push tells how many bots were added, not the totals: a side going from 1 bot to 2 sends
    // 1.
    Relay(tx, out, *caller.Party, playerId, Pushes::kFilledBots,
          Protocol::WriteRecord(
              Protocol::FilledAllBotsPush{wanted.blueBotsCount, wanted.redBotsCount, caller.Party->PartyId}));
    return out;
}

// The store keeps just a count of bots per side. The slot and the hasUIUpdate flag are therefore
// checked and passed on to the members, but do not decide what is stored.
PartyOutcome KickBot(Transaction& tx, const std::string& playerId, const Protocol::KickBotAttributes& wanted) {
    CallerParty caller = HostsCustomParty(tx, playerId, wanted.partyId);
    if (!caller.Party) return caller.Refusal;
    if (!IsTeam(wanted.botTeam) || wanted.slotIndex < 0 || wanted.slotIndex >= kCustomTeamSize ||
        (wanted.hasUIUpdate != 0 && wanted.hasUIUpdate != 1))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes,
                                     "botTeam is 1 or 2, slotIndex 0 to 2, hasUIUpdate 0 or 1");
    Sides s = SidesOf(tx, caller.Party->PartyId);
    int32_t& bots = s.bots[Sides::Of(wanted.botTeam)];
    if (bots == 0) return PartyOutcome::Refused(Protocol::Errors::kNotAllowed, "the side has no bot");
    --bots;
    SetBots(tx, caller.Party->PartyId, s);
    PartyOutcome out;
    Relay(tx, out, *caller.Party, playerId, Pushes::kRemoveBot,
          Protocol::WriteRecord(
              Protocol::RemoveBotPush{wanted.botTeam, wanted.slotIndex, caller.Party->PartyId, wanted.hasUIUpdate}));
    return out;
}

PartyOutcome AddOrRemoveBots(Transaction& tx, const std::string& playerId,
                             const Protocol::AddOrRemoveBotsAttributes& wanted) {
    CallerParty caller = HostsCustomParty(tx, playerId, wanted.partyId);
    if (!caller.Party) return caller.Refusal;
    if (!IsTeam(wanted.teamId)) return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "teamId is 1 or 2");
    Sides s = SidesOf(tx, caller.Party->PartyId);
    int32_t& bots = s.bots[Sides::Of(wanted.teamId)];
    // A positive amount adds and a negative one removes. With one player and one bot on a side of
    // three, 1 and -1 pass, while 2, -2 and 0 are refused.
    if (wanted.amount == 0 || wanted.amount > s.Free(wanted.teamId) || -wanted.amount > bots)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes,
                                     "amount adds bots to free places or removes bots the side has");
    bots += wanted.amount;
    SetBots(tx, caller.Party->PartyId, s);
    PartyOutcome out;
    // Adding is one push with the amount on its side and 0 on the other; removing is one push for
    // each bot, since RemoveBotPush names a single slot.
    if (wanted.amount > 0) {
        const bool blue = wanted.teamId == kBlueTeam;
        Relay(tx, out, *caller.Party, playerId, Pushes::kFilledBots,
              Protocol::WriteRecord(Protocol::FilledAllBotsPush{blue ? wanted.amount : 0, blue ? 0 : wanted.amount,
                                                                caller.Party->PartyId}));
    } else {
        // The members' lobbies empty the first bot place of the side for each bot gone.
        for (int32_t i = 0; i < -wanted.amount; ++i)
            Relay(tx, out, *caller.Party, playerId, Pushes::kRemoveBot,
                  Protocol::WriteRecord(Protocol::RemoveBotPush{wanted.teamId, 0, caller.Party->PartyId, 1}));
    }
    return out;
}

// Finds the match by room and player together, so a player outside its roster, or a room of no
// custom match, changes nothing. Sides, bots and map stay as they were.
void EndCustomBattle(Transaction& tx, const std::string& playerId, const std::string& room) {
    const auto played = tx.Query(
        "SELECT match_players.party_id, matches.created_at FROM matches JOIN match_players ON "
        "match_players.match_id = matches.match_id WHERE matches.room = ? AND matches.custom != 0 AND "
        "match_players.player_id = ?",
        {room, playerId});
    if (played.empty()) return;
    const std::string partyId = played[0].Text(0);
    const std::optional<PartyRow> party = FindParty(tx, partyId);
    // A battle end that comes late, after the party started its next match, leaves that match alone.
    if (!party || party->State != PartyState::Matched || party->MatchedAt != played[0].Int(1)) return;
    // State 0 is the lobby. The guard above demands Matched, so when several players report the
    // same end, the first resets the party and the rest return early, without clearing readiness
    // given since.
    tx.Execute("UPDATE parties SET state = 0 WHERE party_id = ?", {partyId});
    tx.Execute("UPDATE party_members SET ready = 0 WHERE party_id = ?", {partyId});
    Base::Log::Info("custom battle {} over for party {}: back in its lobby", room, partyId);
}

// The refusals come before the first write, so a refused start leaves the lobby as it was. A
// second start gets kStarted from HostsCustomParty.
PartyOutcome StartCustomBattle(Transaction& tx, const std::string& playerId, const std::string& partyId,
                               const std::string& newMatchId, int64_t nowMs) {
    CallerParty caller = HostsCustomParty(tx, playerId, partyId);
    if (!caller.Party) return caller.Refusal;
    const PartyRow& party = *caller.Party;
    const auto members = PartyMembers(tx, party.PartyId);
    for (const MemberRow& m : members)
        if (m.PlayerId != playerId && !m.Ready)
            return PartyOutcome::Refused("notReady", "the member " + m.PlayerId + " is not ready");
    const Sides s = SidesOf(tx, party.PartyId);
    // Bots count towards a side, so one player against one bot is enough to start.
    if (s.Taken(kBlueTeam) == 0 || s.Taken(kRedTeam) == 0)
        return PartyOutcome::Refused(Protocol::Errors::kNotAllowed, "each side needs a player or a bot");
    // Free never goes below 0 and so hides an overfull side; Taken is compared directly to catch
    // it.
    if (s.Taken(kBlueTeam) > kCustomTeamSize || s.Taken(kRedTeam) > kCustomTeamSize)
        return PartyOutcome::Refused(Protocol::Errors::kNotAllowed, "a side holds more than its places");

    constexpr int32_t kStar = 0;  // custom battles are fought in team star collecting
    Protocol::MatchFoundPush found;
    found.matchId = newMatchId;
    found.room = MatchRoomName(kStar, newMatchId);
    found.inGameMode = kStar;
    std::vector<std::vector<Rules::RegionPing>> pings;
    for (const MemberRow& m : members) {
        const int32_t side = SideOfMember(tx, m.PlayerId);
        // SidesOf leaves out a member without a side, so the counts above cannot reveal one; it is
        // caught here.
        if (!IsTeam(side))
            return PartyOutcome::Refused(Protocol::Errors::kNotAllowed, "the member " + m.PlayerId + " has no side");
        Base::JsonValue data = MemberScriptData(tx, m.PlayerId, party.PartyId, m.Ready, m.Regions);
        data.Set("team", int64_t{side});
        found.participants.push_back({m.PlayerId, m.DisplayName, true, std::move(data)});
        pings.push_back(StoredRegionPings(m.Regions));
    }
    // A party with no region falls back to region 1. When no node is live the match is still made,
    // with an empty Node.
    const Placement placed =
        PlaceMatch(pings, LiveNodes(tx, nowMs), party.Region == Protocol::kRegionNone ? 1 : party.Region);
    found.matchData.curRegion = {placed.Region};
    found.matchData.hostId = playerId;
    found.matchData.blueBots = s.bots[0];
    found.matchData.redBots = s.bots[1];
    tx.Execute(
        "INSERT INTO matches (match_id, room, in_game_mode, region, created_at, node, custom, game_mode) "
        "VALUES (?, ?, ?, ?, ?, ?, 1, ?)",
        {found.matchId, found.room, int64_t{kStar}, int64_t{placed.Region}, nowMs / 1000, placed.Node,
         int64_t{static_cast<int32_t>(PartyMode::CUSTOM_MODE)}});
    // `place` is the index in found.participants, so the stored roster keeps the order the players
    // are told.
    for (std::size_t place = 0; place < found.participants.size(); ++place)
        tx.Execute("INSERT INTO match_players (match_id, player_id, party_id, place) VALUES (?, ?, ?, ?)",
                   {found.matchId, found.participants[place].id, party.PartyId, static_cast<int64_t>(place)});
    // matched_at takes the same whole second as the match row's created_at (5999 ms gives 5 in
    // both), because EndCustomBattle recognises the party's current match by their equality.
    tx.Execute("UPDATE parties SET state = 2, matched_at = ? WHERE party_id = ?", {nowMs / 1000, party.PartyId});
    PartyOutcome out;
    const Base::JsonValue data = Protocol::WriteRecord(found);
    // Unlike the lobby changes, this goes to the host as well, and each member gets the same
    // record, so they hold the participants in one order.
    for (const MemberRow& m : members) {
        SetPartyStatus(tx, m.PlayerId, kStatusInBattle, nowMs / 1000);
        out.Pushes.push_back({m.PlayerId, std::string(Protocol::MatchPushes::kFound), data});
    }
    Base::Log::Info("custom battle {} of party {}: {} players, {} and {} bots, region {} on {}", found.matchId,
                    party.PartyId, members.size(), s.bots[0], s.bots[1], placed.Region,
                    placed.Node.empty() ? "no node" : placed.Node);
    return out;
}

}  // namespace Server
