#include "client/app/screen_types.h"

#include "client/accounts/maker_account_screens.h"
#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/avatar_tab_manager.h"
#include "client/collection/cosmetics/communication_manager.h"
#include "client/collection/cosmetics/pu_change_cosmetics.h"
#include "client/collection/cosmetics/pu_change_emote.h"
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
#include "client/social/custom_battle/arena_item_view.h"
#include "client/social/matchmaking/matching_time_left.h"
#include "client/social/party/party_lobby_popup.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/gallery/gallery_screen.h"
#include "client/ui_kit/popups/coming_soon_manager.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/ui_services.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/ui/arrange/ui_mask.h"

namespace Game {

namespace {

// Registers a screen component; one that has a `services` member is handed the interface's.
template <class C>
void Add(Engine::LayoutTypes& types, const char* name, const UiServices* services) {
    types.Component<C>(name);
    if constexpr (requires(C & c, const UiServices* s) { c.services = s; })
        if (services) types.Prepare<C>(name, [services](C& made) { made.services = services; });
}

// The text components are handed the run's texts; the earlier system's, its manager.
void HandTexts(Engine::LayoutTypes& types, const ScreenServices& services) {
    if (services.ui && services.ui->texts) {
        const TextsSource texts = services.ui->texts;
        types.Prepare<LocalizationResponder>("LocalizationResponder", [texts](auto& made) { made.texts = texts; });
        types.Prepare<LocalizationResponderLoading>("LocalizationResponderLoading",
                                                    [texts](auto& made) { made.texts = texts; });
        types.Prepare<LocalizationResponderUI>("LocalizationResponderUI", [texts](auto& made) { made.texts = texts; });
    }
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
    Add<GalleryScreen>(types, "GalleryScreen", services.ui);
    Add<GameOverScreen>(types, "GameOverScreen", services.ui);
    Add<RewardScreen>(types, "RewardScreen", services.ui);
    Add<PlayerInfoBattle>(types, "PlayerInfoBattle", services.ui);
    Add<BattleEndLeaderboard>(types, "BattleEndLeaderboard", services.ui);
    Add<BattleLogListView>(types, "BattleLogListView", services.ui);
    Add<LoadingScene>(types, "LoadingScene", services.ui);
    Add<LockScreen>(types, "LockScreen", services.ui);
    Add<MatchingTimeLeft>(types, "MatchingTimeLeft", services.ui);
    Add<PartyLobbyPopup>(types, "PartyLobbyPopup", services.ui);
    Add<PUPartyInvitation>(types, "PUPartyInvitation", services.ui);
    Add<UIScreenManager>(types, "UIScreenManager", services.ui);
    Add<PopupBase>(types, "PopupBase", services.ui);
    Add<DialogSystem>(types, "DialogSystem", services.ui);
    Add<ConfirmMgr>(types, "ConfirmMgr", services.ui);
    Add<BaseItemConfirm>(types, "BaseItemConfirm", services.ui);
    Add<CommingSoon>(types, "CommingSoon", services.ui);
    Add<CommingSoonManager>(types, "CommingSoonManager", services.ui);
    Add<AvatarItemView>(types, "AvatarItemView", services.ui);
    Add<EmoteItemView>(types, "EmoteItemView", services.ui);
    Add<BaseTabButton>(types, "BaseTabButton", services.ui);
    Add<MyTabButton>(types, "MyTabButton", services.ui);
    Add<AvatarTabManager>(types, "AvatarTabManager", services.ui);
    Add<AvatarItemListView>(types, "AvatarItemListView", services.ui);
    Add<PUChangeEmote>(types, "PUChangeEmote", services.ui);
    Add<PUChangeSpaceship>(types, "PUChangeSpaceship", services.ui);
    Add<PUChangeFlag>(types, "PUChangeFlag", services.ui);
    Add<CommunicationManager>(types, "CommunicationManager", services.ui);
    Add<UpgradeButton>(types, "UpgradeButton", services.ui);
    Add<ArenaItemView>(types, "ArenaItemView", services.ui);
    Add<ChangeArenaPopup>(types, "ChangeArenaPopup", services.ui);
    Add<PUChangeLanguage>(types, "PUChangeLanguage", services.ui);
    Add<PUnlockHero>(types, "PUnlockHero", services.ui);
    Add<PUnlockSkill>(types, "PUnlockSkill", services.ui);
    AddLocalizeTextTypes(types);
    HandTexts(types, services);
    AddControlsTypes(types);
    AddFlowTypes(types);
}

Engine::LayoutTypes ScreenTypes(const ScreenServices& services) {
    Engine::LayoutTypes types;
    AddScreenTypes(types, services);
    return types;
}

}  // namespace Game
