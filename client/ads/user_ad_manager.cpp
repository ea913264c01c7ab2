/*
 * Keeps the day's ad counters, decides when a forced advert may show, and carries the back end's
 * reports over to the main thread. The Handle methods only record what happened in reported_ under
 * the lock. Update takes a copy, runs the waiting reloads, then applies each report, changing the
 * saved counters and running the one-shot handlers. Those handlers and the reload timers have no
 * lock, so they belong to the thread that calls Update.
 */
#include "client/ads/user_ad_manager.h"

#include <algorithm>
#include <utility>

#include "client/ads/mobile_ads.h"
#include "platform/base/log.h"

namespace Game {

UserAdManager::UserAdManager(std::filesystem::path folder, std::function<int32_t()> serverNow)
    : SaveFile(std::move(folder), "userAdvInformation.dat", "DTUserAdModel"), serverNow_(std::move(serverNow)) {}

UserAdManager::~UserAdManager() = default;

void UserAdManager::OnPlayerFinishBattle() {
    DTUserAdModel& ads = DataModel();
    // Only a day that never began is started here; a day that has run out is renewed in
    // CheckCanShowForceAds.
    if (ads.lastTimeResetAdsInfo < 1) ads.lastTimeResetAdsInfo = serverNow_ ? serverNow_() : NowUtcSeconds();
    NeedToRandomRewardAfterBattle = true;
    ++ads.battlePlayedInDay;
    Save();
}

void UserAdManager::ResetAdInfoWhenNewDay() {
    DTUserAdModel& ads = DataModel();
    ads.lastTimeResetAdsInfo = serverNow_ ? serverNow_() : NowUtcSeconds();
    ads.battlePlayedInDay = 0;
    ads.rewardedVideoWatchedInDay = 0;
    Save();
}

bool UserAdManager::CheckCanShowForceAds(const RewardVideoSetting& setting, const AdsTierConfig& tiers,
                                         const std::string& segments, const std::string& country, int32_t battles) {
    const ForceAdsSetting& force = setting.forceSetting;
    if (force.isUseForceAds == 0) return false;
    const DTUserAdModel& ads = DataModel();
    const int32_t now = serverNow_ ? serverNow_() : NowUtcSeconds();
    // Done before the counts are read below, so yesterday's matches and videos do not weigh on
    // today's answer. The renewal is saved even when the answer turns out to be false.
    if (ads.lastTimeResetAdsInfo < 1 || IsNewDate(ads.lastTimeResetAdsInfo, now)) ResetAdInfoWhenNewDay();
    if (!IsNonSpender(segments) || tiers.TierOf(country) <= 1) return false;
    // Strictly more battles than the threshold: with a threshold of 10, the 11th is the first that
    // can pass.
    if (battles <= force.thresholdMinBattleShowForce || !NeedToRandomRewardAfterBattle) return false;
    if (!CanShowFroceInterAds(force, ads.battlePlayedInDay, ads.rewardedVideoWatchedInDay)) return false;
    return mobileAds_ && mobileAds_->IsRewardVideoLoaded() && mobileAds_->IsInterstialLoaded();
}

void UserAdManager::StartAds(std::unique_ptr<IMobileAds> ads) {
    // A null back end is allowed: the loaded and requesting queries then answer false, and reloads
    // are skipped.
    mobileAds_ = std::move(ads);
    if (!mobileAds_) return;
    mobileAds_->InitRewardedVideo();
    mobileAds_->RequestInterstialAd();
}

bool UserAdManager::IsRewardVideoLoaded() const { return mobileAds_ && mobileAds_->IsRewardVideoLoaded(); }

bool UserAdManager::IsRequestingRewardVideo() const { return mobileAds_ && mobileAds_->IsRequestingRewardVideo(); }

void UserAdManager::HandleLoadVideoFail(int32_t failTime) {
    std::lock_guard lock(threadLock_);
    reported_.loadFailTime = failTime;
    reported_.failedLoadVideo = true;
}

void UserAdManager::HandleRequestNewInterestialAd(int32_t failedRequestInterestialTimes) {
    std::lock_guard lock(threadLock_);
    reported_.interstitialFailTime = failedRequestInterestialTimes;
    reported_.failedLoadInterstitial = true;
}

void UserAdManager::HandleFailedWatchVideo() {
    std::lock_guard lock(threadLock_);
    // Raises the plain close flag, not a failure: Update treats it as the end of any video,
    // watched or skipped.
    reported_.closedVideo = true;
}

void UserAdManager::HandleWathVideoSuccess() {
    std::lock_guard lock(threadLock_);
    reported_.watchedVideo = true;
}

void UserAdManager::HandleForceInterstialAdClosed() {
    std::lock_guard lock(threadLock_);
    reported_.closedInterstitial = true;
}

void UserAdManager::Update(double seconds) {
    Reported now;
    {
        std::lock_guard lock(threadLock_);
        // Copied so that the handlers run with the lock released; one that led back into a Handle
        // method on this thread would otherwise block on the mutex.
        now = reported_;
        // The flags are taken; the failure counts stay for the next report.
        reported_.failedLoadVideo = reported_.failedLoadInterstitial = false;
        reported_.closedVideo = reported_.watchedVideo = reported_.closedInterstitial = false;
    }
    // The reloads already waiting count down first, so that one asked for in this pass waits its whole delay.
    auto due = [seconds](double& left) {
        if (left < 0.0) return false;
        left -= seconds;
        // A reload is due at its second, rounding aside.
        if (left > 1e-6) return false;
        // Back to the idle value, so each countdown fires once.
        left = -1.0;
        return true;
    };
    if (due(videoReloadIn_) && mobileAds_) {
        if (videoReloadAfterFailure_) {
            mobileAds_->RequestNewRewardVideoWhenFailed();
        } else {
            mobileAds_->RequestNewVideoAfterClosing();
        }
    }
    if (due(interstitialReloadIn_) && mobileAds_) mobileAds_->RequestInterstialAd();

    if (now.failedLoadVideo) {
        // The wait grows with the failure count up to the cap: 1 gives 5 s, 2 gives 10 s, 3 or
        // more give 15 s.
        videoReloadIn_ = std::min(now.loadFailTime * MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED,
                                  MAX_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED);
        videoReloadAfterFailure_ = true;
        // No video showed: the offer waiting on it is over, and a later video must not pay it.
        OnSuccessWatchVideo = nullptr;
        // Emptied before the call, so a handler may set a new one without it being wiped on
        // return.
        if (auto failed = std::exchange(OnFailedWatchVideo, nullptr)) failed();
    }
    // One second behind the video's steps, under the same cap: 1 failure gives 6 s, 2 give 11 s, 3
    // would give 16 s and is held to 15 s.
    if (now.failedLoadInterstitial)
        interstitialReloadIn_ = std::min(now.interstitialFailTime * MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED + 1,
                                         MAX_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED);
    // A video watched to the end reports its reward before its close: the reward goes first.
    if (now.watchedVideo) {
        // Counted and saved before the handler runs, so the handler already finds this video in
        // the day's total.
        ++DataModel().rewardedVideoWatchedInDay;
        Save();
        Base::Log::Info("ads: a rewarded video was watched, {} today", DataModel().rewardedVideoWatchedInDay);
        if (auto watched = std::exchange(OnSuccessWatchVideo, nullptr)) watched();
    }
    if (now.closedVideo) {
        // Every video ends with its close, watched or skipped: an offer it did not pay is over with it.
        OnSuccessWatchVideo = nullptr;
        OnFailedWatchVideo = nullptr;
        // Replaces any delay set by a load failure in this same pass: the close has the last word.
        videoReloadIn_ = kReloadAfterClose;
        videoReloadAfterFailure_ = false;
    }
    if (now.closedInterstitial) {
        if (auto closed = std::exchange(OnCloseForceInterstial, nullptr)) closed();
    }
}

}  // namespace Game
