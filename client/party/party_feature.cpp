/*
 * Joins one PartyLobby to the menus' popups, mostly through structs of callbacks that capture the
 * feature. The constructor wraps the lobby's dialogs, Open fills the link structs and registers a
 * builder for each popup, and the Show methods then open the lobby's party first and its popup
 * second. A tap in a popup goes through its links into the lobby, the player's saved choices or
 * another popup; news comes back through lobby_.changed, which redraws the popups on the stack.
 * The link structs are members handed out by pointer, so the popups and the feature share them.
 */
#include "client/party/party_feature.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "client/party/custom_battle/arena_item_view.h"
#include "client/party/custom_battle/change_arena_popup.h"
#include "client/party/custom_battle/custom_battle_screen.h"
#include "client/party/invitations/accept_invite_popup.h"
#include "client/party/lobby/fb_skill_change.h"
#include "client/party/lobby/find_room_panel.h"
#include "client/social/social.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/enum_names.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

namespace {

// These paths go to loadPopup as they stand, so the odd spelling in the hero choice's path belongs
// to the asset's name. The arena item and the invite friend item are templates for rows, loaded
// below the popup that repeats them, and are not popups of their own.
constexpr const char* kLobbyLayout = "ui/layouts/party_lobby.json";
constexpr const char* kInvitationLayout = "ui/layouts/party_invitation.json";
constexpr const char* kCustomBattleLayout = "ui/layouts/custom_battle.json";
constexpr const char* kArenaChooserLayout = "ui/layouts/change_arena.json";
constexpr const char* kArenaItemLayout = "ui/layouts/arena_item.json";
constexpr const char* kFindRoomLayout = "ui/layouts/find_room.json";
constexpr const char* kHeroChoiceLayout = "ui/layouts/hero_choise.json";
constexpr const char* kSkillChangeLayout = "ui/layouts/fb_skill_change.json";
constexpr const char* kShareToastLayout = "ui/layouts/share_toast.json";
constexpr const char* kInviteFriendLayout = "ui/layouts/invite_friend.json";
constexpr const char* kInviteFriendItemLayout = "ui/layouts/invite_friend_item.json";

}  // namespace

// The order of the members matters here: needs_ must be filled before lobby_, because
// ClosingThePopup reads needs_.inMenu while it prepares the lobby's needs. needs_.lobby has been
// moved from afterwards and must not be read again.
PartyFeature::PartyFeature(PartyNeeds needs)
    : needs_(std::move(needs)), lobby_(ClosingThePopup(std::move(needs_.lobby))) {
    links_.lobby = &lobby_;
}

// A deadline's OK leaves the party, and so does a member's refusal to follow its host to its region. A party
// that ends on this device (the host removed the player, the backend has no party of its any more) takes the player
// home; a removal is told once the player is back in the menu.
PartyLobbyNeeds PartyFeature::ClosingThePopup(PartyLobbyNeeds lobby) {
    // Both callbacks replace whatever the caller put into the lobby's needs. inMenu is copied and
    // not moved, since Open hands the same function to the invitations later.
    lobby.goHome = [this] { GoHome(); };
    lobby.inMenu = needs_.inMenu;
    // Wraps an answer so that the popup check runs after it: the answer itself may close the
    // party, and a check made earlier would still see it open. An empty answer is allowed and
    // leads straight to the check.
    auto thenHide = [this](std::function<void()> answer) {
        return [this, answer = std::move(answer)] {
            if (answer) answer();
            HideLobbyPopupWhenClosed();
        };
    };
    // A dialog that was not supplied stays empty. Wrapping it anyway would make it look present,
    // and calling it would throw when the wrapper reached the empty function inside.
    if (lobby.dialog)
        lobby.dialog = [show = std::move(lobby.dialog), thenHide](
                           EDialogType type, const std::vector<std::string>& params, std::function<void()> ok) {
            show(type, params, thenHide(std::move(ok)));
        };
    // Just the "no" is followed by the popup check here; the "yes" goes through unchanged, so a
    // yes that closes the party does not hide the popup by this way.
    if (lobby.question)
        lobby.question = [ask = std::move(lobby.question), thenHide](
                             EDialogType type, const std::vector<std::string>& params, std::function<void()> yes,
                             std::function<void()> no) { ask(type, params, std::move(yes), thenHide(std::move(no))); };
    return lobby;
}

