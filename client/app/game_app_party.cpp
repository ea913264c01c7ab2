// The party lobby of the run: the backend's party, opened by the home screen's battle button, its popups, and
// the two roads out of it: a local match by the start rule, or the match the backend found.
#include <cmath>
#include <cstdio>
#include <optional>

#include "client/app/game_app.h"
#include "client/backend/account_manager.h"
#include "client/backend/backend_manager.h"
#include "client/data/localization/localization_mgr.h"
#include "client/loading/loading_scene.h"
#include "client/match/controls/joy_skill_manager.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "client/social/custom_battle/change_arena_popup.h"
#include "client/social/custom_battle/custom_battle_screen.h"
#include "client/social/party/accept_invite_popup.h"
#include "client/social/party/find_room_panel.h"
#include "client/social/party/hero_choise_screen.h"
#include "client/social/party/party_lobby_popup.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// The layouts that the popup factories in OpenParties hand to LoadPopup. kArenaItemLayout is the
// one that is not a popup of its own: the arena chooser loads it as the template for its items.
constexpr const char* kLobbyLayout = "ui/layouts/party_lobby.json";
constexpr const char* kInvitationLayout = "ui/layouts/party_invitation.json";
constexpr const char* kCustomBattleLayout = "ui/layouts/custom_battle.json";
constexpr const char* kArenaChooserLayout = "ui/layouts/change_arena.json";
constexpr const char* kArenaItemLayout = "ui/layouts/arena_item.json";
constexpr const char* kFindRoomLayout = "ui/layouts/find_room.json";
constexpr const char* kHeroChoiceLayout = "ui/layouts/hero_choise.json";
constexpr const char* kSkillChangeLayout = "ui/layouts/fb_skill_change.json";

}  // namespace

