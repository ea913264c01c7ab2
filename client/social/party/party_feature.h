// The parties as the app runs them: the lobby on the backend, which takes the backend's pushed party and
// matchmaking messages, the invitations the player gets, and what the popups and pick panels are handed.
#pragma once

#include "client/common/feature.h"
#include "client/social/matchmaking/fb_hero_manager.h"
#include "client/social/party/hero_choise_screen.h"
#include "client/social/party/party_invitations.h"
#include "client/social/party/party_lobby.h"
#include "client/social/party/party_lobby_popup.h"
#include "platform/backend/service_client.h"

namespace Game {

class PartyFeature final : public Feature {
public:
    explicit PartyFeature(PartyLobbyNeeds needs) : lobby_(std::move(needs)) {
        links_.lobby = &lobby_;
        invitations_.Links().lobby = &lobby_;
    }

    PartyLobby& Lobby() { return lobby_; }
    PartyLobbyLinks& Links() { return links_; }
    HeroChoiceLinks& HeroChoice() { return heroChoice_; }
    // The lobby's pick panels read and change what `sources` name from now on.
    void SetPickSources(const LobbyPickSources& sources) {
        picks_ = MakeLobbyPickLinks(sources, lobby_, pickReplies_);
        links_.picks = &picks_;
    }
    PartyInvitations& Invitations() { return invitations_; }

    void BackendMessage(const Backend::ScriptMessage& message) override {
        if (!invitations_.OnMessage(message)) lobby_.OnMessage(message);
    }

private:
    PartyLobby lobby_;
    PartyLobbyLinks links_;
    HeroChoiceLinks heroChoice_;
    LobbyPickLinks picks_;
    Backend::ReplyScope pickReplies_;
    PartyInvitations invitations_;
};

}  // namespace Game
