/*
 * Fills the registry that turns a name written in a layout into a widget or component.
 * AddScreenTypes adds to a registry the caller already has, while ScreenTypes builds a fresh one
 * on each call. The engine's widgets go in first, then the list view and the screen components,
 * and three helpers add the names of their own areas.
 */
#include "client/ui/screen_types.h"

#include "client/data/localization/localize_text.h"
#include "client/loading/loading_scene.h"
#include "client/loading/lock_screen.h"
#include "client/match/controls/controls_types.h"
#include "client/match/flow/game_controller_template.h"
#include "client/social/matchmaking/matching_time_left.h"
#include "client/ui/battle_end/battle_end_leaderboard.h"
#include "client/ui/battle_end/battle_log_list_view.h"
#include "client/ui/battle_end/game_over_screen.h"
#include "client/ui/battle_end/player_info_battle.h"
#include "client/ui/battle_end/reward_screen.h"
#include "client/ui/collection/unlock_popups.h"
#include "client/ui/collection/upgrade_button.h"
#include "client/ui/cosmetics/avatar_item_list_view.h"
#include "client/ui/cosmetics/avatar_item_view.h"
#include "client/ui/cosmetics/avatar_tab_manager.h"
#include "client/ui/cosmetics/communication_manager.h"
#include "client/ui/cosmetics/pu_change_cosmetics.h"
#include "client/ui/cosmetics/pu_change_emote.h"
#include "client/ui/custom_battle/arena_item_view.h"
#include "client/ui/dialog/dialog_system.h"
#include "client/ui/framework/coming_soon_manager.h"
#include "client/ui/framework/confirm_mgr.h"
#include "client/ui/framework/korvane_scroll_rect.h"
#include "client/ui/framework/ui_screen_manager.h"
#include "client/ui/gallery/gallery_screen.h"
#include "client/ui/settings/change_language.h"
#include "platform/engine/ui/arrange/ui_mask.h"

namespace Game {

// A new screen component needs its header included above and a line here before a layout can name
// it. Since loading and the content check share this registry, one line serves both.
void AddScreenTypes(Engine::LayoutTypes& types) {
    Engine::AddStandardWidgets(types);
    // The scroll view of the recycling lists; like every scroll view, what it shows outside itself is hidden.
    types.Widget<KorvaneScrollRect>("listView").Preset([](KorvaneScrollRect& view, const Engine::LayoutEnv&) {
        // The mask comes with the widget, so a layout that uses listView need not ask for one. The
        // layout environment is not read: the mask is added whatever it holds.
        view.Owner().Add<Engine::UiMask>();
    });
    // The string is what layouts write, and it is separate from the C++ type. Renaming a class
    // leaves the layouts working as long as its string stays; changing a string means changing the
    // layouts that use it.
    types.Component<GalleryScreen>("GalleryScreen");
    types.Component<GameOverScreen>("GameOverScreen");
    types.Component<RewardScreen>("RewardScreen");
    types.Component<PlayerInfoBattle>("PlayerInfoBattle");
    types.Component<BattleEndLeaderboard>("BattleEndLeaderboard");
    types.Component<BattleLogListView>("BattleLogListView");
    types.Component<LoadingScene>("LoadingScene");
    types.Component<LockScreen>("LockScreen");
    types.Component<MatchingTimeLeft>("MatchingTimeLeft");
    types.Component<UIScreenManager>("UIScreenManager");
    // UIScreenManager refuses to open a popup whose made object has no PopupBase.
    types.Component<PopupBase>("PopupBase");
    types.Component<DialogSystem>("DialogSystem");
    types.Component<ConfirmMgr>("ConfirmMgr");
    types.Component<BaseItemConfirm>("BaseItemConfirm");
    // Layouts must use this spelling, double m included, because the name is matched as text.
    types.Component<CommingSoon>("CommingSoon");
    types.Component<CommingSoonManager>("CommingSoonManager");
    types.Component<AvatarItemView>("AvatarItemView");
    types.Component<EmoteItemView>("EmoteItemView");
    types.Component<BaseTabButton>("BaseTabButton");
    types.Component<MyTabButton>("MyTabButton");
    types.Component<AvatarTabManager>("AvatarTabManager");
    types.Component<AvatarItemListView>("AvatarItemListView");
    types.Component<PUChangeEmote>("PUChangeEmote");
    types.Component<PUChangeSpaceship>("PUChangeSpaceship");
    types.Component<PUChangeFlag>("PUChangeFlag");
    types.Component<CommunicationManager>("CommunicationManager");
    types.Component<UpgradeButton>("UpgradeButton");
    types.Component<ArenaItemView>("ArenaItemView");
    types.Component<ChangeArenaPopup>("ChangeArenaPopup");
    types.Component<PUChangeLanguage>("PUChangeLanguage");
    types.Component<PUnlockHero>("PUnlockHero");
    types.Component<PUnlockSkill>("PUnlockSkill");
    AddLocalizeTextTypes(types);
    AddControlsTypes(types);
    AddFlowTypes(types);
}

Engine::LayoutTypes ScreenTypes() {
    Engine::LayoutTypes types;
    AddScreenTypes(types);
    return types;
}

}  // namespace Game
