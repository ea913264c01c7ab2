/*
 * Sends the custom battle's changes to the backend and keeps the party in step with replies and
 * pushes. A change of arena or side, or a bot's removal, reaches the party only after the backend
 * agrees, while filling with bots is counted at once and taken back on refusal. OnMessage applies
 * the same four kinds of change when the backend announces them, after Ours has matched the party.
 * Callbacks run after the party has changed, so their listeners read the new state.
 */
#include "client/party/custom_party_requests.h"

#include <algorithm>

#include "platform/base/log.h"
#include "protocol/party_records.h"

namespace Game {

namespace {

using Lockstep::TeamId;

// A side by its number on the wire: 1 blue, any other red.
TeamId SideOf(int32_t team) { return team == Protocol::kBlueTeam ? TeamId::BLUE : TeamId::RED; }
TeamId Other(TeamId team) { return team == TeamId::BLUE ? TeamId::RED : TeamId::BLUE; }

}  // namespace

CustomPartyRequests::CustomPartyRequests(Backend::ServiceClient& service, CustomModePartyController& party,
                                         PartyRequests& common)
    : service_(service), party_(party), common_(common) {
    // A call of the party's sendArena ends in ChangeArena here, so the party itself needs no
    // service.
    party_.sendArena = bound_.Bind([this](int32_t mapId) { ChangeArena(mapId); });
}

// The callback runs for refusals too, so each handler checks HasErrors before it changes the
// party.
void CustomPartyRequests::Send(Backend::EventRequest request, Backend::ServiceClient::ReplyCallback then) {
    // Taken before the request is moved away, as the log line needs it when the reply comes.
    const std::string key = request.EventKey();
    replies_.Send(service_, std::move(request), [key, then = std::move(then)](const Backend::Reply& reply) {
        if (reply.HasErrors()) Base::Log::Info("{} refused: {}", key, reply.Errors().ToText());
        if (then) then(reply);
    });
}

void CustomPartyRequests::ChangeArena(int32_t mapId) {
    if (party_.PartyId().empty()) return;
    Send(RecordRequest("ChangeCustomBattleMap",
                       Protocol::ChangeCustomMapAttributes{.mapId = mapId, .partyId = party_.PartyId()}),
         [this, mapId](const Backend::Reply& reply) {
             // On a refusal the party keeps its old arena.
             if (!reply.HasErrors()) party_.SetMapId(mapId);
         });
}

void CustomPartyRequests::ChangeTeam() {
    if (common_.IsReady() || !party_.LocalMember()) return;
    // Whatever is not blue counts as red, so the target is one of the two sides whatever LocalTeam
    // returns.
    const TeamId other = Other(party_.LocalTeam() == TeamId::BLUE ? TeamId::BLUE : TeamId::RED);
    if (party_.FreePlaces(other) == 0) return Notice(ELZel::FB_CUSTOM_CHANGETEAM_ERROR_FULL);
    Send(RecordRequest("ChangeCustomModeTeam", Protocol::PartyIdAttributes{.partyId = party_.PartyId()}),
         [this](const Backend::Reply& reply) {
             if (reply.HasErrors()) {
                 // The backend has the player in no such party any more: this one is left too.
                 if (ErrorCodeOf(reply, std::string(Protocol::kPartyError)) == Protocol::kNotInCustomParty)
                     common_.LeaveParty();
                 return;
             }
             // The party may have been left while the change was on its way.
             if (!party_.LocalMember()) return;
             const std::string me = party_.LocalMember()->id;
             // The side is read again, as a push may have moved the player since the request went
             // out. Removing before adding keeps the player from standing on both sides.
             const TeamId from = party_.LocalTeam() == TeamId::BLUE ? TeamId::BLUE : TeamId::RED;
             party_.RemovePlayerFromTeam(me, from);
             party_.AddPlayerIntoTeam(me, Other(from));
             if (onAnotherChangesTeamCallback) onAnotherChangesTeamCallback(me, Other(from));
         });
}

void CustomPartyRequests::FillPartyWithBots() {
    if (party_.IsFull()) return Notice(ELZel::FB_CUSTOM_ADDBOTS_ERROR_FULL);
    // With three places a side, one player on blue, nobody on red and no bots yet, this gives 2
    // and 3.
    const int32_t blue = party_.FreePlaces(TeamId::BLUE), red = party_.FreePlaces(TeamId::RED);
    // Counted at once, so that a second tap before the reply finds no free place.
    party_.AddBots(blue, red);
    Send(RecordRequest(
             "FillBotsCustomBattle",
             Protocol::FillBotsAttributes{.partyId = party_.PartyId(), .blueBotsCount = blue, .redBotsCount = red}),
         [this, blue, red](const Backend::Reply& reply) {
             if (reply.HasErrors()) {
                 // Undone with the counts captured at the tap; the free places have changed since,
                 // so asking again would give other numbers.
                 party_.AddBots(-blue, -red);
                 return Notice(ELZel::PARTY_ERROR_UNKNOWN);
             }
             // The bots were counted before sending, so here they are only announced.
             if (onPartyFilledWithBotsCallback) onPartyFilledWithBotsCallback(blue, red);
             PartyFull(true);
         });
}

void CustomPartyRequests::KickBot(TeamId team, int32_t slotIndex, bool hasUIUpdate) {
    SendKick(team, slotIndex, hasUIUpdate, {});
}

void CustomPartyRequests::SendKick(TeamId team, int32_t slotIndex, bool hasUIUpdate, std::function<void()> answered) {
    Send(RecordRequest("KickBotCustomBattle", Protocol::KickBotAttributes{.partyId = party_.PartyId(),
                                                                          .botTeam = static_cast<int32_t>(team),
                                                                          .slotIndex = slotIndex,
                                                                          .hasUIUpdate = hasUIUpdate ? 1 : 0}),
         [this, team, slotIndex, hasUIUpdate, answered = std::move(answered)](const Backend::Reply& reply) {
             // Runs before the error check, so that a refused kick is counted down as well;
             // otherwise DropSurplusBots would hold it as still on its way and kick one bot too
             // few from then on.
             if (answered) answered();
             if (reply.HasErrors()) return;
             party_.RemoveOneBot(team);
             if (hasUIUpdate && onRemoveOneBotCallback) onRemoveOneBotCallback(team, slotIndex);
             PartyFull(false);
         });
}

// Makes bots give way when players and bots together exceed a side's places. Only the host sends
// the kicks, so several members do not each remove a bot for the same newcomer.
void CustomPartyRequests::DropSurplusBots() {
    if (!party_.LocalMember() || !party_.CheckIsHost(party_.LocalMember()->id)) return;
    for (const TeamId side : {TeamId::BLUE, TeamId::RED}) {
        // Refers to an element of kicking_, not to a local, so the callback below can still count
        // it down after this method returns.
        int32_t& kicking = kicking_[side == TeamId::BLUE ? 0 : 1];
        const int32_t players = party_.GetTeamPlayerCount(side);
        // Two players and two bots on three places: min(2, 2 + 2 - 3) is 1, less 0 on their way,
        // so one kick goes out, for place min(2 - 1, 2) = 1. A second call before the answer gets
        // 1 - 1 = 0 and sends nothing.
        const int32_t surplus =
            std::min(party_.GetTeamBotCount(side),
                     players + party_.GetTeamBotCount(side) - CustomModePartyController::MAX_PLAYER_PER_TEAM) -
            kicking;
        for (int32_t i = 0; i < surplus; ++i) {
            ++kicking;
            // The bots' places follow the players': the first of them is the one the newcomer took.
            SendKick(side, std::min(players - 1, 2), false, [&kicking] { --kicking; });
        }
    }
}

bool CustomPartyRequests::Ours(const Base::JsonValue& data) const {
    const Base::JsonValue* id = data.Find("partyId");
    // An empty id never matches; otherwise it would equal the empty id of a player without a
    // party.
    if (id && id->IsString() && !id->AsString().empty() && id->AsString() == party_.PartyId()) return true;
    Base::Log::Info("a custom battle message of another party dropped (the player's is {})", party_.PartyId());
    return false;
}

// True means the code is one of the four handled here, even when the message is then dropped as
// malformed or another party's; false leaves it to the caller.
bool CustomPartyRequests::OnMessage(const Backend::ScriptMessage& message) {
    namespace Pushes = Protocol::CustomPushes;
    const std::string& code = message.code;
    if (code != Pushes::kChangeTeam && code != Pushes::kFilledBots && code != Pushes::kRemoveBot &&
        code != Pushes::kChangeMap)
        return false;
    if (!Ours(message.data)) return true;
    if (code == Pushes::kChangeTeam) {
        auto push = PushOf<Protocol::ChangeCustomTeamPush>(message.data, code);
        if (!push || !party_.CheckIsInMyParty(push->playerId)) return true;
        const TeamId team = SideOf(push->team);
        // The push names only the new side, so the player is taken off the opposite one first.
        party_.RemovePlayerFromTeam(push->playerId, Other(team));
        party_.AddPlayerIntoTeam(push->playerId, team);
        if (onAnotherChangesTeamCallback) onAnotherChangesTeamCallback(push->playerId, team);
    } else if (code == Pushes::kFilledBots) {
        auto push = PushOf<Protocol::FilledAllBotsPush>(message.data, code);
        const auto place = [](int32_t n) { return n >= 0 && n <= Protocol::kCustomTeamSize; };
        // One count out of range drops the whole push, so a side is never filled alone. Valid
        // counts are added to the bots already there, not put in their place.
        if (!push || !place(push->blueBotsCount) || !place(push->redBotsCount)) return true;
        party_.AddBots(push->blueBotsCount, push->redBotsCount);
        if (onPartyFilledWithBotsCallback) onPartyFilledWithBotsCallback(push->blueBotsCount, push->redBotsCount);
    } else if (code == Pushes::kRemoveBot) {
        auto push = PushOf<Protocol::RemoveBotPush>(message.data, code);
        if (!push || push->slotIndex < 0 || push->slotIndex >= Protocol::kCustomTeamSize) return true;
        const TeamId team = SideOf(push->botTeam);
        party_.RemoveOneBot(team);
        // SendKick passes 1 for a kick asked for by hand and 0 for a surplus bot, whose removal is
        // counted without the callback.
        if (push->hasUIUpdate == 1 && onRemoveOneBotCallback) onRemoveOneBotCallback(team, push->slotIndex);
    } else {
        auto push = PushOf<Protocol::ChangeMapPush>(message.data, code);
        if (!push || push->mapId < 1 || push->mapId > Protocol::kCustomArenas) return true;
        party_.SetMapId(push->mapId);
    }
    return true;
}

}  // namespace Game
