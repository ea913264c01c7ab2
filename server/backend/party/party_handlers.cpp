/*
 * Connects the router's request names and background hooks to the party, custom battle and
 * matchmaking rules. A request handler reads its typed attributes, hands the caller's player id,
 * the open transaction and usually the clock to a rule function, and passes the PartyOutcome
 * through Answer, which makes a reply with pushes or an error of it. The rounds, presence changes
 * and node start have no caller to answer, so their pushes go to the background's own list.
 * Presence has to be updated before a player is taken out of its party, because the status the
 * player is left with depends on it.
 */
#include "server/backend/party/party_handlers.h"

#include <sodium.h>

#include "platform/base/log.h"
#include "protocol/party_records.h"
#include "protocol/records.h"
#include "server/backend/matchmaking/matchmaking_queue.h"
#include "server/backend/matchmaking/realtime_nodes.h"
#include "server/backend/party/custom_battle_rules.h"
#include "server/backend/party/party_rules.h"

namespace Server {

namespace {

// Pushes go out only with an accepted outcome: a refusal returns before the loop, so anything
// gathered in Pushes is dropped with it. The outcome is taken by value because its message, pushes
// and reply are moved out.
Outcome Answer(Call& call, PartyOutcome decided) {
    if (!decided.IsOk()) {
        // Logged ahead of the return, since the return moves the message away.
        Base::Log::Info("request {} of player {} refused ({}): {}", call.Request().Key, call.Player().PlayerId,
                        decided.ErrorName, decided.Message);
        return Outcome::Error(decided.ErrorName, std::move(decided.Message));
    }
    for (PlayerPush& push : decided.Pushes) call.Push(std::move(push));
    return Outcome::Ok(std::move(decided.Reply));
}

// The party rules count in whole seconds. StartCustomBattle and QueueParty take milliseconds and
// get NowMs() directly, so the two must not be swapped.
int64_t Seconds(const Call& call) { return call.Need().Time.NowSeconds(); }

// "MMTeam" nests its record twice: {"data": {"data": {...}}}.
Protocol::DataMatchMaking ReadMatchmaking(const Call& call) {
    // A missing level, or an inner value that is not an object, throws RecordError instead of
    // passing on a record made of defaults.
    const Base::JsonValue* outer = call.Request().Attributes.Find("data");
    const Base::JsonValue* inner = outer ? outer->Find("data") : nullptr;
    if (!inner || !inner->IsObject()) throw Protocol::RecordError("data.data is the matchmaking record");
    return Protocol::ReadRecord<Protocol::DataMatchMaking>(*inner);
}

}  // namespace

// Gives two hex digits for each byte, so the 12 bytes of a party id become 24 characters and the
// 16 bytes of a match id become 32.
std::string NewRandomId(std::size_t bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string out;
    // The bytes are read as unsigned: a negative char would make c >> 4 an index before the table.
    // The byte 0xA7 gives 'a' (10) and then '7'.
    for (unsigned char c : raw) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

void RegisterPartyHandlers(Router& router) {
    using namespace Protocol;
    // The id is drawn here and handed in, so that CreateParty itself holds no randomness. A
    // refused request simply leaves its id unused.
    router.Event("CreateParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, CreateParty(tx, call.Player().PlayerId, call.Attributes<CreatePartyAttributes>(),
                                        NewRandomId(12), Seconds(call)));
    });
    router.Event("JoinParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call,
                      JoinParty(tx, call.Player().PlayerId, call.Attributes<JoinPartyAttributes>(), Seconds(call)));
    });
    // The id sent may be empty or outdated: LeaveParty compares it with the party the player is
    // really in.
    router.Event("LeaveParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(
            call, LeaveParty(tx, call.Player().PlayerId, call.Attributes<TeamIdAttributes>().teamId, Seconds(call)));
    });
    router.Event("ChangeInfoParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(
            call, ChangeInfo(tx, call.Player().PlayerId, call.Attributes<ChangeInfoPartyAttributes>(), Seconds(call)));
    });
    router.Event("ChangeReadyParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, ChangeReady(tx, call.Player().PlayerId, call.Attributes<ChangeReadyPartyAttributes>(),
                                        Seconds(call)));
    });
    router.Event("KickPlayerFromParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call,
                      KickPlayer(tx, call.Player().PlayerId, call.Attributes<KickPlayerAttributes>(), Seconds(call)));
    });
    router.Event("ChangePartyRegion", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, ChangeRegion(tx, call.Player().PlayerId, call.Attributes<ChangePartyRegionAttributes>()));
    });
    router.Event("InviteParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(
            call, InviteToParty(tx, call.Player().PlayerId, call.Attributes<InvitePartyAttributes>(), Seconds(call)));
    });
    router.Event("SendPartyInvitationReply", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, ReplyToInvitation(tx, call.Player().PlayerId, call.Attributes<InvitationReplyAttributes>(),
                                              Seconds(call)));
    });
    router.Event("BlockPlayer", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call,
                      BlockPlayer(tx, call.Player().PlayerId, call.Attributes<BlockPlayerAttributes>(), Seconds(call)));
    });
    router.Event("PlayFindMatchAgain", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call,
                      PlayAgain(tx, call.Player().PlayerId, call.Attributes<PlayAgainAttributes>(), Seconds(call)));
    });
    router.Event("GetTeam", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, LookUpTeam(tx, call.Player().PlayerId, call.Attributes<TeamIdAttributes>()));
    });
    router.Event("ChangeCustomBattleMap", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, ChangeCustomMap(tx, call.Player().PlayerId, call.Attributes<ChangeCustomMapAttributes>()));
    });
    router.Event("ChangeCustomModeTeam", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, ChangeCustomTeam(tx, call.Player().PlayerId, call.Attributes<PartyIdAttributes>().partyId));
    });
    router.Event("FillBotsCustomBattle", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, FillBots(tx, call.Player().PlayerId, call.Attributes<FillBotsAttributes>()));
    });
    router.Event("KickBotCustomBattle", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, KickBot(tx, call.Player().PlayerId, call.Attributes<KickBotAttributes>()));
    });
    router.Event("AddOrRemoveBotsCustomParty", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, AddOrRemoveBots(tx, call.Player().PlayerId, call.Attributes<AddOrRemoveBotsAttributes>()));
    });
    router.Event("CallForMatchmaking", Right::Player, [](Call& call, Transaction& tx) {
        // The stored mode of the named party picks the path, not anything the client says about
        // it. An id that names no party goes on to StartSearch, where PartyOfCaller refuses it.
        const std::string partyId = call.Attributes<PartyIdAttributes>().partyId;
        // A custom battle searches nobody: its match is the party's own.
        if (auto party = FindParty(tx, partyId); party && party->Mode == PartyMode::CUSTOM_MODE)
            return Answer(call, StartCustomBattle(tx, call.Player().PlayerId, partyId, NewRandomId(16),
                                                  call.Need().Time.NowMs()));
        return Answer(call, StartSearch(tx, call.Player().PlayerId, partyId, Seconds(call)));
    });
    router.Event("CallToCancelMatchmaking", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, CancelSearch(tx, call.Player().PlayerId, call.Attributes<PartyIdAttributes>().partyId,
                                         Seconds(call)));
    });
    router.Event("MMTeam", Right::Player, [](Call& call, Transaction& tx) {
        return Answer(call, QueueParty(tx, call.Player().PlayerId, ReadMatchmaking(call), call.Need().Time.NowMs()));
    });
    router.Kind(RequestKind::matchmaking, Right::Player, [](Call& call, Transaction& tx) {
        // This request carries an action and no party id, so CancelBySender gets only the player.
        // An action other than "cancel" is answered with bad attributes before any rule runs.
        auto wanted = call.Attributes<MatchmakingAttributes>();
        if (wanted.action != "cancel")
            return Outcome::Error(Errors::kBadAttributes, "the matchmaking request's action is \"cancel\"");
        return Answer(call, CancelBySender(tx, call.Player().PlayerId, Seconds(call)));
    });

    router.Every([](Background& b, Transaction& tx) {
        // The generator is passed as a function so that a round can draw a new id for each match
        // it forms. RunMatching adds its pushes straight to the background's list, and the matches
        // it returns serve only the log here.
        auto formed = RunMatching(
            tx, b.NowMs(), [] { return NewRandomId(16); }, b.Pushes());
        for (const FormedMatch& m : formed)
            Base::Log::Info("match {} formed: {} players in {}, region {} on {}", m.MatchId, m.Players.size(), m.Room,
                            m.Region, m.Node.empty() ? "no node" : m.Node);
    });
    // A player gone from every node leaves its party (and so its place in the queue).
    auto leaveParty = [](Background& b, Transaction& tx, const std::string& player, std::string_view why) {
        // Looked up before LeaveParty, which deletes the membership this line reports.
        if (const auto party = PartyOf(tx, player))
            Base::Log::Info("player {} is gone from every node ({}): it leaves party {}", player, why, *party);
        // The empty team id means whichever party the player is in, so the check for an overtaken
        // leave does not apply. A player in no party gets an empty outcome, and the loop below has
        // nothing to send.
        PartyOutcome left = LeaveParty(tx, player, "", b.NowMs() / 1000);
        for (PlayerPush& push : left.Pushes) b.Push(std::move(push));
    };
    router.OnPresence([leaveParty](Background& b, Transaction& tx, const Identity& player, bool online) {
        if (online) return SetOnline(tx, player.PlayerId, player.SessionNumber, b.Need().Node);
        // SetOffline answers true only when no presence is left. A player who has already come
        // back with a newer session keeps its party when the old session's end arrives late.
        if (SetOffline(tx, player.PlayerId, player.SessionNumber))
            leaveParty(b, tx, player.PlayerId, "session " + std::to_string(player.SessionNumber) + " ended");
    });
    // The sessions this node held when it last stopped ended with it, and never said so.
    router.OnStart([leaveParty](Background& b, Transaction& tx) {
        // Presence rows are found by node name, so a node without one leaves them as they are.
        if (b.Need().Node.empty()) return;
        // All rows of this node go before the first player leaves its party: SetStatusOutOfParty
        // asks IsOnline, and a row still there would leave the player shown as online.
        const std::vector<std::string> held = ClearNodePresence(tx, b.Need().Node);
        if (!held.empty())
            Base::Log::Info("node {} starts: {} player(s) it held before are no longer online here", b.Need().Node,
                            held.size());
        for (const std::string& player : held)
            if (!IsOnline(tx, player)) leaveParty(b, tx, player, "its node restarted");
    });
    router.GateRooms(MatchRoomRefusal);
    router.PlaceRooms(NodeOfRoom);
}

}  // namespace Server
