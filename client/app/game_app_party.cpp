// The party lobby of the run: the backend's party, opened by the home screen's battle button, its popups, and
// the two roads out of it: a local match by the start rule, or the match the backend found.
#include <cstdio>

#include "client/app/game_app.h"
#include "client/data/localization/localization_mgr.h"
#include "client/loading/loading_scene.h"
#include "client/social/party/party_lobby_popup.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

namespace {

constexpr const char* kLobbyLayout = "ui/layouts/party_lobby.json";
constexpr const char* kInvitationLayout = "ui/layouts/party_invitation.json";

}  // namespace

void GameApp::OpenParties() {
    party_ = &features_.Add<PartyFeature>(PartyLobbyNeeds{
        .service = &backendService_,
        .parties = &social_->Parties(),
        .localMember =
            [this] {
                const MainPlayer& player = user_->GetMainPlayer();
                PartyMember me;
                me.id = user_->MainPlayerId();
                me.displayName = player.playerName;
                me.heroUsing = static_cast<Lockstep::HeroType>(player.heroUsing);
                me.skinUsing = static_cast<uint8_t>(player.skinUsing % 100);
                me.skillOne = static_cast<Lockstep::SkillType>(player.skillOne);
                me.skillTwo = static_cast<Lockstep::SkillType>(player.skillTwo);
                me.level = player.level;
                me.arena = player.arena;
                me.star = player.star;
                me.avatar = player.avatar;
                me.trophies = player.totalTrophie;
                return me;
            },
        .battles = [this] { return user_->GetMainPlayer().playerMatch.battle; },
        .trophies = [this] { return user_->GetMainPlayer().totalTrophie; },
        .playLocal =
            [this](Lockstep::InGameMode mode) {
                if (pending_ || match_) return;
                screens_->HideAllPopups();
                nextChoice_.mode = mode;
                nextChoice_.online.reset();
                if (UIScreenBase* shown = screens_->CurrentScreen()) shown->OnScreenHide();
                loading_->LoadingMenuToGame();
            },
        .playOnline =
            [this](const OnlineParty& party, Lockstep::InGameMode mode) {
                if (pending_ || match_) return;
                std::printf("online: into room %s with %d players\n", party.name.c_str(), party.matchPlayers);
                std::fflush(stdout);
                screens_->HideAllPopups();
                nextChoice_.mode = mode;
                nextChoice_.online = party;
                nextChoice_.playerName = user_->GetMainPlayer().playerName;
                if (UIScreenBase* shown = screens_->CurrentScreen()) shown->OnScreenHide();
                loading_->LoadingMenuToGame();
            },
        .notice =
            [this](ELZel key) {
                std::printf("party: notice %s\n", std::string(Base::EnumToString(key)).c_str());
                std::fflush(stdout);
                if (ConfirmMgr* confirm = ConfirmMgr::Existing())
                    confirm->PushNoti(LocalizeZelMgr::GetWork(textsInUse_, key));
            }});
    PartyLobbyLinks& links = party_->Links();
    links.hero = [this](int32_t heroType) {
        LobbyHero hero;
        const HeroIcon icon = HeroIconOf(heroType);
        hero.portrait = icon.portrait;
        hero.frame = icon.rarityFrame;
        hero.name = user_->GetHeroDataModel(heroType)->StrHeroName(textsInUse_);
        return hero;
    };
    links.recentPlayers = [this] {
        std::vector<std::pair<std::string, std::string>> met;
        // The player itself and players met without a name are not offered.
        const std::string me = user_->MainPlayerId();
        for (const auto& [id, player] : social_->OtherPlayers().RecentPlayers())
            if (id != me && !player.playerName.empty()) met.emplace_back(id, player.playerName);
        return met;
    };
    links.now = [this] { return scene_.GetTime().RealTime(); };
    links.modeName = [this](Lockstep::InGameMode mode) {
        const GameModeConfig* config =
            gameData_ ? gameData_->GetGameModeConfig(static_cast<InGameMode>(mode)) : nullptr;
        if (!config || !texts_) return std::string(Base::EnumToString(mode));
        return texts_->Text(config->localizedModeNameKey).value_or(std::string(Base::EnumToString(mode)));
    };

    screens_->RegisterPopup(PartyLobbyPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kLobbyLayout);
        made.Require<PartyLobbyPopup>().links = &party_->Links();
        return made;
    });
    screens_->RegisterPopup(PUPartyInvitation::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kInvitationLayout);
        PUPartyInvitation& popup = made.Require<PUPartyInvitation>();
        popup.links = &party_->Links();
        // A player accepting from its own lobby stays in that lobby, which shows the new party: a second one
        // over it would take its taps, and closed, leave the party under the first.
        popup.openLobby = [this] {
            for (PopupBase* shown : screens_->GetStackPopup())
                if (auto* lobby = dynamic_cast<PartyLobbyPopup*>(shown)) return lobby->Redraw();
            if (auto* lobby = dynamic_cast<PartyLobbyPopup*>(&screens_->ShowPopup(PartyLobbyPopup::kPopupName)))
                lobby->Redraw();
        };
        return made;
    });
    PartyLobby& lobby = party_->Lobby();
    lobby.changed = [this] {
        for (PopupBase* shown : screens_->GetStackPopup())
            if (auto* popup = dynamic_cast<PartyLobbyPopup*>(shown)) popup->Redraw();
    };
    lobby.invited = [this](const PartyInvitationInfo& invitation) {
        std::printf("party: invited by %s to party %s\n", invitation.invitorName.c_str(), invitation.partyId.c_str());
        std::fflush(stdout);
        // In a match the invitation waits in the list; the menu shows it.
        if (match_ || pending_) return;
        if (auto* popup = dynamic_cast<PUPartyInvitation*>(&screens_->ShowPopup(PUPartyInvitation::kPopupName)))
            popup->SetData(invitation, party_->Links().modeName(invitation.inGameMode));
    };
}

void GameApp::ShowPartyLobby(Lockstep::InGameMode mode) {
    party_->Lobby().Open(mode);
    if (auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens_->ShowPopup(PartyLobbyPopup::kPopupName)))
        popup->Redraw();
}

}  // namespace Game
