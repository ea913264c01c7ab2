#include "server/backend/matchmaking/matchmaking_queue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/base/log.h"
#include "protocol/records.h"
#include "rules/matchmaking_trophies.h"
#include "server/backend/events/event_records.h"
#include "server/backend/matchmaking/realtime_nodes.h"

namespace Server {

namespace {

constexpr int32_t kMaxRegions = 5;

// The queue a party waits in: mode, party kind and event apart.
std::string QueueKey(int32_t inGameMode, const PartyRow& party) {
    return std::to_string(inGameMode) + "." + std::to_string(static_cast<int32_t>(party.Mode)) + "." + party.EventId;
}

// The party mode of a queue's key, whose matches are found for that mode.
int32_t PartyModeOfQueue(const std::string& queue) {
    const auto first = queue.find('.');
    const auto second = first == std::string::npos ? first : queue.find('.', first + 1);
    if (second == std::string::npos) throw std::logic_error("the queue key \"" + queue + "\" names no party mode");
    return std::stoi(queue.substr(first + 1, second - first - 1));
}

// The special event of a queue's key ("none" for a queue of no event).
std::string EventOfQueue(const std::string& queue) {
    const auto first = queue.find('.');
    const auto second = first == std::string::npos ? first : queue.find('.', first + 1);
    if (second == std::string::npos) throw std::logic_error("the queue key \"" + queue + "\" names no event");
    return queue.substr(second + 1);
}

// A member's trophies as its party's search counts them: an event party's are the total and what the player
// won in the event.
int64_t MemberTrophies(Transaction& tx, const std::string& playerId, const PartyRow& party) {
    auto rows = tx.Query("SELECT total_trophie FROM player_profiles WHERE player_id = ?", {playerId});
    const int64_t total = rows.empty() ? 0 : rows[0].Int(0);
    if (party.Mode != PartyMode::SPECIAL_EVENT) return total;
    return total + ReadPlayerEvent(tx, playerId, party.EventId).trophies;
}

// The host's own trophy value, as the game's lobby makes it for its player: its trophies moved by its matching
// count and its hero's and skills' trophies. An event party's host goes by its event trophies and the event's own
// matching count.
int64_t HostTrophies(Transaction& tx, const std::string& playerId, const PartyRow& party) {
    auto rows = tx.Query(
        "SELECT total_trophie, hero_using, skill_one, skill_two, "
        "COALESCE((SELECT cur_wsm_rank FROM player_match_stats WHERE player_match_stats.player_id = "
        "player_profiles.player_id), 0) FROM player_profiles WHERE player_id = ?",
        {playerId});
    if (rows.empty()) return 0;
    auto trophiesOf = [&](const char* query, int64_t type) {
        auto found = tx.Query(query, {playerId, type});
        return found.empty() ? int32_t{0} : static_cast<int32_t>(found[0].Int(0));
    };
    const char* kSkill = "SELECT trophie FROM player_skills WHERE player_id = ? AND skill_type = ? AND state > 0";
    const bool event = party.Mode == PartyMode::SPECIAL_EVENT;
    const int32_t streak =
        event ? ReadPlayerEvent(tx, playerId, party.EventId).matchingStreak : static_cast<int32_t>(rows[0].Int(4));
    return Rules::MatchmakingTrophies(
        static_cast<int32_t>(MemberTrophies(tx, playerId, party)), streak,
        trophiesOf("SELECT trophie FROM player_heroes WHERE player_id = ? AND hero_type = ? AND state > 0",
                   rows[0].Int(1)),
        trophiesOf(kSkill, rows[0].Int(2)), trophiesOf(kSkill, rows[0].Int(3)));
}

bool ModeServes(PartyMode mode, int32_t inGameMode) {
    switch (mode) {
        case PartyMode::RANKED:
        case PartyMode::SPECIAL_EVENT:
            return inGameMode == 0;
        case PartyMode::SURVIVAL:
            return inGameMode >= 1 && inGameMode <= 3;
        case PartyMode::KING:
            return inGameMode == 5;
        default:
            return false;
    }
}

std::vector<int32_t> ReadRegions(const std::string& text) {
    std::vector<int32_t> out;
    try {
        const Base::JsonValue parsed = Base::ParseJson(text);
        for (const Base::JsonValue& v : parsed.AsArray())
            if (v.IsNumber()) out.push_back(static_cast<int32_t>(v.AsInt()));
    } catch (const std::exception&) {
    }
    return out;
}

Base::JsonValue IdsJson(const std::vector<std::string>& ids) {
    Base::JsonValue out = Base::JsonValue::MakeArray();
    for (const std::string& id : ids) out.Push(id);
    return out;
}

std::vector<std::string> ReadIds(const std::string& text) {
    std::vector<std::string> out;
    try {
        const Base::JsonValue parsed = Base::ParseJson(text);
        for (const Base::JsonValue& v : parsed.AsArray())
            if (v.IsString()) out.push_back(v.AsString());
    } catch (const std::exception&) {
    }
    return out;
}

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every party still waiting hears who was found with it, when that changed since it was last told: its own
// members and those of the parties its match would hold so far. Bots come only with the match itself.
void TellWaiting(Transaction& tx, const std::vector<QueueTicket>& tickets,
                 const std::vector<std::vector<std::size_t>>& waiting, std::vector<PlayerPush>& pushes) {
    std::map<std::size_t, std::vector<MemberRow>> members;
    auto membersOf = [&](std::size_t i) -> const std::vector<MemberRow>& {
        auto it = members.find(i);
        if (it == members.end()) it = members.emplace(i, PartyMembers(tx, tickets[i].PartyId)).first;
        return it->second;
    };
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i].empty()) continue;
        std::vector<std::string> found;
        for (std::size_t j : waiting[i])
            for (const MemberRow& m : membersOf(j)) found.push_back(m.PlayerId);
        auto rows = tx.Query("SELECT found FROM matchmaking_tickets WHERE party_id = ?", {tickets[i].PartyId});
        if (rows.empty()) continue;
        const std::vector<std::string> before = ReadIds(rows[0].Text(0));
        if (before == found) continue;
        Protocol::MatchUpdatedPush update;
        for (const std::string& id : found) {
            update.participants.push_back({id});
            if (!Holds(before, id)) update.addedPlayers.push_back(id);
        }
        for (const std::string& id : before)
            if (!Holds(found, id)) update.removedPlayers.push_back(id);
        tx.Execute("UPDATE matchmaking_tickets SET found = ? WHERE party_id = ?",
                   {IdsJson(found).ToText(), tickets[i].PartyId});
        const Base::JsonValue data = Protocol::WriteRecord(update);
        for (const MemberRow& m : membersOf(i))
            pushes.push_back({m.PlayerId, std::string(Protocol::MatchPushes::kUpdated), data});
    }
}

}  // namespace

