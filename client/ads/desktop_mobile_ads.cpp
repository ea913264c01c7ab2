/*
 * Runs a rewarded video or an interstitial, one at a time: each show spends its loaded flag, marks
 * itself busy, then reports to UserAdManager from the screen's callback, or at once when no screen
 * opens.
 */
#include "client/ads/desktop_mobile_ads.h"

#include "client/ads/user_ad_manager.h"

namespace Game {

void DesktopMobileAds::UserOptToWatchAd() {
    if (!IsRewardVideoLoaded()) return;
    videoLoaded_ = false;
    watching_ = true;
    // The weak pointer makes a callback that arrives after this object is destroyed do nothing. An
    // empty play_ counts as not opened.
    const bool opened = play_ && play_([this, alive = std::weak_ptr<bool>(alive_)](bool watched) {
                            if (!alive.lock()) return;
                            // Cleared before the events, so their handlers no longer see this
                            // video as running.
                            watching_ = false;
                            failures_ = 0;
                            if (watched) events_.HandleWathVideoSuccess();
                            events_.HandleFailedWatchVideo();
                        });
    if (opened) return;
    watching_ = false;
    events_.HandleLoadVideoFail(++failures_);
}

void DesktopMobileAds::ForceShowInterstialAd() {
    if (!interstitialLoaded_ || showingInterstitial_ || watching_) return;
    interstitialLoaded_ = false;
    showingInterstitial_ = true;
    const bool opened = playInterstitial_ && playInterstitial_([this, alive = std::weak_ptr<bool>(alive_)](bool) {
                            if (!alive.lock()) return;
                            showingInterstitial_ = false;
                            interstitialFailures_ = 0;
                            events_.HandleForceInterstialAdClosed();
                            events_.HandleRequestNewInterestialAd(0);
                        });
    if (opened) return;
    // Nothing showed, so nothing closes: the next interstitial is loaded after the failure's wait.
    showingInterstitial_ = false;
    // Failures in a row pass 1, 2, 3; an interstitial that closes resets the count and passes 0.
    events_.HandleRequestNewInterestialAd(++interstitialFailures_);
}

}  // namespace Game