// Makes the party feature first, since everything after it fills link structs that party_ owns,
// then registers the popups that read those structs. The lambdas capture this and read the members
// when called, so they see the state of that moment. The user, game data, hero choices, backend
// and social objects are dereferenced here directly, so they must exist before this runs.
void GameApp::OpenParties() {
    party_ = &features_.Add<PartyFeature>(PartyLobbyNeeds{
        .service = &backendService_,
        .parties = &social_->Parties(),
        .localMember =
            [this] {
                // Built afresh from the main player on each call, so a hero picked through
                // heroes.choose below, which writes to the same player, shows up in the next
                // member made here.
                const MainPlayer& player = user_->GetMainPlayer();
                PartyMember me;
                me.id = user_->MainPlayerId();
                me.displayName = player.playerName;
                me.heroUsing = static_cast<Lockstep::HeroType>(player.heroUsing);
                // Only the last two decimal digits are kept, the skin's number within its hero: a
                // skinUsing of 1203 becomes 3. A remainder below 100 also fits the uint8_t, which
                // the full id might not.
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
                // With a match on or pending nothing is touched, so a second start cannot rewrite
                // nextChoice_ under the first. invitations.inMenu below tests the same two
                // members.
                if (pending_ || match_) return;
                screens_->HideAllPopups();
                nextChoice_.mode = mode;
                // nextChoice_ outlives a single match, so a room left in it by playOnline has to
                // be cleared or this local match would still carry it.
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
                // The whole choice is written before LoadingMenuToGame, as in playLocal. The party
                // stored here is what tells an online start from a local one, where this member is
                // reset.
                nextChoice_.online = party;
                nextChoice_.playerName = user_->GetMainPlayer().playerName;
                if (UIScreenBase* shown = screens_->CurrentScreen()) shown->OnScreenHide();
                loading_->LoadingMenuToGame();
            },
        .notice =
            [this](ELZel key) {
                // The key's name goes to the terminal even when no ConfirmMgr exists to show the
                // notice; the flush makes the line appear at once when output is piped.
                std::printf("party: notice %s\n", std::string(Base::EnumToString(key)).c_str());
                std::fflush(stdout);
                if (ConfirmMgr* confirm = ConfirmMgr::Existing())
                    confirm->PushNoti(LocalizeZelMgr::GetWork(textsInUse_, key));
            },
        // The pings the connection monitor measured to the realtime nodes from the menus, the lobby included.
        .bestRegions =
            [this] { return network_ ? network_->Regions().GetListBestRegion() : std::vector<RegionDataInfo>{}; },
        .drawSeconds = nullptr,

        .playerOffline =
            [this](const std::string& playerId) {
                social_->OtherPlayers().UpdateOtherPlayerStatus(playerId, PlayerStatus::OFFLINE);
            },
        .changeStatus = [this](PlayerStatus status) { user_->ChangeStatus(status, true); },
        .seasonSecondsLeft = [this]() -> std::optional<int32_t> {
            // In the tutorial, or on fake or local data, there is no season time to give, and the
            // caller gets nullopt instead of a number.
            if (accounts_->IsPlayingTutorial || accounts_->CheckPlayingFakeOrDataLocal()) return std::nullopt;
            return user_->GetDurationSeason();
        },
        .eventSecondsLeft = [this](const std::string& eventId) -> std::optional<int32_t> {
            const auto& events = user_->DicActiveSpecialEvents();
            auto event = events.find(eventId);
            if (event == events.end()) return std::nullopt;
            // The server time loses its fraction before the subtraction, so a part of a second
            // does not cost a whole one: with expireTime 1000 and a server time of 940.7 the
            // result is 60, where a plain subtraction cast to int would give 59. An event still in
            // the map after its expiry gives a negative number, not nullopt; nullopt means the id
            // is unknown.
            return static_cast<int32_t>(event->second.expireTime - std::trunc(user_->ServerTime()));
        },
        .formatDuration = [this](int32_t seconds) { return Utils::ToStringTime(textsInUse_, seconds); },
        // The deadline's OK leaves the party, and its lobby closes with it.
        .dialog =
            [this](EDialogType type, const std::vector<std::string>& params, std::function<void()> ok) {
                // ok is moved into the dialog's event, because the parameter is gone by the time
                // the player answers.
                ShowDialog(type, params).SetEvent([this, ok = std::move(ok)] {
                    ok();
                    // Tested after ok() has run, since ok is what may close the lobby. If the
                    // lobby is in any other state, its popup stays up.
                    if (party_->Lobby().GetState() != PartyLobby::State::Closed) return;
                    for (PopupBase* shown : screens_->GetStackPopup())
                        if (dynamic_cast<PartyLobbyPopup*>(shown)) screens_->HidePopup(*shown);
                });
            }});
    // A reference to the feature's own struct: the lobby popup and the custom battle screen are
    // both given its address, so one set of links serves the two.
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
        // Keeps the order LastMet gives. An empty result simply means nobody can be offered.
        for (const RecentPlayer& player : social_->OtherPlayers().LastMet())
            if (player.id != me && !player.playerName.empty()) met.emplace_back(player.id, player.playerName);
        return met;
    };
    links.now = [this] { return scene_.GetTime().RealTime(); };
    links.modeName = [this](Lockstep::InGameMode mode) {
        const GameModeConfig* config =
            gameData_ ? gameData_->GetGameModeConfig(static_cast<InGameMode>(mode)) : nullptr;
        // Falls back to the enum's own name at each step: without game data, a config for the mode
        // or a text table here, and without a text for the key on the next line. The caller
        // therefore gets a name in every case.
        if (!config || !texts_) return std::string(Base::EnumToString(mode));
        return texts_->Text(config->localizedModeNameKey).value_or(std::string(Base::EnumToString(mode)));
    };

    links.skillIcon = [](int32_t skill) {
        return JoySkillManager::IconSprite(static_cast<Lockstep::SkillType>(skill));
    };
    links.arenaName = [this](int32_t mapId) {
        const auto& arenas = gameData_->leagueSystemConfig.Arenas();
        // Map ids count from 1 while the arena list counts from 0. With 10 arenas, id 1 reads
        // index 0 and id 10 reads index 9; ids 0 and 11 give an empty name instead of reading
        // outside the list.
        if (mapId < 1 || mapId > static_cast<int32_t>(arenas.size())) return std::string();
        return LocalizeConfigMgr::GetWork(textsInUse_,
                                          arenas[static_cast<std::size_t>(mapId - 1)].localizedArenaNameId);
    };
    links.text = [this](ELZel key) { return LocalizeZelMgr::GetWork(textsInUse_, key); };
    links.tip = [this] { return loading_ && loading_->nextTip ? loading_->nextTip() : std::string(); };
    // links.hero and links.skillIcon are passed on by value here, so they must be assigned above
    // this call. The addresses are those of the objects that exist now, unlike the lambdas that go
    // through this each time, so replacing one of these objects would require setting the sources
    // again.
    party_->SetPickSources(
        {.user = &*user_,
         .gameData = &*gameData_,
         .heroChoices = &*heroChoices_,
         .events = &backend_->gsEventConfig,
         .service = &backendService_,
         .texts = &textsInUse_,
         .look = links.hero,
         .skillIcon = links.skillIcon,
         .rarityFrame = [](int32_t rare) { return RarityFrameSprite(static_cast<Rare>(rare)); },
         .openSkills =
             [this](FBHeroManager& picks, int slot) {
                 // ShowPopup answers with the base type, so the cast finds the real chooser; the
                 // hero picks and the slot can be handed over only once the popup exists. A popup
                 // of another type is left without them.
                 if (auto* chooser = dynamic_cast<PFBSkillChange*>(&screens_->ShowPopup(PFBSkillChange::kPopupName)))
                     chooser->SetReferenceSkillChange(picks, slot);
             }});
    // Registering only stores how to build the popup under a parent. This one needs no links,
    // because openSkills above gives it its data after showing it.
    screens_->RegisterPopup(PFBSkillChange::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        return LoadPopup(parent, kSkillChangeLayout);
    });

    screens_->RegisterPopup(CustomBattleScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kCustomBattleLayout);
        CustomBattleScreen& screen = made.Require<CustomBattleScreen>();
        screen.links = &party_->Links();
        screen.chooseArena = [this] { screens_->ShowPopup(ChangeArenaPopup::kPopupName); };
        screen.findRoom = [this] { screens_->ShowPopup(RBFindRoom::kPopupName); };
        screen.chooseHero = [this] {
            const PartyController* party = party_->Lobby().Party();
            // The hero chooser opens marked with the local member's present hero, so without a
            // party, or without that member in it, there is nothing to mark and the tap does
            // nothing.
            if (!party || !party->LocalMember()) return;
            if (auto* choice = dynamic_cast<HeroChoiseScreen*>(&screens_->ShowPopup(HeroChoiseScreen::kPopupName)))
                choice->SetRefHud(static_cast<int32_t>(party->LocalMember()->heroUsing));
        };
        return made;
    });
    HeroChoiceLinks& heroes = party_->HeroChoice();
    heroes.activeHeroes = [this] {
        std::vector<int32_t> active;
        // Inactive heroes are left out, and the rest keep the order of the config.
        for (const HeroItemConfig& hero : gameData_->heroDataConfig.listHeroItemConfigs)
            if (hero.IsActive) active.push_back(hero.heroType);
        return active;
    };
    heroes.canUse = [this](int32_t hero) { return user_->CheckHeroCanUsing(hero); };
    heroes.hero = links.hero;
    // The hero's fury, and the two skills saved for it in a custom battle.
    heroes.skillIcons = [this](int32_t hero) {
        std::array<std::string, 3> icons;
        // A hero without a config leaves slot 0 an empty string; the saved skills still fill slots
        // 1 and 2, hence the i + 1 below.
        if (const HeroItemConfig* config = gameData_->heroDataConfig.GetHeroConfig(hero))
            icons[0] = JoySkillManager::IconSprite(config->GetFuryType());
        const SkillPair skills = heroChoices_->GetSkillsByHero(hero, GameMode::CUSTOM_MODE);
        for (std::size_t i = 0; i < 2; ++i)
            icons[i + 1] = JoySkillManager::IconSprite(static_cast<Lockstep::SkillType>(skills[i]));
        return icons;
    };
    heroes.choose = [this](int32_t hero) {
        // The skills come from the pair saved for custom battles, the same pair that skillIcons
        // shows, so what the player saw in the chooser is what gets chosen.
        const SkillPair skills = heroChoices_->GetSkillsByHero(hero, GameMode::CUSTOM_MODE);
        const int32_t skin = heroChoices_->GetSelectingSkinByHero(hero);
        // The next match is played with it, as the lobby shows it.
        user_->GetMainPlayer().ChangeInfoGame(hero, skills[0], skills[1], skin);
        // The lobby receives the same four values just written to the main player. Changing one
        // call without the other would let the party's member and the player's own data disagree.
        party_->Lobby().ChangeHero(hero, skills[0], skills[1], skin);
    };
    screens_->RegisterPopup(HeroChoiseScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kHeroChoiceLayout);
        made.Require<HeroChoiseScreen>().links = &party_->HeroChoice();
        return made;
    });
    screens_->RegisterPopup(RBFindRoom::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kFindRoomLayout);
        made.Require<RBFindRoom>().onFindEvent = [this](const std::string& name, std::function<void(bool)> result) {
            // The search reports later through result, so the callback is moved on to the lobby
            // and not called here.
            party_->Lobby().FindRoom(name, std::move(result));
        };
        return made;
    });
    screens_->RegisterPopup(ChangeArenaPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kArenaChooserLayout);
        ChangeArenaPopup& popup = made.Require<ChangeArenaPopup>();
        popup.isFullScreen = false;
        popup.league = &gameData_->leagueSystemConfig;
        popup.parties = &social_->Parties();
        // The item is loaded with the chooser itself as its parent, so made has to exist first,
        // and the popup keeps a Ref to it.
        popup.itemTemplate = Engine::Ref<Engine::Object>(LoadPopup(made, kArenaItemLayout));
        return made;
    });
    screens_->RegisterPopup(PartyLobbyPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = LoadPopup(parent, kLobbyLayout);
        made.Require<PartyLobbyPopup>().links = &party_->Links();
        return made;
    });
    screens_->RegisterPopup(PAcceptInvite::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        return LoadPopup(parent, kInvitationLayout);
    });
    PartyInvitationLinks& invitations = party_->Invitations().Links();
    invitations.service = &backendService_;
    invitations.screens = screens_.Get();
    invitations.inMenu = [this] { return !match_ && !pending_; };
    invitations.serverTime = [this] { return user_->ServerTime(); };
    invitations.events = [this] { return EventStandingOf(user_->GetMainPlayer()); };
    // A copy of the function, so links.modeName must already be set; an invitation then names a
    // mode just as the lobby does.
    invitations.modeName = links.modeName;
    invitations.texts = [this] { return textsInUse_; };
    invitations.league = &gameData_->leagueSystemConfig;
    invitations.avatarSprite = [this](int32_t avatar) { return cosmetics_->GetAvatarSpriteById(avatar); };
    // Takes finished text, where the lobby's notice takes a key and localizes it. Without a
    // ConfirmMgr the message is dropped.
    invitations.toast = [](const std::string& text) {
        if (ConfirmMgr* confirm = ConfirmMgr::Existing()) confirm->PushNoti(text);
    };
    // The lobby of the party joined, over nothing else. A player accepting from its own lobby stays in that
    // lobby, which shows the new party: a second one over it would take its taps, and closed, leave the party
    // under the first.
    invitations.openLobby = [this] {
        const PartyController* joined = party_->Lobby().Party();
        // With no party this is false, and the ordinary lobby is the one opened.
        const bool custom = joined && joined->gameMode() == GameMode::CUSTOM_MODE;
        // Hides every popup except the kind that suits the joined party. Accepting a custom battle
        // from an ordinary lobby hides that lobby and opens the custom screen; accepting it from a
        // custom screen hides only what lies over it, which leaves that screen on top to be
        // redrawn below.
        for (PopupBase* shown : screens_->GetStackPopup())
            if (custom ? !dynamic_cast<CustomBattleScreen*>(shown) : !dynamic_cast<PartyLobbyPopup*>(shown))
                screens_->HidePopup(*shown);
        if (custom) {
            if (auto* screen = dynamic_cast<CustomBattleScreen*>(screens_->GetTopPopup())) return screen->Redraw();
            if (auto* screen = dynamic_cast<CustomBattleScreen*>(&screens_->ShowPopup(CustomBattleScreen::kPopupName)))
                screen->Redraw();
            return;
        }
        if (auto* lobby = dynamic_cast<PartyLobbyPopup*>(screens_->GetTopPopup())) return lobby->Redraw();
        if (auto* lobby = dynamic_cast<PartyLobbyPopup*>(&screens_->ShowPopup(PartyLobbyPopup::kPopupName)))
            lobby->Redraw();
    };
    PartyLobby& lobby = party_->Lobby();
    // Goes through the whole stack and not just the top popup, so a lobby covered by a hero or
    // arena chooser is already up to date when the chooser closes.
    lobby.changed = [this] {
        for (PopupBase* shown : screens_->GetStackPopup()) {
            if (auto* popup = dynamic_cast<PartyLobbyPopup*>(shown)) popup->Redraw();
            if (auto* custom = dynamic_cast<CustomBattleScreen*>(shown)) custom->Redraw();
        }
    };
}