std::string InGameModeName(int32_t inGameMode) {
    switch (inGameMode) {
        case 0:
            return "TEAM_COLLECT_STAR";
        case 1:
            return "SOLO_SURVIVAL";
        case 2:
            return "DUAL_SURVIVAL";
        case 3:
            return "SQUAD_SURVIVAL";
        case 5:
            return "KING";
        default:
            return std::to_string(inGameMode);
    }
}

std::optional<int32_t> InGameModeOfRoom(const std::string& room) {
    if (!room.starts_with(kMatchRoomPrefix)) return std::nullopt;
    const std::string_view rest = std::string_view(room).substr(kMatchRoomPrefix.size());
    for (int32_t mode : {0, 1, 2, 3, 5}) {
        const std::string name = InGameModeName(mode);
        // The match id that follows the mode's name is hex digits: no name is another's beginning then.
        if (rest.size() > name.size() && rest.starts_with(name) &&
            std::isxdigit(static_cast<unsigned char>(rest[name.size()])))
            return mode;
    }
    return std::nullopt;
}

std::string MatchRoomName(int32_t inGameMode, const std::string& matchId) {
    return std::string(kMatchRoomPrefix) + InGameModeName(inGameMode) + matchId;
}

int32_t BestCommonRegion(const std::vector<std::vector<int32_t>>& lists) {
    std::map<int32_t, std::pair<int, int>> score;  // region -> (lists holding it, sum of places)
    for (const auto& list : lists)
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto& s = score[list[i]];
            ++s.first;
            s.second += static_cast<int>(i);
        }
    int32_t best = 1;
    std::pair<int, int> bestScore{0, 0};
    for (const auto& [region, s] : score)
        if (s.first > bestScore.first || (s.first == bestScore.first && s.second < bestScore.second)) {
            best = region;
            bestScore = s;
        }
    return best;
}