// Runs after every wrapped answer, also those that leave the party open, so the state decides:
// unless the lobby is Closed nothing happens. Popups of other types, the custom battle's screen
// included, are left as they are.
void PartyFeature::HideLobbyPopupWhenClosed() {
    if (lobby_.GetState() != PartyLobby::State::Closed) return;
    for (PopupBase* shown : needs_.screens.GetStackPopup())
        if (dynamic_cast<PartyLobbyPopup*>(shown)) needs_.screens.HidePopup(*shown);
}

// Hides the party's popups by type, wherever they lie in the stack, and leaves other popups alone,
// such as the invitation's PAcceptInvite. A new popup that belongs to a running party must be
// added to this list, or it stays over the home screen after the party has ended.
void PartyFeature::GoHome() {
    UIScreenManager& screens = needs_.screens;
    for (PopupBase* shown : screens.GetStackPopup())
        if (dynamic_cast<PartyLobbyPopup*>(shown) || dynamic_cast<CustomBattleScreen*>(shown) ||
            dynamic_cast<HeroChoiseScreen*>(shown) || dynamic_cast<PFBSkillChange*>(shown) ||
            dynamic_cast<ChangeArenaPopup*>(shown) || dynamic_cast<RBFindRoom*>(shown) ||
            dynamic_cast<PInviteFriend*>(shown))
            screens.HidePopup(*shown);
    // The home screen is shown only if it is not current already, and only if the manager has one.
    // With no current screen at all it is shown too.
    const UIScreenBase* current = screens.CurrentScreen();
    if ((!current || current->GetScreenType() != UIScreenType::HOME_SCREEN) &&
        screens.HasScreen(UIScreenType::HOME_SCREEN))
        screens.ShowScreenByType(UIScreenType::HOME_SCREEN);
    std::printf("party: home\n");
    // Flushed at once, so that the line is out even when stdout is buffered, as it is when written
    // to a pipe or a file.
    std::fflush(stdout);
}

// Falls back to the enum's own name when the mode has no config, when no texts are loaded or when
// the key has no text, so a label is not left blank for lack of a translation. The cast between
// the two InGameMode enums holds only while their numbers agree.
std::string PartyFeature::ModeName(Lockstep::InGameMode mode) const {
    const GameModeConfig* config = needs_.gameData.GetGameModeConfig(static_cast<InGameMode>(mode));
    const LocalizationMgr* texts = *needs_.texts;
    if (!config || !texts) return std::string(Base::EnumToString(mode));
    return texts->Text(config->localizedModeNameKey).value_or(std::string(Base::EnumToString(mode)));
}

