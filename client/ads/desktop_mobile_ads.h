// The desktop's ad back end: no network, a video always ready. Showing one opens the video screen
// (rewarded_video_popup.h), which plays a few seconds with a skip button; watched to the end it reports the
// reward and then the close, skipped only the close. A screen that cannot open counts as a failed load.
#pragma once

#include <functional>
#include <memory>

#include "client/ads/mobile_ads.h"

namespace Game {

class UserAdManager;

class DesktopMobileAds final : public IMobileAds {
public:
    // Opens the video screen, which calls `finished` once with whether the video was watched to the end; false
    // when no screen could open.
    using Play = std::function<bool(std::function<void(bool watched)> finished)>;

    DesktopMobileAds(UserAdManager& events, Play play) : events_(events), play_(std::move(play)) {}

    bool IsWatchingRewardVideo() const override { return watching_; }
    bool IsRequestingRewardVideo() const override { return false; }
    void InitRewardedVideo() override { videoLoaded_ = true; }
    void RequestInterstialAd() override { interstitialLoaded_ = true; }
    void RequestNewRewardVideoWhenFailed() override { videoLoaded_ = true; }
    void RequestNewVideoAfterClosing() override { videoLoaded_ = true; }
    bool IsRewardVideoLoaded() const override { return videoLoaded_ && !watching_; }
    void UserOptToWatchAd() override;
    bool IsInterstialLoaded() const override { return interstitialLoaded_; }
    // The desktop has no interstitial to show: it closes at once, and the next is asked for.
    void ForceShowInterstialAd() override;

private:
    UserAdManager& events_;
    Play play_;
    bool videoLoaded_ = false;
    bool interstitialLoaded_ = false;
    bool watching_ = false;
    int failures_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
