// The ad counters that outlive a run, in "userAdvInformation.dat": the ad day, the matches and rewarded
// videos of that day, and the home and shop videos' own counts, which the ad rules read. The end of every
// match counts in here, so that the next ad day knows how much the player has played.
//
// The manager also holds the game's one ad back end (`CurMobileAds`). The back end may report from a thread of
// its own: its entry points only raise flags under a lock, and `Update`, once a frame on the main thread, applies
// them: a video watched to the end counts in the day and runs the screen's one-shot `OnSuccessWatchVideo`; every
// close asks for the next video a second later, and a failed load tries again after 5 s a failure, at most 15;
// the forced interstitial's close runs the one-shot `OnCloseForceInterstial`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "client/ads/ad_rules.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/save/save_file.h"
#include "platform/base/fields.h"

namespace Game {

class IMobileAds;

struct DTUserAdModel {
    // Server seconds of the last video claimed at the shop's ad box; 0: none.
    int32_t lastTimeFinishWatchVideoAtDailyDeal = -1;
    int32_t currentRewardVideosAppearAfterInterval = 0;
    int32_t lastTimeRewardVideosAppearAfterInterval = 0;
    int32_t currentRewardVideosAppearAfterBattle = 0;
    bool isShowingRewardVideo = false;
    uint8_t lastRewardVideoAtHomeType = 0;
    int32_t timesSeenPopupWatchRewardVideoInHome = 0;
    int32_t timesSeenPopupWatchRewardVideoInShop = 0;
    // Server seconds at which the current ad day began; below 1: no ad day yet.
    int32_t lastTimeResetAdsInfo = 0;
    int32_t battlePlayedInDay = 0;
    int32_t rewardedVideoWatchedInDay = 0;

    void OnInit() { *this = DTUserAdModel{.lastTimeFinishWatchVideoAtDailyDeal = 0}; }
};
BOOST_DESCRIBE_STRUCT(DTUserAdModel, (),
                      (lastTimeFinishWatchVideoAtDailyDeal, currentRewardVideosAppearAfterInterval,
                       lastTimeRewardVideosAppearAfterInterval, currentRewardVideosAppearAfterBattle,
                       isShowingRewardVideo, lastRewardVideoAtHomeType, timesSeenPopupWatchRewardVideoInHome,
                       timesSeenPopupWatchRewardVideoInShop, lastTimeResetAdsInfo, battlePlayedInDay,
                       rewardedVideoWatchedInDay))

class UserAdManager : public SaveFile<DTUserAdModel> {
public:
    static constexpr double kReloadAfterClose = 1.0;
    static constexpr int32_t MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED = 5;
    static constexpr int32_t MAX_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED = 15;
    // The forced interstitial's kind in the "Ads" analytics event.
    static constexpr const char* ANALYTIC_ADS_INTER_FORCE = "INTER_FORCED";
    // The rewarded video offered in place of it.
    static constexpr const char* ANALYTIC_ADS_INTER_REWARD = "INTER_REWARD";

    // `serverNow`: the server's time in whole seconds; none: this device's UTC clock.
    explicit UserAdManager(std::filesystem::path folder, std::function<int32_t()> serverNow = nullptr);
    ~UserAdManager();
    UserAdManager(const UserAdManager&) = delete;
    UserAdManager& operator=(const UserAdManager&) = delete;

    // Takes the back end and starts loading its first video and interstitial.
    void StartAds(std::unique_ptr<IMobileAds> ads);
    IMobileAds* CurMobileAds() const { return mobileAds_.get(); }
    bool IsRewardVideoLoaded() const;
    bool IsRequestingRewardVideo() const;

    // One-shot: run on the frame after a rewarded video paid its reward, then cleared; cleared too when the video
    // closes unpaid (skipped) or fails to load, so that it pays only the video it was set for. A screen that gives
    // up on its video before showing it clears it itself.
    std::function<void()> OnSuccessWatchVideo;
    // One-shot: run on the frame after a rewarded video failed to load, then cleared; a video's close clears it.
    std::function<void()> OnFailedWatchVideo;
    // One-shot: run on the frame after the forced interstitial closed, then cleared. Set right before it is shown.
    std::function<void()> OnCloseForceInterstial;

    // The back end's entry points; any thread.
    void HandleLoadVideoFail(int32_t failTime);
    void HandleRequestNewInterestialAd(int32_t failedRequestInterestialTimes);
    void HandleFailedWatchVideo();
    void HandleWathVideoSuccess();
    void HandleForceInterstialAdClosed();

    // The per-frame pass: applies what the back end reported and runs the reloads that have come due.
    void Update(double seconds);

    // A match is over: it counts in the ad day (which begins now when none has), and the home screen may offer
    // its after-battle video. Saved at once.
    void OnPlayerFinishBattle();

    // A match ended since the home screen last looked; the home screen clears it.
    bool NeedToRandomRewardAfterBattle = false;

    // A new ad day: its matches and videos count from nothing again. Saved at once.
    void ResetAdInfoWhenNewDay();
    // Whether a forced interstitial is due now, by the ad rules: forced ads on, a non-spender outside tier 1 with
    // more battles than the threshold and a match since the home screen last looked, the day's pattern allows
    // one, and both a rewarded video and an interstitial are ready. An ad day that has not begun or has run out
    // begins anew here.
    bool CheckCanShowForceAds(const RewardVideoSetting& setting, const AdsTierConfig& tiers,
                              const std::string& segments, const std::string& country, int32_t battles);

private:
    struct Reported {
        bool failedLoadVideo = false;
        int32_t loadFailTime = 0;
        bool failedLoadInterstitial = false;
        int32_t interstitialFailTime = 0;
        bool closedVideo = false;
        bool watchedVideo = false;
        bool closedInterstitial = false;
    };

    std::function<int32_t()> serverNow_;
    std::unique_ptr<IMobileAds> mobileAds_;
    std::mutex threadLock_;
    Reported reported_;
    // Seconds until the next video and interstitial are asked for; below 0: none waits.
    double videoReloadIn_ = -1.0;
    bool videoReloadAfterFailure_ = false;
    double interstitialReloadIn_ = -1.0;
};

}  // namespace Game