// The order of the assignments counts where one struct copies from another: picks_ takes
// links_.hero and links_.skillIcon, heroChoice_ takes links_.hero and two functions of picks_, and
// inviteFriends_ takes links_.text. Moved above its source, such a copy would be an empty
// function.
void PartyFeature::Open() {
    links_.hero = [this](int32_t heroType) {
        LobbyHero hero = needs_.heroIcon(heroType);
        hero.name = needs_.user.GetHeroDataModel(heroType)->StrHeroName(*needs_.texts);
        return hero;
    };
    links_.recentPlayers = [this] {
        std::vector<std::pair<std::string, std::string>> met;
        // The player itself and players met without a name are not offered.
        const std::string me = needs_.user.MainPlayerId();
        for (const RecentPlayer& player : needs_.otherPlayers.LastMet())
            if (player.id != me && !player.playerName.empty()) met.emplace_back(player.id, player.playerName);
        return met;
    };
    links_.now = needs_.now;
    links_.modeName = [this](Lockstep::InGameMode mode) { return ModeName(mode); };
    links_.skillIcon = needs_.skillIcon;
    // Map ids count from one while the table counts from zero: with five arenas, id 1 reads entry
    // 0 and id 5 reads entry 4, whereas 0 and 6 give an empty name. The range is tested before the
    // cast to size_t, which would turn a negative index into a huge one.
    links_.arenaName = [this](int32_t mapId) {
        const auto& arenas = needs_.gameData.leagueSystemConfig.Arenas();
        if (mapId < 1 || mapId > static_cast<int32_t>(arenas.size())) return std::string();
        return LocalizeConfigMgr::GetWork(*needs_.texts,
                                          arenas[static_cast<std::size_t>(mapId - 1)].localizedArenaNameId);
    };
    // The text table is read through its pointer at each call, so a label asked for after a change
    // of language comes in the new one. Keeping the table itself here would lose that.
    links_.text = [this](ELZel key) { return LocalizeZelMgr::GetWork(*needs_.texts, key); };
    links_.dressHero = needs_.dressHero;
    links_.tip = needs_.tip;
    // SOLO_SURVIVAL and KING count as solo and every other mode as team, so a new solo mode has to
    // be named here to get the right label.
    links_.subModeName = [this](Lockstep::InGameMode mode) {
        const bool solo = mode == Lockstep::InGameMode::SOLO_SURVIVAL || mode == Lockstep::InGameMode::KING;
        return LocalizeConfigMgr::GetWork(
            *needs_.texts, solo ? ELConfig::GAMEMODE_SUBMODE_NAME_SOLO : ELConfig::GAMEMODE_SUBMODE_NAME_TEAM);
    };
    links_.openChat = needs_.openChat;
    // The party is shared into the guild's channel (for a guild's member) or the country's. Sharing posts into
    // the chat, which this game does not have yet: the ways show, greyed.
    links_.shareActions = [this] {
        std::vector<ShareToastView::Action> ways;
        auto way = [this](ELZel key) {
            ShareToastView::Action action;
            action.text = LocalizeZelMgr::GetWork(*needs_.texts, key);
            action.available = false;
            return action;
        };
        // A player without a guild has an empty clanId and gets the country's way alone; a guild's
        // member gets two ways, the guild's first.
        if (!needs_.user.GetMainPlayer().clanId.empty()) ways.push_back(way(ELZel::BTN_TAB_GUILD));
        ways.push_back(way(ELZel::BTN_TAB_COUNTRY));
        return ways;
    };
    // The toast is built directly below the parent it is given and does not pass through the
    // screen manager, so it has no popup name and no builder in RegisterPopups.
    links_.makeShareToast = [this](Engine::Object& parent) -> Engine::Object& {
        return needs_.loadPopup(parent, kShareToastLayout);
    };
    // Built after the links above because it copies the hero's look and the skill icon from them.
    // The tables and the player go in as pointers, the replies to its requests are tied to
    // pickReplies_, and openSkills reuses the one skill chooser that the custom battle uses as
    // well.
    picks_ = MakeLobbyPickLinks({.user = &needs_.user,
                                 .gameData = &needs_.gameData,
                                 .heroChoices = &needs_.heroChoices,
                                 .events = &needs_.events,
                                 .service = lobby_.Service(),
                                 .texts = needs_.texts,
                                 .look = links_.hero,
                                 .skillIcon = links_.skillIcon,
                                 .rarityFrame = needs_.rarityFrame,
                                 .openSkills =
                                     [this](FBHeroManager& picks, int slot) {
                                         // The chooser learns what it edits only after it is
                                         // shown. Should the popup under that name be of another
                                         // type, the cast gives null and nothing is set.
                                         if (auto* chooser = dynamic_cast<PFBSkillChange*>(
                                                 &needs_.screens.ShowPopup(PFBSkillChange::kPopupName)))
                                             chooser->SetReferenceSkillChange(picks, slot);
                                     }},
                                lobby_, pickReplies_);
    links_.picks = &picks_;

    // Keeps the order of the hero table, so the order of the choice follows the config.
    heroChoice_.activeHeroes = [this] {
        std::vector<int32_t> active;
        for (const HeroItemConfig& hero : needs_.gameData.heroDataConfig.listHeroItemConfigs)
            if (hero.IsActive) active.push_back(hero.heroType);
        return active;
    };
    heroChoice_.canUse = [this](int32_t hero) { return needs_.user.CheckHeroCanUsing(hero); };
    heroChoice_.hero = links_.hero;
    // The hero's fury, and the two skills saved for it in a custom battle.
    heroChoice_.skillIcons = [this](int32_t hero) {
        // Place 0 is the fury, places 1 and 2 the saved skills. A hero without a config leaves
        // place 0 as an empty string, while its two skills are still looked up.
        std::array<std::string, 3> icons;
        if (const HeroItemConfig* config = needs_.gameData.heroDataConfig.GetHeroConfig(hero))
            icons[0] = needs_.skillIcon(static_cast<int32_t>(config->GetFuryType()));
        const SkillPair skills = needs_.heroChoices.GetSkillsByHero(hero, GameMode::CUSTOM_MODE);
        for (std::size_t i = 0; i < 2; ++i) icons[i + 1] = needs_.skillIcon(skills[i]);
        return icons;
    };
    heroChoice_.dressHero = needs_.dressHero;
    // The same saved pair as in skillIcons, but as skill numbers. Both read CUSTOM_MODE, so the
    // icons shown and the skills edited stay in step.
    heroChoice_.battleSkills = [this](int32_t hero) {
        const SkillPair skills = needs_.heroChoices.GetSkillsByHero(hero, GameMode::CUSTOM_MODE);
        return std::array<int32_t, 2>{skills[0], skills[1]};
    };
    heroChoice_.skillChoices = picks_.skillChoices;
    heroChoice_.saveSkill = picks_.saveSkill;
    heroChoice_.openSkills = [this](SkillSlots& slots, int slot, std::function<void()> closed) {
        auto* chooser = dynamic_cast<PFBSkillChange*>(&needs_.screens.ShowPopup(PFBSkillChange::kPopupName));
        if (!chooser) {
            // The caller waits for closed in order to go on, so it runs at once when no chooser
            // could be had.
            if (closed) closed();
            return;
        }
        chooser->SetReferenceSkillChange(slots, slot);
        // Run once as the chooser closes, then dropped.
        chooser->onCloseEvent = std::move(closed);
    };
    // Choosing a hero also brings along the skills and the skin saved for it. They are written to
    // the player's own record and then sent to the lobby, with the same four values in both
    // places.
    heroChoice_.choose = [this](int32_t hero) {
        const SkillPair skills = needs_.heroChoices.GetSkillsByHero(hero, GameMode::CUSTOM_MODE);
        const int32_t skin = needs_.heroChoices.GetSelectingSkinByHero(hero);
        // The next match is played with it, as the lobby shows it.
        needs_.user.GetMainPlayer().ChangeInfoGame(hero, skills[0], skills[1], skin);
        lobby_.ChangeHero(hero, skills[0], skills[1], skin);
    };

    // The server time, the event standing and the texts go in as functions, so the invitations
    // read the values of the moment they need them and not those of the time when Open ran.
    invitations_.Prepare({.service = lobby_.Service(),
                          .screens = &needs_.screens,
                          .lobby = &lobby_,
                          .inMenu = needs_.inMenu,
                          .serverTime = [this] { return needs_.user.ServerTime(); },
                          .events = [this] { return EventStandingOf(needs_.user.GetMainPlayer()); },
                          // No box opening or card reveal shows over the menu yet.
                          .revealInFront = {},
                          .texts = [this] { return *needs_.texts; },
                          .league = &needs_.gameData.leagueSystemConfig,
                          .avatarSprite = needs_.avatarSprite,
                          .toast = needs_.toast,
                          .openLobby = [this] { OpenJoinedLobby(); }});
    // The game keeps no friend list and no guild's members yet: those tabs say there is nobody to invite.
    inviteFriends_.players = [this](InviteTab tab) {
        std::vector<InviteCandidate> players;
        // An empty list stands for a tab with nobody in it. The recent players come from the
        // lobby's own link, so both places leave out the same people.
        if (tab != InviteTab::Recent) return players;
        for (auto& [id, name] : links_.recentPlayers()) players.push_back({id, name});
        return players;
    };
    inviteFriends_.inParty = [this](const std::string& id) {
        // There may be no party at all, and then nobody counts as being in it.
        const PartyController* party = lobby_.Party();
        return party && party->CheckIsInMyParty(id);
    };
    inviteFriends_.invite = [this](const std::string& id) { lobby_.Invite(id); };
    links_.inviteFriends = [this] { needs_.screens.ShowPopup(PInviteFriend::kPopupName); };
    inviteFriends_.text = links_.text;
    inviteFriends_.now = needs_.now;
    // The lobby knows nothing of the popups; it calls this after a change, and the popups on the
    // stack that draw the party are redrawn. A new popup that shows members needs its own line
    // here, or it keeps its old picture.
    lobby_.changed = [this] {
        for (PopupBase* shown : needs_.screens.GetStackPopup()) {
            if (auto* popup = dynamic_cast<PartyLobbyPopup*>(shown)) popup->Redraw();
            if (auto* custom = dynamic_cast<CustomBattleScreen*>(shown)) custom->Redraw();
        }
    };
    RegisterPopups();
}

