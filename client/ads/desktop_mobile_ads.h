// The desktop's ad back end: no network, a video and an interstitial always ready. Showing a video opens the
// video screen (rewarded_video_popup.h), which plays a few seconds with a skip button; watched to the end it
// reports the reward and then the close, skipped only the close. The interstitial plays on a screen of the same
// kind and reports its close however it ends, and the next one is asked for. A screen that cannot open counts as
// a failed load.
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

    DesktopMobileAds(UserAdManager& events, Play play, Play playInterstitial)
        : events_(events), play_(std::move(play)), playInterstitial_(std::move(playInterstitial)) {}

    bool IsWatchingRewardVideo() const override { return watching_ || showingInterstitial_; }
    bool IsRequestingRewardVideo() const override { return false; }
    void InitRewardedVideo() override { videoLoaded_ = true; }
    void RequestInterstialAd() override { interstitialLoaded_ = true; }
    void RequestNewRewardVideoWhenFailed() override { videoLoaded_ = true; }
    void RequestNewVideoAfterClosing() override { videoLoaded_ = true; }
    bool IsRewardVideoLoaded() const override { return videoLoaded_ && !watching_ && !showingInterstitial_; }
    void UserOptToWatchAd() override;
    bool IsInterstialLoaded() const override { return interstitialLoaded_; }
    void ForceShowInterstialAd() override;

private:
    UserAdManager& events_;
    Play play_;
    Play playInterstitial_;
    bool videoLoaded_ = false;
    bool interstitialLoaded_ = false;
    bool watching_ = false;
    bool showingInterstitial_ = false;
    int failures_ = 0;
    int interstitialFailures_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
