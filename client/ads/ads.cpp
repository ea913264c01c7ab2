#include "client/ads/ads.h"

#include <memory>
#include <utility>

#include "client/ads/desktop_mobile_ads.h"
#include "client/ads/mobile_ads.h"
#include "client/ads/rewarded_video_popup.h"
#include "client/data/player/account/main_player.h"
#include "client/data/save/user_status.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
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
      loop_(needs.loop) {
    tiers_ = std::move(needs.tiers);
    deviceCountry_ = std::move(needs.deviceCountry);
}

void AdsFeature::Open() {
    counters_.Load();
    for (const char* name : {PURewardedVideo::kPopupName, PURewardedVideo::kInterstitialName}) {
        if (!screens_ || !loadPopup_) break;
        screens_->RegisterPopup(name, [this, name](Engine::Object& parent) -> Engine::Object& {
            return loadPopup_(parent, std::string("ui/layouts/") + name + ".json");
        });
    }
    // Both play on a screen of the video's kind; the interstitial's earns nothing however it ends.
    auto play = [this](const char* name) {
        return [this, name](std::function<void(bool)> finished) {
            if (!screens_ || !screens_->HasPopup(name)) return false;
            auto* video = dynamic_cast<PURewardedVideo*>(&screens_->ShowPopup(name));
            if (!video) return false;
            video->onFinished = std::move(finished);
            return true;
        };
    };
    counters_.StartAds(std::make_unique<DesktopMobileAds>(counters_, play(PURewardedVideo::kPopupName),
                                                          play(PURewardedVideo::kInterstitialName)));
    if (loop_)
        frameHook_ =
            loop_->On(Engine::Phase::Update, [this] { counters_.Update(loop_->GetScene().GetTime().UnscaledDelta()); });
    analytics_.Initialization();
    // The player's gains and spendings are kept in the same file; the file is ready at once.
    playerValue_.OnPlayerValueInitialized();
}

const std::string& AdsFeature::CountryOf(const MainPlayer& player) const {
    return player.country.empty() ? deviceCountry_ : player.country;
}

bool AdsFeature::ShowForcedAdWhenDue(const RewardVideoSetting& setting, const MainPlayer& player,
                                     std::function<void()> closed) {
    const bool due =
        counters_.CheckCanShowForceAds(setting, tiers_, player.segments, CountryOf(player), player.playerMatch.battle);
    counters_.NeedToRandomRewardAfterBattle = false;
    if (!due) return false;
    analytics_.LogAdsAnalytic("Ready", UserAdManager::ANALYTIC_ADS_INTER_FORCE, "NA", 0, false);
    counters_.OnCloseForceInterstial = std::move(closed);
    analytics_.LogAdsAnalytic("Trigger", UserAdManager::ANALYTIC_ADS_INTER_FORCE, "NA", 0, false);
    Base::Log::Info("ads: a forced interstitial after match {} of the day", counters_.DataModel().battlePlayedInDay);
    counters_.CurMobileAds()->ForceShowInterstialAd();
    return true;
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