PartyOutcome QueueParty(Transaction& tx, const std::string& playerId, const Protocol::DataMatchMaking& wanted,
                        int64_t nowMs) {
    auto caller = PartyOfCaller(tx, playerId, "");
    if (!caller.Party) return caller.Refusal;
    const PartyRow& party = *caller.Party;
    if (party.HostId != playerId) return PartyOutcome::Refused(kNotHost, "only the host queues the party");
    // A party in a running match queues no second one: its players would be placed twice.
    if (IsPlaying(party, nowMs / 1000)) return PartyOutcome::Refused(kMatched, "the party's match was already found");
    if (auto closed = SearchDeadlineRefusal(tx, party, nowMs / 1000)) return *closed;
    if (auto usedUp = EventBattlesLeftRefusal(tx, party)) return *usedUp;
    if (!ModeServes(party.Mode, wanted.typeMatch))
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "a " + PartyModeName(party.Mode) +
                                                                           " party does not queue for the mode " +
                                                                           std::to_string(wanted.typeMatch));
    const ModePlaces places = PlacesOf(wanted.typeMatch);
    const auto members = PartyMembers(tx, party.PartyId);
    if (static_cast<int32_t>(members.size()) > places.TeamSize)
        return PartyOutcome::Refused(Protocol::Errors::kBadAttributes, "a party of " + std::to_string(members.size()) +
                                                                           " is larger than a team of " +
                                                                           InGameModeName(wanted.typeMatch));
    int64_t trophies = 0;
    for (const MemberRow& m : members) {
        if (m.PlayerId != playerId && !m.Ready)
            return PartyOutcome::Refused("notReady", "the member " + m.PlayerId + " is not ready");
        // A member still in another match is placed in no second one, however it came into the party.
        if (auto room = RunningMatchOf(tx, m.PlayerId, nowMs / 1000))
            return PartyOutcome::Refused(kMatched, "the member " + m.PlayerId + " plays in the match of room " + *room);
        if (m.PlayerId == playerId) {
            trophies += HostTrophies(tx, playerId, party);
            continue;
        }
        trophies += MemberTrophies(tx, m.PlayerId, party);
    }
    // The party's trophy value, rounded half to even as the game rounds it.
    const auto trophie = static_cast<int64_t>(std::nearbyint(static_cast<double>(trophies) / members.size()));
    Base::JsonValue regions = Base::JsonValue::MakeArray();
    for (int32_t r : wanted.regions)
        if (Protocol::IsRealRegion(r) && static_cast<int32_t>(regions.AsArray().size()) < kMaxRegions)
            regions.Push(int64_t{r});
    // The party is told at once of its own members found; the others found join them as the queue gathers them.
    Protocol::MatchUpdatedPush update;
    std::vector<std::string> own;
    for (const MemberRow& m : members) {
        update.participants.push_back({m.PlayerId});
        update.addedPlayers.push_back(m.PlayerId);
        own.push_back(m.PlayerId);
    }
    // A request sent again (the game retries one that failed) replaces the ticket, but a party that still queues
    // for the same match with the same members keeps its wait: its trophy window and bot fill do not start over.
    tx.Execute(
        "INSERT INTO matchmaking_tickets (party_id, queue, in_game_mode, trophie, size, regions, enqueued_ms, found) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (party_id) DO UPDATE SET queue = excluded.queue, "
        "in_game_mode = excluded.in_game_mode, trophie = excluded.trophie, size = excluded.size, "
        "regions = excluded.regions, enqueued_ms = CASE WHEN matchmaking_tickets.queue = excluded.queue AND "
        "matchmaking_tickets.size = excluded.size THEN matchmaking_tickets.enqueued_ms ELSE excluded.enqueued_ms END, "
        "found = excluded.found",
        {party.PartyId, QueueKey(wanted.typeMatch, party), int64_t{wanted.typeMatch}, trophie,
         static_cast<int64_t>(members.size()), regions.ToText(), nowMs, IdsJson(own).ToText()});
    tx.Execute("UPDATE parties SET state = 1 WHERE party_id = ?", {party.PartyId});
    SetMemberStatuses(tx, party.PartyId, nowMs / 1000);
    PartyOutcome out;
    PushToOthers(out.Pushes, members, "", Protocol::MatchPushes::kUpdated, Protocol::WriteRecord(update));
    return out;
}

