// The run's features in the order they open: GameApp::Open, the ordered list that adds the features, a line each.
// What each is handed (a NeedsOf function a feature, answering the needs struct its header declares) is the app's
// code kept beside the feature, in client/<feature>/wiring/, whose declarations the build gathers.
#include "client/app/game_app.h"

#include <cstdio>
#include <string>

#include "client/app/feature_wirings.h"
#include "client/app/run_managers.h"
#include "client/match/controls/joysticks/desktop_controls.h"
#include "client/ui_kit/popups/confirm_mgr.h"

namespace Game {

// The run opens as one ordered list: the features, each one line made from the needs its wiring assembles, and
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
        features_.Add<LoadingFeature>(NeedsOf<LoadingNeeds>());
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
