// The run's features and what each is handed, in one place: a NeedsOf function a feature, answering the needs
// struct its header declares, filled with the run's services and with functions over the rest of the run; then
// GameApp::Open, the ordered list that adds the features, a line each.
#include "client/app/game_app.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "client/accounts/accounts.h"
#include "client/ads/ads.h"
#include "client/ads/mobile_ads.h"
#include "client/app/contact_sheet.h"
#include "client/app/run_managers.h"
#include "client/app/screen_types.h"
#include "client/app/wiring_helpers.h"
#include "client/audio/audio_manager.h"
#include "client/audio/sfx_play_sound.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/requests/player/player_data_requests.h"
#include "client/backend/requests/player/player_profile_request.h"
#include "client/backend/requests/player/status_request.h"
#include "client/backend/requests/rewards/daily_key_request.h"
#include "client/backend/requests/rewards/force_reward_request.h"
#include "client/backend/requests/rewards/gift_code_request.h"
#include "client/backend/requests/rewards/home_video_request.h"
#include "client/backend/requests/rewards/streamer_gift_request.h"
#include "client/backend/requests/rewards/watch_ad_keys_request.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/bundles/loaders/map_bundle_loader.h"
#include "client/collection/collection.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/collection/skin_hero_controller.h"
#include "client/data/config/constant.h"
#include "client/data/config/param_mgr.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/config/resources.h"
#include "client/data/config/tables/remote_tables.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/localization/legacy_localization.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/hero_data_model.h"
#include "client/data/save/save_recovery.h"
#include "client/economy/economy.h"
#include "client/home/home.h"
#include "client/home/menu_scene.h"
#include "client/home/menu_update_timer.h"
#include "client/home/tab_home.h"
#include "client/loading/loading_feature.h"
#include "client/loading/loading_scene.h"
#include "client/loading/loading_sequences.h"
#include "client/loading/lock_screen.h"
#include "client/loading/version_check.h"
#include "client/match/controls/joysticks/desktop_controls.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gallery_feature.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/match_feature.h"
#include "client/match/match_scene.h"
#include "client/match/room/network_manager.h"
#include "client/match/room/realtime_manager.h"
#include "client/match/view/hero_animator.h"
#include "client/match/view/hero_models.h"
#include "client/party/party_feature.h"
#include "client/party/play_again_start.h"
#include "client/progression/progression.h"
#include "client/social/matchmaking/matching_time_left.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/layout_loader.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/set_screen_ui.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "platform/engine/core/report.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/device/device_info.h"
#include "platform/engine/device/preferences.h"
#include "platform/engine/device/quality.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/script_driver.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/realtime/enet_link.h"
#include "protocol/records.h"
#include "rules/upgrade_costs.h"

namespace Game {

// The run opens as one ordered list: the features, each one line made from the needs assembled above, and
// between them the run's services that the features after them are handed.
void GameApp::Open() {
    OpenInterface();
    features_.Add<HomeFeature>(NeedsOf<HomeNeeds>());
    OpenDialogs();
    if (options_.gallery) {
        features_.Add<GalleryFeature>(NeedsOf<GalleryNeeds>());
    } else {
        OpenSaveFiles();
        features_.Add<AdsFeature>(NeedsOf<AdsNeeds>());
        OpenDeviceAndTables();
        features_.Add<EconomyFeature>(NeedsOf<EconomyNeeds>());
        OpenPlayer();
        features_.Add<ProgressionFeature>(NeedsOf<ProgressionNeeds>());
        OpenPlayerServices();
        features_.Add<CollectionFeature>(NeedsOf<CollectionNeeds>());
        features_.Add<SocialFeature>(NeedsOf<SocialNeeds>());
        OpenMatchContent();
        loading_ = Engine::Ref<LoadingScene>(features_.Add<LoadingFeature>(NeedsOf<LoadingNeeds>()).Screen());
        OpenLoadingScreen();
        features_.Add<MatchFeature>(NeedsOf<MatchNeeds>());
        OpenMatchSteps();
        OpenBackend();
        features_.Add<PartyFeature>(NeedsOf<PartyNeeds>());
        OpenAccountManager();
        features_.Add<AccountsFeature>(NeedsOf<AccountsNeeds>());
        std::printf("%s\n", DesktopControls::kHelp);
        std::fflush(stdout);
    }
    WireScreenServices();
    ListenToInput();
}

void GameApp::Notice(const std::string& key) {
    LocalizationMgr* texts = uiServices_.Texts();
    const std::string text = texts ? texts->Text(key).value_or(key) : key;
    if (ConfirmMgr* confirm = ExistingRunManager<ConfirmMgr>()) confirm->PushNoti(text);
}

}  // namespace Game
