// The parties as the app runs it: the lobby on the backend, which takes the backend's pushed party and
// matchmaking messages, the invitations the player gets, and the popups over the menus: the party lobby, the
// custom battle's screen with its arena and hero choosers, its room search and its invitation of friends and
// recent players, and the invitation.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/common/feature.h"
#include "client/party/invitations/invite_friend_popup.h"
#include "client/party/invitations/party_invitations.h"
#include "client/party/lobby/fb_hero_manager.h"
#include "client/party/lobby/hero_choice_screen.h"
#include "client/party/lobby/party_lobby.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "platform/backend/service_client.h"

namespace Engine {
class LayoutTypes;
class Object;
}  // namespace Engine

namespace Game {

struct ScreenServices;

class ApplicationUser;
class GameDataConfig;
class LocalizationMgr;
class OtherPlayerManager;
class UIScreenManager;
class UserInGameHeroInfoManager;
class GSEventConfig;

struct PartyNeeds {
    PartyLobbyNeeds lobby;
    // The menus the popups show on, and a popup's layout made below its parent; the menus outlive the feature.
    UIScreenManager& screens;
    std::function<Engine::Object&(Engine::Object& parent, const std::string& path)> loadPopup;
    // The player, its saved hero choices, the players it met, the tables and the backend's event keys; each
    // outlives the feature. The texts are those in use at the moment.
    ApplicationUser& user;
    GameDataConfig& gameData;
    UserInGameHeroInfoManager& heroChoices;
    OtherPlayerManager& otherPlayers;
    const GSEventConfig& events;
    const LocalizationMgr* const* texts = nullptr;
    // A hero's portrait and rarity frame, a skill's icon, a rarity's frame and an avatar's sprite, as the menus
    // draw them.
    std::function<LobbyHero(int32_t heroType)> heroIcon;
    std::function<std::string(int32_t skillType)> skillIcon;
    std::function<std::string(int32_t rarity)> rarityFrame;
    std::function<std::optional<std::string>(int32_t avatar)> avatarSprite;
    // The heroes the lobby's places and the hero choice stand up; none: they show the heroes' portraits.
    DressHero dressHero;
    // Seconds of the wall clock, a tip for the wait of a search, and a toast of a text.
    std::function<double()> now;
    std::function<std::string()> tip;
    std::function<void(const std::string&)> toast;
    // The player is in the menu, not in a match nor on its way into one.
    std::function<bool()> inMenu;
    // Opens the chat, or says it is still to come.
    std::function<void()> openChat;
    // Opens another player's profile.
    std::function<void(const std::string& playerId)> openProfile;
};

class PartyFeature final : public Feature {
public:
    explicit PartyFeature(PartyNeeds needs);

    // Fills the lobby's, the pick panels' and the invitations' links and registers the popups.
    void Open() override;

    PartyLobby& Lobby() { return lobby_; }

    // The party lobby of the mode over the menu, in a party of the player's own unless it is in one.
    void ShowLobby(Lockstep::InGameMode mode);
    // The custom battle's screen, in a custom party of the player's own unless it is in one.
    void ShowCustomBattle();
    // A play-again took the player back into its match's party: its lobby, over the home screen.
    void ShowRegrouped();

    void BackendMessage(const Backend::ScriptMessage& message) override {
        if (!invitations_.OnMessage(message)) lobby_.OnMessage(message);
    }
    void MenuShown() override { lobby_.MenuShown(); }

private:
    // The lobby of the party joined, over nothing else.
    void OpenJoinedLobby();
    void RegisterPopups();
    std::string ModeName(Lockstep::InGameMode mode) const;
    // The lobby's dialogs as handed in, each of whose answers may leave the party: the lobby's popup closes with
    // it.
    PartyLobbyNeeds ClosingThePopup(PartyLobbyNeeds lobby);
    void HideLobbyPopupWhenClosed();
    // The party is over for the player: the lobby's popups close, over the home screen.
    void GoHome();

    PartyNeeds needs_;
    PartyLobby lobby_;
    PartyLobbyLinks links_;
    HeroChoiceLinks heroChoice_;
    LobbyPickLinks picks_;
    InviteFriendLinks inviteFriends_;
    Backend::ReplyScope pickReplies_;
    PartyInvitations invitations_;
};

// The party's screen components, for the layouts: the lobby and its pick panels, the custom battle's screens and
// the invitations.
void AddPartyScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
