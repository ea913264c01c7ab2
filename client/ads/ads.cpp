#include "client/ads/ads.h"

#include <memory>
#include <utility>

#include "client/ads/desktop_mobile_ads.h"
#include "client/ads/rewarded_video_popup.h"
#include "client/data/save/user_status.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

AdsFeature::AdsFeature(AdsNeeds needs)
    : counters_(needs.dataFolder, std::move(needs.serverNow)),
      sink_(needs.dataFolder / "analytics.jsonl"),
      analytics_(sink_, std::move(needs.context)),
      playerValue_(sink_),
      status_(needs.status),
      remoteLocalBattleCount_(std::move(needs.remoteLocalBattleCount)),
      screens_(needs.screens),
      loadPopup_(std::move(needs.loadPopup)),
      loop_(needs.loop) {}

void AdsFeature::Open() {
    counters_.Load();
    if (screens_ && loadPopup_)
        screens_->RegisterPopup(PURewardedVideo::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            return loadPopup_(parent, std::string("ui/layouts/") + PURewardedVideo::kPopupName + ".json");
        });
    counters_.StartAds(std::make_unique<DesktopMobileAds>(counters_, [this](std::function<void(bool)> finished) {
        if (!screens_ || !screens_->HasPopup(PURewardedVideo::kPopupName)) return false;
        auto* video = dynamic_cast<PURewardedVideo*>(&screens_->ShowPopup(PURewardedVideo::kPopupName));
        if (!video) return false;
        video->onFinished = std::move(finished);
        return true;
    }));
    if (loop_)
        frameHook_ =
            loop_->On(Engine::Phase::Update, [this] { counters_.Update(loop_->GetScene().GetTime().UnscaledDelta()); });
    analytics_.Initialization();
    // The player's gains and spendings are kept in the same file; the file is ready at once.
    playerValue_.OnPlayerValueInitialized();
}

void AdsFeature::MenuShown() {
    if (!status_ || !status_->CheckDayReturn(remoteLocalBattleCount_ ? remoteLocalBattleCount_() : 0)) return;
    const DTUserStatusModel& days = status_->DataModel();
    analytics_.LogOpenGame(days.dayReturn, days.countBattleDataLocal, days.typeDynamicLink, days.valueDynamicLink);
}

void AddAdsScreenTypes(Engine::LayoutTypes& types, const UiServices* services) {
    AddScreenType<PURewardedVideo>(types, "PURewardedVideo", services);
}

}  // namespace Game
