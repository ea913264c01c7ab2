// What the app hands the match feature, from the run's services and the other features.
#include "client/match/wiring/match_wiring.h"

#include <chrono>

#include "client/accounts/accounts.h"
#include "client/ads/ads.h"
#include "client/app/run_managers.h"
#include "client/app/screen_types.h"
#include "client/audio/audio_manager.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/collection/collection.h"
#include "client/data/config/tables/table_files.h"
#include "client/economy/economy.h"
#include "client/home/home.h"
#include "client/loading/loading_scene.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/hud/match_hud.h"
#include "client/match/match_feature.h"
#include "client/match/match_scene.h"
#include "client/match/room/network_manager.h"
#include "client/party/party_feature.h"
#include "client/social/social.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/data_folder.h"
#include "platform/realtime/enet_link.h"

namespace Game {

namespace {

// Seconds on a clock that does not jump when the device's time is changed. Its starting point is
// arbitrary, so only the difference between two readings means anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The regions' pings, the connection monitor and the run's matches: in a live match the monitor reads the
// match's ping and marks a weak connection on its readout.
template <>
MatchNeeds GameApp::NeedsOf<MatchNeeds>() {
    // Some needs are fixed now and others are looked up on each call. Members dereferenced here,
    // such as `*user_` and `*interfaceRoot_`, and features fetched with Get outside a lambda must
    // exist before this runs. Whatever may come later or go away, such as the match, the accounts,
    // the backend or the party, sits behind a lambda and may be answered with null. The lambdas
    // hold `this`, so they must not be called after the app is gone.
    return MatchNeeds{
        .dataFolder = Engine::DataFolder(),
        .regions = RegionServices{.availableRegions = nullptr,
                                  .currentRegion = [this] { return LinkRegion(); },
                                  .preferredRegion = [] { return Realtime::RegionCode::none; },
                                  .pingAccept = [this] { return remoteConfig_.PingAccept(); },
                                  .sendEvent = nullptr},
        .network = NetworkServices{
            .now = SteadySeconds,
            .makePinger = MakeServerPinger,
            .tutorialOrFakeData = [this] { return accounts_ && accounts_->CheckPlayingTutorial(); },
            .inRunningMatch = [this] { return Match() && Match()->LinkPingMs().has_value(); },
            .matchPing = [this] { return Match() ? Match()->LinkPingMs().value_or(0) : 0; },
            // Offline progress is local data: there is no backend to lose.
            .backendReachable = [] { return true; },
            .playerStatus = [this] { return Matches().Busy() ? PlayerStatus::IN_BATTLE : PlayerStatus::ONLINE; },
            .currentRegion = [this] { return LinkRegion(); },
            // A live match tells of a weak link on its own readout; elsewhere the icon in the corner does.
            .showWarningIcon =
                [this](bool weak) {
                    // A match may exist before its HUD does, so both are tested, and until the HUD
                    // is there the warning goes to the corner icon. This is a looser test than
                    // inRunningMatch above, which also wants a ping reading. matchPing gives 0
                    // both without a match and without a reading, so a 0 means something only when
                    // inRunningMatch is true.
                    if (Match() && Match()->Hud()) {
                        // Both values of `weak` are passed on, so the same call shows the mark and
                        // takes it away again.
                        Match()->Hud()->NetworkStats().ShowWeakConnection(weak);
                    } else {
                        // The dialog system is fetched from the scene at the time of the call and
                        // not kept, as it is for the disconnect dialog below.
                        RunManager<DialogSystem>(scene_).ShowConnectionWarningIcon(weak);
                    }
                    // Only a weak report is logged, whichever of the two places displayed it; a
                    // report of recovery ends with the display call. The player's status is read
                    // at this moment, so the entry carries the state at the time of the loss.
                    if (weak)
                        features_.Get<AdsFeature>().Analytics().LogConnectionLost(status_->GetPlayerStatus(), true,
                                                                                  "PingLow", 1);
                },
            .showDisconnectDialog =
                [this] { return RunManager<DialogSystem>(scene_).DisconnectDialog("NetworkManager"); },
            .resolveHost = Realtime::ResolveHost},
        .loop = loop_,
        .league = &gameData_->leagueSystemConfig,
        .boosts = &features_.Get<EconomyFeature>().Boosts(),
        .playerValue = &features_.Get<AdsFeature>().PlayerValue(),
        .service = &backendService_,
        .offeredSkins = OfferedSkins(Engine::ReadBundleRecord<SkinFile>(bundles_, "tables/skins.json")),
        .matches = MatchRunnerNeeds{
            .stage = {.scene = scene_,
                      .display = display_,
                      .bundles = bundles_,
                      .bundleManager = bundleManager_,
                      .simLog = simLog_,
                      .interfaceRoot = *interfaceRoot_,
                      .canvas = *canvas_,
                      .env = env_,
                      .layoutTypes = [this] { return ScreenTypes(screenServices_); },
                      .makeScreen = [this](const Base::JsonValue& layout, const std::string& path) -> Engine::Object& {
                          // The return type is spelled out because a lambda without one would
                          // return the object by value instead of a reference to the one made. The
                          // same holds for the other lambdas here that return references.
                          return layouts_->MakeScreen(layout, path);
                      },
                      .loadScreen = [this](const std::string& name) -> Engine::Object& {
                          // Takes a screen by name, where makeScreen above is handed a layout
                          // already read as JSON. Both reach through `layouts_` when called, so it
                          // must be set by the time a match asks for a screen.
                          return layouts_->LoadScreen(name);
                      }},
            .data = {.user = *user_,
                     .status = *status_,
                     .heroChoices = *heroChoices_,
                     .offline = *offline_,
                     .gameData = *gameData_,
                     .cosmetics = features_.Get<CollectionFeature>().Cosmetics(),
                     .texts = *texts_,
                     .graphics = *graphics_,
                     .remoteConfig = remoteConfig_,
                     .social = features_.Get<SocialFeature>(),
                     .analytics = features_.Get<AdsFeature>().Analytics(),
                     .gameModes = *gameModes_},
            .links = {.loading = Engine::Ref<LoadingScene>(&LoadingScreen()),
                      .screens = screens_,
                      .accounts = [this]() -> AccountManager* { return accounts_ ? &*accounts_ : nullptr; },
                      .backend = [this]() -> BackendManager* { return backend_ ? &*backend_ : nullptr; },
                      .party = [this] { return features_.Find<PartyFeature>(); },
                      .menuHeld =
                          [this] {
                              // Find may come back with null, unlike the Get calls around it whose
                              // result is used straight away. The feature is looked up on every
                              // call, so the answer follows the accounts feature as it is at that
                              // moment.
                              auto* accounts = features_.Find<AccountsFeature>();
                              // With no accounts feature the answer is false, so nothing holds the
                              // menu.
                              return accounts && accounts->HoldsTheMenu();
                          },
                      .audio = [this]() -> AudioManager& { return RunManager<AudioManager>(scene_); },
                      .dialog = [this]() -> DialogSystem& { return RunManager<DialogSystem>(scene_); },
                      .world = [this]() -> WorldGameOver& { return RunManager<WorldGameOver>(scene_); },
                      .weakConnection = nullptr,
                      .networkLost = [this] { return features_.Get<MatchFeature>().Network().IsDisconnect(); },
                      .matchEnded = [this] { features_.MatchEnded(); },
                      .forceDisconnect = [this] { wantsForceDisconnect_ = true; },
                      .homeAfterBattle = [this] { features_.Get<HomeFeature>().WaitLongerAfterBattle(); }},
            .asked = options_.match,
            .first = FirstChoice(),
            .strict = options_.strict,
            .straightToMatch = options_.straightToMatch}};
}

}  // namespace Game
