#include "client/app/screen_types.h"

#include "client/accounts/maker_account_screens.h"
#include "client/ads/rewarded_video_popup.h"
#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/avatar_tab_manager.h"
#include "client/collection/cosmetics/change_avatar_manager.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/emotes/communication_manager.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/collection/cosmetics/pu_change_cosmetics.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/collection/heroes/hero_level_up.h"
#include "client/collection/heroes/tab_hero_manager.h"
#include "client/collection/profile/p_profile_manager.h"
#include "client/collection/profile/profile_status_info_view.h"
#include "client/collection/unlock_popups.h"
#include "client/collection/upgrade_button.h"
#include "client/data/localization/legacy_localization.h"
#include "client/data/localization/localize_text.h"
#include "client/home/home.h"
#include "client/home/settings/change_language.h"
#include "client/loading/loading_scene.h"
#include "client/loading/lock_screen.h"
#include "client/match/controls/controls_types.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/gameover/battle_end/battle_end_leaderboard.h"
#include "client/match/gameover/battle_end/battle_log_list_view.h"
#include "client/match/gameover/battle_end/game_over_screen.h"
#include "client/match/gameover/battle_end/player_info_battle.h"
#include "client/match/gameover/battle_end/reward_screen.h"
#include "client/party/custom_battle/arena_item_view.h"
#include "client/party/custom_battle/custom_battle_screen.h"
#include "client/party/invitations/accept_invite_popup.h"
#include "client/party/invitations/invite_friend_popup.h"
#include "client/party/lobby/fb_skill_change.h"
#include "client/party/lobby/find_room_panel.h"
#include "client/party/lobby/hero_choice_screen.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "client/social/matchmaking/matching_time_left.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/gallery/gallery_screen.h"
#include "client/ui_kit/popups/coming_soon_manager.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/ui/arrange/ui_mask.h"

namespace Game {

namespace {

// The earlier text system's components are handed its manager.
void HandEarlierTexts(Engine::LayoutTypes& types, const ScreenServices& services) {
    if (services.earlierTexts)
        types.Prepare<LocalizeComponent>("LocalizeComponent",
                                         [earlier = services.earlierTexts](auto& made) { made.manager = earlier; });
}

}  // namespace

void AddScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    Engine::AddStandardWidgets(types);
    // The scroll view of the recycling lists; like every scroll view, what it shows outside itself is hidden.
    types.Widget<KorvaneScrollRect>("listView").Preset([](KorvaneScrollRect& view, const Engine::LayoutEnv&) {
        view.Owner().Add<Engine::UiMask>();
    });
    AddAccountScreenTypes(types, services.accounts, services.ui);
    AddHomeScreenTypes(types, services.ui, services.home);
    AddScreenType<GalleryScreen>(types, "GalleryScreen", services.ui);
    AddScreenType<PURewardedVideo>(types, "PURewardedVideo", services.ui);
    AddScreenType<GameOverScreen>(types, "GameOverScreen", services.ui);
    AddScreenType<RewardScreen>(types, "RewardScreen", services.ui);
    AddScreenType<PlayerInfoBattle>(types, "PlayerInfoBattle", services.ui);
    AddScreenType<BattleEndLeaderboard>(types, "BattleEndLeaderboard", services.ui);
    AddScreenType<BattleLogListView>(types, "BattleLogListView", services.ui);
    AddScreenType<LoadingScene>(types, "LoadingScene", services.ui);
    AddScreenType<LockScreen>(types, "LockScreen", services.ui);
    AddScreenType<MatchingTimeLeft>(types, "MatchingTimeLeft", services.ui);
    AddScreenType<PartyLobbyPopup>(types, "PartyLobbyPopup", services.ui);
    AddScreenType<PFBSkillChange>(types, "PFBSkillChange", services.ui);
    AddScreenType<CustomBattleScreen>(types, "CustomBattleScreen", services.ui);
    AddScreenType<RBFindRoom>(types, "RBFindRoom", services.ui);
    AddScreenType<HeroChoiseScreen>(types, "HeroChoiseScreen", services.ui);
    AddScreenType<PAcceptInvite>(types, "PAcceptInvite", services.ui);
    AddScreenType<UIScreenManager>(types, "UIScreenManager", services.ui);
    AddScreenType<PopupBase>(types, "PopupBase", services.ui);
    AddScreenType<DialogSystem>(types, "DialogSystem", services.ui);
    AddScreenType<ConfirmMgr>(types, "ConfirmMgr", services.ui);
    AddScreenType<BaseItemConfirm>(types, "BaseItemConfirm", services.ui);
    AddScreenType<CommingSoon>(types, "CommingSoon", services.ui);
    AddScreenType<CommingSoonManager>(types, "CommingSoonManager", services.ui);
    AddScreenType<AvatarItemView>(types, "AvatarItemView", services.ui);
    AddScreenType<EmoteItemView>(types, "EmoteItemView", services.ui);
    AddScreenType<BaseTabButton>(types, "BaseTabButton", services.ui);
    AddScreenType<MyTabButton>(types, "MyTabButton", services.ui);
    AddScreenType<AvatarTabManager>(types, "AvatarTabManager", services.ui);
    AddScreenType<AvatarItemListView>(types, "AvatarItemListView", services.ui);
    AddScreenType<PUChangeEmote>(types, "PUChangeEmote", services.ui, services.profile);
    AddScreenType<PUChangeSpaceship>(types, "PUChangeSpaceship", services.ui, services.profile);
    AddScreenType<ChangeAvatarManager>(types, "ChangeAvatarManager", services.ui, services.profile);
    AddScreenType<PreviewShipPanel>(types, "PreviewShipPanel", services.ui, services.profile);
    AddScreenType<PProfileManager>(types, "PProfileManager", services.ui, services.profile);
    AddScreenType<ProfileStatusInfoView>(types, "ProfileStatusInfoView", services.ui);
    AddScreenType<ChangeNameManager>(types, "ChangeNameManager", services.ui, services.profile);
    AddScreenType<PUChangeFlag>(types, "PUChangeFlag", services.ui);
    AddScreenType<CommunicationManager>(types, "CommunicationManager", services.ui);
    AddScreenType<UpgradeButton>(types, "UpgradeButton", services.ui);
    AddScreenType<TabHeroManager>(types, "TabHeroManager", services.ui, services.home);
    AddScreenType<PHeroLevelUp>(types, "PHeroLevelUp", services.ui);
    AddScreenType<ArenaItemView>(types, "ArenaItemView", services.ui);
    AddScreenType<ChangeArenaPopup>(types, "ChangeArenaPopup", services.ui);
    AddScreenType<InviteFriendItemView>(types, "InviteFriendItemView", services.ui);
    AddScreenType<PInviteFriend>(types, "PInviteFriend", services.ui);
    AddScreenType<PUChangeLanguage>(types, "PUChangeLanguage", services.ui);
    AddScreenType<PUnlockHero>(types, "PUnlockHero", services.ui);
    AddScreenType<PUnlockSkill>(types, "PUnlockSkill", services.ui);
    // The text components and the font responders are handed the run's texts.
    AddLocalizeTextTypes(types, services.ui ? services.ui->texts : TextsSource{});
    HandEarlierTexts(types, services);
    AddControlsTypes(types);
    AddFlowTypes(types);
}

Engine::LayoutTypes ScreenTypes(const ScreenServices& services) {
    Engine::LayoutTypes types;
    AddScreenTypes(types, services);
    return types;
}

}  // namespace Game
