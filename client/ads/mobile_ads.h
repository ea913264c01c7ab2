// The ad back end the game shows its rewarded videos and its interstitial through, one at a time, each loaded
// ahead and shown on demand. What it hears (a video watched to the end, a close, a failed load) it hands to the
// ad counters' entry points (user_ad_manager.h), which apply it on the main thread once a frame.
#pragma once

namespace Game {

class IMobileAds {
public:
    virtual ~IMobileAds() = default;

    // A rewarded video or the interstitial is on screen.
    virtual bool IsWatchingRewardVideo() const = 0;
    // A rewarded-video load is in flight.
    virtual bool IsRequestingRewardVideo() const = 0;
    // Sets the network up and starts loading the first rewarded video.
    virtual void InitRewardedVideo() = 0;
    virtual void RequestInterstialAd() = 0;
    // Starts loading a rewarded video unless a load is in flight.
    virtual void RequestNewRewardVideoWhenFailed() = 0;
    virtual void RequestNewVideoAfterClosing() = 0;
    virtual bool IsRewardVideoLoaded() const = 0;
    // Shows the loaded rewarded video; nothing when none is loaded.
    virtual void UserOptToWatchAd() = 0;
    virtual bool IsInterstialLoaded() const = 0;
    // Shows the loaded interstitial; nothing when none is loaded.
    virtual void ForceShowInterstialAd() = 0;
};

}  // namespace Game
