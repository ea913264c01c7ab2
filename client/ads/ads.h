// The ads feature as the app runs it: the ad counters every finished match counts in, the run's ad back end (on
// the desktop a stand-in whose videos and interstitial play on screens of their own, always ready), the forced
// interstitial the home screen shows after a match when the ad rules call for it, and the run's analytics
// (the game's events and the player-value reports of what the player gains and spends), an event a line in
// analytics.jsonl of the data folder; nothing is sent anywhere. The rest of the game reaches them through the
// feature.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "client/ads/analytic_manager.h"
#include "client/ads/player_value_manager.h"
#include "client/ads/user_ad_manager.h"
#include "client/common/feature.h"
#include "platform/engine/core/signal.h"
#include "platform/services/analytics_sink.h"

namespace Engine {
class LayoutTypes;
class FrameLoop;
class Object;
}  // namespace Engine

namespace Game {

struct UiServices;

class UIScreenManager;
class UserStatusDataManager;
struct MainPlayer;

struct AdsNeeds {
    std::filesystem::path dataFolder;
    // The server's time in whole seconds, which the ad day is counted in; none: this device's UTC clock.
    std::function<int32_t()> serverNow;
    // What the analytics read of the run when an event is sent.
    AnalyticsContext context;
    // The home screen's first visit of a day is reported with the days the player has come back on, which the
    // status file keeps (it outlives the feature); the local battles that count are the remote configuration's.
    UserStatusDataManager* status = nullptr;
    std::function<int32_t()> remoteLocalBattleCount;
    // The screens the video plays on and the maker of its layout; without them no video can be shown.
    UIScreenManager* screens = nullptr;
    std::function<Engine::Object&(Engine::Object& parent, const std::string& path)> loadPopup;
    // The frame loop the ad back end's reports are applied on, once a frame.
    Engine::FrameLoop* loop = nullptr;
    // The countries' ad tiers, and the device's region, which stands for the player's country while the profile
    // holds none.
    AdsTierConfig tiers;
    std::string deviceCountry;
};

class AdsFeature final : public Feature {
public:
    explicit AdsFeature(AdsNeeds needs);
    AdsFeature(const AdsFeature&) = delete;
    AdsFeature& operator=(const AdsFeature&) = delete;

    // Reads the ad counters, starts the ad back end, then the analytics and the player-value reports.
    void Open() override;
    // The day's first visit of the home screen is reported.
    void MenuShown() override;
    // The finished match counts in the ad day.
    void MatchEnded() override { counters_.OnPlayerFinishBattle(); }

    UserAdManager& Counters() { return counters_; }
    const AdsTierConfig& Tiers() const { return tiers_; }
    // The player's country as the ads go by it: the profile's, else the device's region.
    const std::string& CountryOf(const MainPlayer& player) const;
    // The home screen's look after a match: when the ad rules call for the forced interstitial now, shows it and
    // answers true; `closed` runs once, on the frame after it closed. Either way the match has been looked at, so
    // the next forced interstitial waits for another match.
    bool ShowForcedAdWhenDue(const RewardVideoSetting& setting, const MainPlayer& player, std::function<void()> closed);
    AnalyticManager& Analytics() { return analytics_; }
    PlayerValueManager& PlayerValue() { return playerValue_; }

private:
    UserAdManager counters_;
    AdsTierConfig tiers_;
    std::string deviceCountry_;
    Services::JsonLinesAnalyticsSink sink_;
    AnalyticManager analytics_;
    PlayerValueManager playerValue_;
    UserStatusDataManager* status_;
    std::function<int32_t()> remoteLocalBattleCount_;
    UIScreenManager* screens_;
    std::function<Engine::Object&(Engine::Object& parent, const std::string& path)> loadPopup_;
    Engine::FrameLoop* loop_;
    Engine::ScopedConnection frameHook_;
};

// The ads' screen components, for the layouts: the rewarded video's popup.
void AddAdsScreenTypes(Engine::LayoutTypes& types, const UiServices* services);

}  // namespace Game