// Opens the lobby's party before the popup, which draws from that lobby, and redraws once shown.
// party_ is used unchecked, so OpenParties must have run. The mode is fixed to TEAM_COLLECT_STAR
// at this point.
void GameApp::ShowCustomBattle() {
    party_->Lobby().Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::CUSTOM_MODE);
    if (auto* screen = dynamic_cast<CustomBattleScreen*>(&screens_->ShowPopup(CustomBattleScreen::kPopupName)))
        screen->Redraw();
}

// The same order as ShowCustomBattle, lobby state first and popup second, but with the caller's
// mode and the default game mode of Open. It too needs party_ to be set.
void GameApp::ShowPartyLobby(Lockstep::InGameMode mode) {
    party_->Lobby().Open(mode);
    if (auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens_->ShowPopup(PartyLobbyPopup::kPopupName)))
        popup->Redraw();
}

// Returns to the lobby with a regrouped party, and does nothing if the party feature was not
// opened. TakeRegrouped has to come before Party() is read, because the party found then decides
// the popup: the custom battle screen for CUSTOM_MODE, the ordinary lobby for other modes or for
// no party.
void GameApp::ShowRegroupedParty() {
    if (!party_) return;
    party_->Lobby().TakeRegrouped();
    const PartyController* party = party_->Lobby().Party();
    if (party && party->gameMode() == GameMode::CUSTOM_MODE) {
        if (auto* screen = dynamic_cast<CustomBattleScreen*>(&screens_->ShowPopup(CustomBattleScreen::kPopupName)))
            screen->Redraw();
        return;
    }
    if (auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens_->ShowPopup(PartyLobbyPopup::kPopupName)))
        popup->Redraw();
}

}  // namespace Game
