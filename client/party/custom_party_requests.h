// A custom battle's own requests and pushed messages, beside the common party's: the host's arena and bots,
// any member's side. The backend relays each change to the other members only, so this device applies its own
// changes from the replies and the others' from the pushes. A message of another party, or naming a member,
// side, place or arena that does not exist, is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "client/common/callback_scope.h"
#include "client/data/localization/text_keys.h"
#include "client/party/party_requests.h"
#include "client/social/social.h"
#include "platform/backend/service_client.h"

namespace Game {

class CustomPartyRequests {
public:
    // `common` is the same party's requests: its ready state, and the leave a lost party needs.
    CustomPartyRequests(Backend::ServiceClient& service, CustomModePartyController& party, PartyRequests& common);
    CustomPartyRequests(const CustomPartyRequests&) = delete;
    CustomPartyRequests& operator=(const CustomPartyRequests&) = delete;

    // The host's arena, taken once the backend accepted it; a refusal changes nothing.
    void ChangeArena(int32_t mapId);
    // Any member not ready, to the other side when it has a free place; a party the backend no longer has the
    // player in is left.
    void ChangeTeam();
    // The host fills every free place with bots; a refusal takes them back.
    void FillPartyWithBots();
    // The host removes a bot of that side. `hasUIUpdate`: the lobby must still clear the slot (a bot removed
    // from its menu), not when the lobby removed it itself to seat a player.
    void KickBot(Lockstep::TeamId team, int32_t slotIndex, bool hasUIUpdate);
    // The host's share of a member seated in a bot's place: the side's surplus bots are removed (once each,
    // whatever the kicks still on their way).
    void DropSurplusBots();

    // A pushed message; false when it is none of the custom battle's.
    bool OnMessage(const Backend::ScriptMessage& message);

    // What the custom battle screen follows; each is raised only when set.
    std::function<void(const std::string& playerId, Lockstep::TeamId team)> onAnotherChangesTeamCallback;
    std::function<void(int32_t blueBotCount, int32_t redBotCount)> onPartyFilledWithBotsCallback;
    std::function<void(Lockstep::TeamId team, int32_t slotIndex)> onRemoveOneBotCallback;
    std::function<void(ELZel)> notice;

private:
    void Notice(ELZel key) {
        if (notice) notice(key);
    }
    void Send(Backend::EventRequest request, Backend::ServiceClient::ReplyCallback then = {});
    bool Ours(const Base::JsonValue& data) const;
    // `answered` hears the reply, refused or not.
    void SendKick(Lockstep::TeamId team, int32_t slotIndex, bool hasUIUpdate, std::function<void()> answered);
    void PartyFull(bool full) {
        if (party_.onPartyFull) party_.onPartyFull(full);
    }

    Backend::ServiceClient& service_;
    CustomModePartyController& party_;
    PartyRequests& common_;
    // Surplus bots whose removal was asked for and not yet answered, blue and red.
    std::array<int32_t, 2> kicking_{};
    Backend::ReplyScope replies_;
    // The party's arena requests come here while these requests live.
    CallbackScope bound_;
};

}  // namespace Game