// Each builder loads a layout below the given parent, finds the component in it and points it at
// this feature's links. Builders and popups reach back into this object by address, so it must
// stay where it is once they are registered.
void PartyFeature::RegisterPopups() {
    UIScreenManager& screens = needs_.screens;
    screens.RegisterPopup(CustomBattleScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, kCustomBattleLayout);
        CustomBattleScreen& screen = made.Require<CustomBattleScreen>();
        screen.links = &links_;
        screen.chooseArena = [this] { needs_.screens.ShowPopup(ChangeArenaPopup::kPopupName); };
        screen.findRoom = [this] { needs_.screens.ShowPopup(RBFindRoom::kPopupName); };
        screen.inviteFriends = [this] { needs_.screens.ShowPopup(PInviteFriend::kPopupName); };
        screen.openProfile = needs_.openProfile;
        // Needs the local member, whose hero and skin the choice starts from. Without a party or
        // before the member is known the tap does nothing, and the popup does not open empty.
        screen.chooseHero = [this] {
            const PartyController* party = lobby_.Party();
            if (!party || !party->LocalMember()) return;
            if (auto* choice = dynamic_cast<HeroChoiseScreen*>(&needs_.screens.ShowPopup(HeroChoiseScreen::kPopupName)))
                choice->SetRefHud(static_cast<int32_t>(party->LocalMember()->heroUsing),
                                  party->LocalMember()->skinUsing);
        };
        return made;
    });
    screens.RegisterPopup(PInviteFriend::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, kInviteFriendLayout);
        PInviteFriend& popup = made.Require<PInviteFriend>();
        popup.links = &inviteFriends_;
        // The row template is loaded below the popup itself, not below the outer parent, so it
        // belongs to the popup's own tree. The arena chooser does the same.
        popup.itemTemplate = Engine::Ref<Engine::Object>(needs_.loadPopup(made, kInviteFriendItemLayout));
        return made;
    });
    screens.RegisterPopup(HeroChoiseScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, kHeroChoiceLayout);
        made.Require<HeroChoiseScreen>().links = &heroChoice_;
        return made;
    });
    screens.RegisterPopup(RBFindRoom::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, kFindRoomLayout);
        // The result callback is handed on to the lobby as it is, so the answer to a search
        // reaches the panel without passing through the feature.
        made.Require<RBFindRoom>().onFindEvent = [this](const std::string& name, std::function<void(bool)> result) {
            lobby_.FindRoom(name, std::move(result));
        };
        return made;
    });
    screens.RegisterPopup(ChangeArenaPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, kArenaChooserLayout);
        ChangeArenaPopup& popup = made.Require<ChangeArenaPopup>();
        popup.isFullScreen = false;
        popup.league = &needs_.gameData.leagueSystemConfig;
        popup.parties = lobby_.Parties();
        popup.itemTemplate = Engine::Ref<Engine::Object>(needs_.loadPopup(made, kArenaItemLayout));
        return made;
    });
    screens.RegisterPopup(PartyLobbyPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, kLobbyLayout);
        made.Require<PartyLobbyPopup>().links = &links_;
        return made;
    });
    // No links are set here: whoever shows the chooser must call SetReferenceSkillChange right
    // after ShowPopup, as both openSkills callbacks do.
    screens.RegisterPopup(PFBSkillChange::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        return needs_.loadPopup(parent, kSkillChangeLayout);
    });
    screens.RegisterPopup(PAcceptInvite::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        return needs_.loadPopup(parent, kInvitationLayout);
    });
}

