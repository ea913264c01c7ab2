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
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/ads/analytic_manager.h"
#include "client/ads/player_value_manager.h"
#include "client/ads/user_ad_manager.h"
#include "client/common/feature.h"
#include "client/data/player/records/event_records.h"
#include "platform/engine/core/signal.h"
#include "platform/services/analytics_sink.h"
#include "protocol/ad_records.h"

namespace Engine {
class LayoutTypes;
class FrameLoop;
class Object;
}  // namespace Engine

namespace Game {

struct ScreenServices;

class UIScreenManager;
class UserStatusDataManager;
struct MainPlayer;
struct ShopSpr;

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
    // The pictures of the item kinds the gift slots show.
    const ShopSpr* shopSpr = nullptr;
    // Claims a watched home video's gift of that item kind of the server: false when nothing was sent (no
    // backend); else `done` runs once with what the server paid, none for a refusal.
    std::function<bool(int32_t giftType, Protocol::HomeAdGiftType kind,
                       std::function<void(const std::optional<Protocol::DTRewardsVideoModel>& paid)> done)>
        claimVideoGift;
    // Shows what a video paid, item by item.
    std::function<void(std::vector<CollectedItem> items)> showReward;
    // Tells the player the text of a key, as a notice.
    std::function<void(const std::string& key)> notice;
};

// What a video's gift holds, as items in the order they are shown: the boosts, gems, coins, tickets, battle and
// pig keys, then the hero and skill cards; nothing of no amount.
std::vector<CollectedItem> VideoRewardItems(const Protocol::DTRewardsVideoModel& reward);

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
    // The home screen's look after a match: when the ad rules call for the forced interstitial now, first offers a
    // rewarded video for a gift in its place (the gift popup) and answers true. Watching pays the gift picked, by
    // the server; closing the popup shows the interstitial, and `closed` runs once, on the frame after that
    // closed. Without the popup the interstitial shows at once. Either way the match has been looked at, so the
    // next forced interstitial waits for another match.
    bool ShowForcedAdWhenDue(const RewardVideoSetting& setting, const MainPlayer& player, std::function<void()> closed);
    // The gifts offered in place of the forced interstitial, kept until one is paid; empty when none is offered.
    const std::vector<HomeRewardGift>& ForcedGifts() const { return forceAdsRndGiftPool_; }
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
    const ShopSpr* shopSpr_;
    decltype(AdsNeeds::claimVideoGift) claimVideoGift_;
    decltype(AdsNeeds::showReward) showReward_;
    decltype(AdsNeeds::notice) notice_;
    std::vector<HomeRewardGift> forceAdsRndGiftPool_;
    int32_t selectedGiftIndex_ = -1;
    std::mt19937 rng_{std::random_device{}()};

    bool OfferVideoInPlaceOfForcedAd(const MainPlayer& player, std::function<void()> closed);
    void ShowForcedInterstitial(std::function<void()> closed);
    void ClaimForcedVideoGift(HomeRewardGift gift);
};

// The ads' screen components, for the layouts: the rewarded video's popup and the home video's gift popup.
void AddAdsScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
