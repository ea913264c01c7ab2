// What the app hands the accounts feature, from the run's services and the other features.
#include "client/accounts/wiring/accounts_wiring.h"

#include "client/accounts/accounts.h"
#include "client/ads/ads.h"
#include "client/app/run_managers.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/requests/player/player_data_requests.h"
#include "client/economy/economy.h"
#include "client/loading/loading_scene.h"
#include "client/match/match_feature.h"
#include "client/progression/progression.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/layout_loader.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/device/device_info.h"

namespace Game {

// The addresses taken here point into the app's own members, and the callbacks keep `this`, so the
// app must outlive whatever holds the result. The members reached through `&*` have to be made
// before this runs, since they are dereferenced on the spot.
template <>
AccountsNeeds GameApp::NeedsOf<AccountsNeeds>() {
    // Other features are looked up inside the callbacks, at each call, so they need not be ready
    // while this is assembled, only by the first call that uses them. The disconnect and quit
    // callbacks just raise a flag on the app and return. `offline_` and `status_` go in twice,
    // once as fields of their own and once among the save files, and both entries are the same
    // object.
    return AccountsNeeds{
        .scene = &scene_,
        .dataFolder = Engine::DataFolder(),
        .cloudFolder = {},
        .deviceId = Engine::DeviceId(),
        .backend = &*backend_,
        .accounts = &*accounts_,
        .user = &*user_,
        .loading = &LoadingScreen(),
        .offline = &*offline_,
        .status = &*status_,
        .countBattleDataLocal = [this] { return remoteConfig_.CountBattleDataLocal(); },
        .forceDisconnect = [this] { wantsForceDisconnect_ = true; },
        .quit = [this] { closing_ = true; },
        .connectRealtime = [this](const std::string&) { features_.Get<MatchFeature>().Network().ResetWhenReconnect(); },
        .applyLoadedScene =
            [this](const Base::JsonValue& reply) {
                // The game data is dereferenced when the reply arrives, so it must be loaded by
                // then; the result goes back to the caller unchanged.
                return ApplyDataLoadedScene(reply, *user_, gameData_->skinConfig, *gameData_->shopConfig);
            },
        .applyBoosts =
            [this](const Base::JsonValue& boosts) {
                // The economy feature keeps the boosts, so the JSON becomes a `BoostData` before
                // it is handed over.
                features_.Get<EconomyFeature>().Boosts().SetBoostData(Base::FromJson<BoostData>(boosts));
                Base::Log::Info("Boosts of the loaded scene - {}", boosts.ToText());
            },
        .sendPlayerProfile =
            [this] {
                // Read at the moment of sending, so the profile carries the player's current level
                // and currencies.
                const MainPlayer& main = user_->GetMainPlayer();
                features_.Get<AdsFeature>().PlayerValue().SendPlayerProfiles(main.id, main.level, main.coin, main.gem,
                                                                             main.ticket);
            },
        .resetBots = [this] { features_.Get<SocialFeature>().Bots().InitListBot(); },
        .logNewUser = [this] { features_.Get<AdsFeature>().Analytics().LogNewUser(); },
        .openLinks = options_.openLinks,
        .identities = options_.identities,
        .screens = &*screens_,
        .dialog = [this]() -> DialogSystem& { return RunManager<DialogSystem>(scene_); },
        .loadLayout = [this](const std::string& name, Engine::Object& parent) -> Engine::Object& {
            // The popup loader takes a path, so the name is turned into one first; `makeScreen`
            // below passes its name as it is and has no parent.
            return layouts_->LoadPopup(parent, LayoutLoader::PathOf(name));
        },
        .makeScreen = [this](const std::string& name) -> Engine::Object& { return layouts_->LoadScreen(name); },
        .text =
            [this](const std::string& key) {
                // Fetched anew for each text because there may be no localisation yet.
                LocalizationMgr* texts = uiServices_.Texts();
                // Without texts, or for a key they lack, the key itself is shown instead of an
                // empty label.
                return texts ? texts->Text(key).value_or(key) : key;
            },
        .reportLoginQuest =
            [this] {
                // Each call counts 1 towards the quest; repeated calls are not filtered here.
                features_.Get<ProgressionFeature>().DailyQuests().DoQuest(
                    QuestGroup::LOGIN_TAVENDOR, QuestSubGroup::NONE, 1, static_cast<GameMode>(-1));
            },
        .resumeMenu = [this] { Matches().MenuReached(); },
        .saveFiles = {&*offline_, &*status_, &*heroChoices_, &*gameModes_, &*localShop_, &*replays_}};
}

}  // namespace Game