// A player accepting from its own lobby stays in that lobby, which shows the new party: a second one over it
// would take its taps, and closed, leave the party under the first.
void PartyFeature::OpenJoinedLobby() {
    UIScreenManager& screens = needs_.screens;
    const PartyController* joined = lobby_.Party();
    // Having no party counts as not custom, so the plain party lobby is the one shown then.
    const bool custom = joined && joined->gameMode() == GameMode::CUSTOM_MODE;
    // Popups other than the kind that suits the joined party are hidden before the top one is
    // asked for, the invitation and the wrong kind of lobby included. A lobby of the right kind is
    // kept and can be used again.
    for (PopupBase* shown : screens.GetStackPopup())
        if (custom ? !dynamic_cast<CustomBattleScreen*>(shown) : !dynamic_cast<PartyLobbyPopup*>(shown))
            screens.HidePopup(*shown);
    if (custom) {
        // A screen already open is only redrawn. The cast also gives null for an empty stack,
        // which leads on to showing a new one.
        if (auto* screen = dynamic_cast<CustomBattleScreen*>(screens.GetTopPopup())) return screen->Redraw();
        if (auto* screen = dynamic_cast<CustomBattleScreen*>(&screens.ShowPopup(CustomBattleScreen::kPopupName)))
            screen->Redraw();
        return;
    }
    if (auto* lobby = dynamic_cast<PartyLobbyPopup*>(screens.GetTopPopup())) return lobby->Redraw();
    if (auto* lobby = dynamic_cast<PartyLobbyPopup*>(&screens.ShowPopup(PartyLobbyPopup::kPopupName))) lobby->Redraw();
}

