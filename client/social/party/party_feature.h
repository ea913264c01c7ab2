// The parties as the app runs them: the lobby on the backend, which takes the backend's pushed party and
// matchmaking messages, the invitations the player gets, and what their popups are handed.
#pragma once

#include "client/common/feature.h"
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
    PartyInvitations& Invitations() { return invitations_; }

    void BackendMessage(const Backend::ScriptMessage& message) override {
        if (!invitations_.OnMessage(message)) lobby_.OnMessage(message);
    }

private:
    PartyLobby lobby_;
    PartyLobbyLinks links_;
    HeroChoiceLinks heroChoice_;
    PartyInvitations invitations_;
};

}  // namespace Game