PartyOutcome CancelBySender(Transaction& tx, const std::string& playerId, int64_t nowSeconds) {
    PartyOutcome out;
    auto current = PartyOf(tx, playerId);
    if (!current) return out;  // nothing to cancel: a success, or the client stays searching
    auto party = FindParty(tx, *current);
    if (!party) return out;
    if (IsPlaying(*party, nowSeconds)) return PartyOutcome::Refused(kMatched, "the party's match was already found");
    // The search is over whether or not its queue request got a ticket (a refused one leaves none).
    const bool dropped = DropTicket(tx, party->PartyId);
    if (dropped || party->State == PartyState::Searching) {
        tx.Execute("UPDATE parties SET state = 0 WHERE party_id = ?", {party->PartyId});
        SetMemberStatuses(tx, party->PartyId, nowSeconds);
    }
    return out;
}

std::vector<FormedMatch> RunMatching(Transaction& tx, int64_t nowMs, const std::function<std::string()>& newId,
                                     std::vector<PlayerPush>& pushes, const MatchSettings& settings) {
    std::vector<FormedMatch> formed;
    std::vector<std::string> queues;
    for (const SqlRow& row : tx.Query("SELECT DISTINCT queue FROM matchmaking_tickets ORDER BY queue"))
        queues.push_back(row.Text(0));
    const std::string take =
        std::string(
            "SELECT party_id, in_game_mode, size, trophie, enqueued_ms, regions FROM matchmaking_tickets "
            "WHERE queue = ? ORDER BY enqueued_ms, party_id") +
        std::string(tx.TakeRowsClause());
    // The nodes matches may go to, read once a round.
    std::optional<std::vector<RealtimeNode>> live;
    for (const std::string& queue : queues) {
        std::vector<QueueTicket> tickets;
        std::vector<std::string> regionsOf;
        int32_t inGameMode = 0;
        for (const SqlRow& row : tx.Query(take, {queue})) {
            tickets.push_back(
                {row.Text(0), static_cast<int32_t>(row.Int(2)), static_cast<int32_t>(row.Int(3)), row.Int(4)});
            inGameMode = static_cast<int32_t>(row.Int(1));
            regionsOf.push_back(row.Text(5));
        }
        if (tickets.empty()) continue;
        std::vector<std::vector<std::size_t>> waiting;
        for (const auto& picked : FormMatches(tickets, PlacesOf(inGameMode), nowMs, settings, &waiting)) {
            FormedMatch match;
            match.MatchId = newId();
            match.Room = MatchRoomName(inGameMode, match.MatchId);
            match.InGameMode = inGameMode;
            Protocol::MatchFoundPush found;
            found.matchId = match.MatchId;
            found.room = match.Room;
            found.inGameMode = inGameMode;
            std::vector<std::vector<int32_t>> lists;
            std::vector<std::vector<Rules::RegionPing>> pings;
            std::vector<std::string> parties;
            for (std::size_t i : picked) {
                const QueueTicket& ticket = tickets[i];
                const auto members = PartyMembers(tx, ticket.PartyId);
                DropTicket(tx, ticket.PartyId);
                if (static_cast<int32_t>(members.size()) != ticket.Size) {
                    // The party changed after it queued (which drops its ticket): it is not placed.
                    Base::Log::Warn("ticket of party {} no longer fits it ({} members, {} queued)", ticket.PartyId,
                                    members.size(), ticket.Size);
                    tx.Execute("UPDATE parties SET state = 0 WHERE party_id = ?", {ticket.PartyId});
                    SetMemberStatuses(tx, ticket.PartyId, nowMs / 1000);
                    continue;
                }
                lists.push_back(ReadRegions(regionsOf[i]));
                parties.push_back(ticket.PartyId);
                for (const MemberRow& m : members) {
                    match.Players.push_back(m.PlayerId);
                    pings.push_back(StoredRegionPings(m.Regions));
                    found.participants.push_back(
                        {m.PlayerId, m.DisplayName, true,
                         MemberScriptData(tx, m.PlayerId, ticket.PartyId, m.Ready, m.Regions)});
                }
            }
            if (match.Players.empty()) continue;
            std::vector<std::string> names;
            for (const Protocol::MatchParticipant& p : found.participants) names.push_back(p.displayName);
            names = MatchNames(names);
            for (std::size_t i = 0; i < names.size(); ++i) found.participants[i].displayName = names[i];
            // By the players' measured pings, on a node that is up; the parties' region orders decide only
            // where nobody measured a region that has one.
            if (!live) live = LiveNodes(tx, nowMs);
            const Placement placed = PlaceMatch(pings, *live, BestCommonRegion(lists));
            match.Region = placed.Region;
            match.Node = placed.Node;
            found.matchData.curRegion = {placed.Region};
            found.matchData.hostId = match.Players.front();
            tx.Execute(
                "INSERT INTO matches (match_id, room, in_game_mode, region, created_at, node, game_mode, event_id) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {match.MatchId, match.Room, int64_t{inGameMode}, int64_t{placed.Region}, nowMs / 1000, placed.Node,
                 int64_t{PartyModeOfQueue(queue)}, EventOfQueue(queue)});
            // The node takes the room from now on: the next match of this round weighs it with this one.
            for (RealtimeNode& n : *live)
                if (n.Address == placed.Node) ++n.Rooms;
            for (std::size_t place = 0; place < found.participants.size(); ++place)
                tx.Execute("INSERT INTO match_players (match_id, player_id, party_id, place) VALUES (?, ?, ?, ?)",
                           {match.MatchId, found.participants[place].id,
                            found.participants[place].scriptData.Find("currentPartyId")->AsString(),
                            static_cast<int64_t>(place)});
            for (const std::string& partyId : parties)
                tx.Execute("UPDATE parties SET state = 2, matched_at = ? WHERE party_id = ?", {nowMs / 1000, partyId});
            const Base::JsonValue data = Protocol::WriteRecord(found);
            for (const std::string& player : match.Players) {
                SetPartyStatus(tx, player, kStatusInBattle, nowMs / 1000);
                pushes.push_back({player, std::string(Protocol::MatchPushes::kFound), data});
            }
            formed.push_back(std::move(match));
        }
        TellWaiting(tx, tickets, waiting, pushes);
    }
    return formed;
}

std::optional<std::string> MatchRoomRefusal(Transaction& tx, const std::string& room, const std::string& playerId) {
    if (!room.starts_with(kMatchRoomPrefix)) return "no ticket for a room you may not join";
    auto rows = tx.Query(
        "SELECT 1 FROM matches JOIN match_players ON match_players.match_id = matches.match_id "
        "WHERE matches.room = ? AND match_players.player_id = ?",
        {room, playerId});
    if (rows.empty()) return "the room " + room + " admits only its match's players";
    // A player back after a restart asks again for the room it kept: only while its match runs.
    if (!tx.Query("SELECT 1 FROM verified_matches WHERE room = ?", {room}).empty())
        return "the match in room " + room + " has ended";
    return std::nullopt;
}

}  // namespace Server