// The party is opened before the popup, so that the screen has a party to draw. Custom parties
// start in TEAM_COLLECT_STAR.
void PartyFeature::ShowCustomBattle() {
    lobby_.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::CUSTOM_MODE);
    if (auto* screen = dynamic_cast<CustomBattleScreen*>(&needs_.screens.ShowPopup(CustomBattleScreen::kPopupName)))
        screen->Redraw();
}

void PartyFeature::ShowLobby(Lockstep::InGameMode mode) {
    lobby_.Open(mode);
    if (auto* popup = dynamic_cast<PartyLobbyPopup*>(&needs_.screens.ShowPopup(PartyLobbyPopup::kPopupName)))
        popup->Redraw();
}

// TakeRegrouped comes first, since the party read after it decides by its game mode which of the
// two lobbies to show. Unlike OpenJoinedLobby, this hides no other popup.
void PartyFeature::ShowRegrouped() {
    lobby_.TakeRegrouped();
    const PartyController* party = lobby_.Party();
    if (party && party->gameMode() == GameMode::CUSTOM_MODE) {
        if (auto* screen = dynamic_cast<CustomBattleScreen*>(&needs_.screens.ShowPopup(CustomBattleScreen::kPopupName)))
            screen->Redraw();
        return;
    }
    if (auto* popup = dynamic_cast<PartyLobbyPopup*>(&needs_.screens.ShowPopup(PartyLobbyPopup::kPopupName)))
        popup->Redraw();
}

// The strings are the names by which layouts ask for these components, so a name changed here must
// change in the layout files too. The two item views are listed although they are not popups,
// because the row templates are built from layouts as well.
void AddPartyScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<PartyLobbyPopup>(types, "PartyLobbyPopup", services.ui);
    AddScreenType<PFBSkillChange>(types, "PFBSkillChange", services.ui);
    AddScreenType<CustomBattleScreen>(types, "CustomBattleScreen", services.ui);
    AddScreenType<RBFindRoom>(types, "RBFindRoom", services.ui);
    AddScreenType<HeroChoiseScreen>(types, "HeroChoiseScreen", services.ui);
    AddScreenType<PAcceptInvite>(types, "PAcceptInvite", services.ui);
    AddScreenType<ArenaItemView>(types, "ArenaItemView", services.ui);
    AddScreenType<ChangeArenaPopup>(types, "ChangeArenaPopup", services.ui);
    AddScreenType<InviteFriendItemView>(types, "InviteFriendItemView", services.ui);
    AddScreenType<PInviteFriend>(types, "PInviteFriend", services.ui);
}

}  // namespace Game
