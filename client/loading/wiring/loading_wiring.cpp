// What the app hands the loading feature, from the run's services and the other features.
#include "client/app/game_app.h"

#include "client/backend/backend_manager.h"
#include "client/loading/loading_feature.h"
#include "client/loading/loading_scene.h"
#include "client/match/match_feature.h"
#include "client/social/social.h"

namespace Game {

namespace {

constexpr const char* kMatchingWaitLayout = "ui/layouts/matching_wait.json";

}  // namespace

// The loading screen stands between matches, a tip on it drawn for the player the status file knows and for the
// mode of the match it leads to.
template <>
LoadingNeeds GameApp::NeedsOf<LoadingNeeds>() {
    return LoadingNeeds{
        .loadLayout = [this](Engine::Object* parent, const std::string& path) -> Engine::Object& {
            return layouts_->Load(parent, path);
        },
        .interfaceRoot = *interfaceRoot_,
        .tipsJson = bundles_.Read("tables/loading_tips.json"),
        .texts = &*texts_,
        .status = *status_,
        .nextMode = [this] { return NextMode(); },
        // The wait of a search is part of the loading screen it shows on.
        .onScreen =
            [this](LoadingScene& screen) {
                features_.Get<SocialFeature>().TakeMatchingWait(layouts_->Load(&screen.Owner(), kMatchingWaitLayout));
            },
        // The backend is connected on the fetch's first use; the regions it serves go to the match feature.
        .remoteFetch = {.config = remoteConfig_,
                        .cache = *remoteCache_,
                        .connect = [this]() -> Backend::ServiceClient* {
                            backend_->Connect();
                            return backend_->Service();
                        },
                        .regions =
                            [this](const std::vector<Protocol::RealtimeRegion>& regions) {
                                features_.Get<MatchFeature>().TakeRealtimeRegions(regions);
                            }}};
}

}  // namespace Game
