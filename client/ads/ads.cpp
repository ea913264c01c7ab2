/*
 * Runs the forced interstitial after a match and the gift video offered in its place, and wires up
 * the ad counters, the popups and the analytics. Open comes first: it loads the counters, gives
 * them an ad back end that plays on popups, and starts the reports. ShowForcedAdWhenDue then
 * either offers the gift popup or goes straight to the interstitial. A watched video leads to a
 * server claim and, once paid, to the reward display; a closed popup leads to the interstitial.
 * The three drawn gifts and the picked index are kept between these steps, because the callbacks
 * run long after the call that set them.
 */
#include "client/ads/ads.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "client/ads/desktop_mobile_ads.h"
#include "client/ads/home_gift_popup.h"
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

// The data folder is passed on without a move because both the counters and the sink read it. The
// analytics and the player-value reports are built on sink_, which the class declares before them,
// so it exists first and is destroyed after them; keep that order of members.
AdsFeature::AdsFeature(AdsNeeds needs)
    : counters_(needs.dataFolder, std::move(needs.serverNow)),
      sink_(needs.dataFolder / "analytics.jsonl"),
      analytics_(sink_, std::move(needs.context)),
      playerValue_(sink_),
      status_(needs.status),
      remoteLocalBattleCount_(std::move(needs.remoteLocalBattleCount)),
      screens_(needs.screens),
      loadPopup_(std::move(needs.loadPopup)),
      loop_(needs.loop),
      shopSpr_(needs.shopSpr),
      claimVideoGift_(std::move(needs.claimVideoGift)),
      showReward_(std::move(needs.showReward)),
      notice_(std::move(needs.notice)) {
    tiers_ = std::move(needs.tiers);
    deviceCountry_ = std::move(needs.deviceCountry);
}

// The counters are loaded before the ad back end is made, as the back end is built on them, and
// the analytics are initialised last, since LogEventAppServices drops every event until then.
void AdsFeature::Open() {
    counters_.Load();
    for (const char* name :
         {PURewardedVideo::kPopupName, PURewardedVideo::kInterstitialName, PAdGiftHomeReward::kPopupName}) {
        // Without screens or a layout loader nothing is registered here, so the HasPopup checks
        // below decide whether a video or gift offer can appear.
        if (!screens_ || !loadPopup_) break;
        screens_->RegisterPopup(name, [this, name](Engine::Object& parent) -> Engine::Object& {
            return loadPopup_(parent, std::string("ui/layouts/") + name + ".json");
        });
    }
    // Both play on a screen of the video's kind; the interstitial's earns nothing however it ends.
    auto play = [this](const char* name) {
        // The inner function tells the back end whether playing began: false means that there are
        // no screens, that the popup is not registered or that it is of another type, and
        // `finished` is then not handed to any popup. On success the popup takes `finished` over
        // and reports the end through it.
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
    // The unscaled frame time is used, so slowing or pausing the scene's time scale does not slow
    // the counters. The connection is held in frameHook_, which ties the hook to this feature's
    // life, as the lambda captures `this`.
    if (loop_)
        frameHook_ =
            loop_->On(Engine::Phase::Update, [this] { counters_.Update(loop_->GetScene().GetTime().UnscaledDelta()); });
    analytics_.Initialization();
    // The player's gains and spendings are kept in the same file; the file is ready at once.
    playerValue_.OnPlayerValueInitialized();
}

// Returns a reference into either the player or this feature, so the result must not outlive the
// player passed in.
const std::string& AdsFeature::CountryOf(const MainPlayer& player) const {
    return player.country.empty() ? deviceCountry_ : player.country;
}

// The answer is true when an ad was due, whether as the gift popup or as the interstitial, and
// false when nothing was shown; on false `closed` is dropped without being called.
bool AdsFeature::ShowForcedAdWhenDue(const RewardVideoSetting& setting, const MainPlayer& player,
                                     std::function<void()> closed) {
    const bool due =
        counters_.CheckCanShowForceAds(setting, tiers_, player.segments, CountryOf(player), player.playerMatch.battle);
    // The flag is cleared after the check and before the early return, so a match that was not due
    // is used up as well.
    counters_.NeedToRandomRewardAfterBattle = false;
    if (!due) return false;
    Base::Log::Info("ads: a forced interstitial after match {} of the day", counters_.DataModel().battlePlayedInDay);
    analytics_.LogAdsAnalytic("Ready", UserAdManager::ANALYTIC_ADS_INTER_FORCE, "NA", 0, false);
    // `closed` is passed as a copy because the interstitial below still needs it when no offer
    // could be made. A due ad can therefore log "Ready" twice, once for the interstitial and once
    // for the video in its place.
    if (OfferVideoInPlaceOfForcedAd(player, closed)) return true;
    ShowForcedInterstitial(std::move(closed));
    return true;
}

bool AdsFeature::OfferVideoInPlaceOfForcedAd(const MainPlayer& player, std::function<void()> closed) {
    if (!screens_ || !screens_->HasPopup(PAdGiftHomeReward::kPopupName)) return false;
    // An earlier draw of three is reused, so closing the popup does not reroll the gifts; the pool
    // is emptied only when a gift has been paid.
    if (forceAdsRndGiftPool_.size() != 3) {
        const auto roll = [this] { return static_cast<int32_t>(std::uniform_int_distribution<int32_t>(0, 99)(rng_)); };
        forceAdsRndGiftPool_ = DrawThreeGifts(tiers_.PoolGiftTypeForNormal, tiers_.DefaultNormalGiftPool, roll);
    }
    // The draw may return the whole fallback pool, which can have any size, or nothing at all, so
    // the count is checked again before the popup is shown.
    if (forceAdsRndGiftPool_.size() != 3) {
        Base::Log::Error("ads: no three gifts to offer in place of the forced interstitial");
        return false;
    }
    auto* popup = dynamic_cast<PAdGiftHomeReward*>(&screens_->ShowPopup(PAdGiftHomeReward::kPopupName));
    if (!popup) return false;
    analytics_.LogAdsAnalytic("Ready", UserAdManager::ANALYTIC_ADS_INTER_REWARD, "NA", 0, false);
    popup->sprites = shopSpr_;
    popup->videoReady = [this] { return counters_.IsRewardVideoLoaded(); };
    // The first gift counts as picked until the popup reports another. This is set before the
    // popup is filled, so a pick reported while filling it is not overwritten.
    selectedGiftIndex_ = 0;
    popup->InitAllGiftsContent(
        forceAdsRndGiftPool_, player.level, [this](int32_t index) { selectedGiftIndex_ = index; },
        [this] {
            // The pool may have been cleared by a payment since the popup was filled; with a size
            // of 0 even index 0 fails this test and no video starts.
            if (selectedGiftIndex_ < 0 || selectedGiftIndex_ >= static_cast<int32_t>(forceAdsRndGiftPool_.size()))
                return;
            // The gift is copied into the callback, so a later pick or a cleared pool cannot
            // change what the watched video claims.
            const HomeRewardGift gift = forceAdsRndGiftPool_[static_cast<std::size_t>(selectedGiftIndex_)];
            analytics_.LogAdsAnalytic("Trigger", UserAdManager::ANALYTIC_ADS_INTER_REWARD, "NA", 0, false);
            // The success callback is set before the video is requested, so it is in place however
            // soon the video ends.
            counters_.OnSuccessWatchVideo = [this, gift] { ClaimForcedVideoGift(gift); };
            counters_.CurMobileAds()->UserOptToWatchAd();
        });
    // Closing without watching: the interstitial, then its coins.
    popup->onCloseEvent = [this, closed = std::move(closed)]() mutable { ShowForcedInterstitial(std::move(closed)); };
    std::printf("ads: a video offered in place of the forced interstitial\n");
    std::fflush(stdout);
    return true;
}

void AdsFeature::ShowForcedInterstitial(std::function<void()> closed) {
    // As with the video, the close callback is stored before the ad is shown.
    counters_.OnCloseForceInterstial = std::move(closed);
    analytics_.LogAdsAnalytic("Trigger", UserAdManager::ANALYTIC_ADS_INTER_FORCE, "NA", 0, false);
    counters_.CurMobileAds()->ForceShowInterstialAd();
}

// The video was watched to the end: the server pays the gift picked, as a video of the forced kind.
void AdsFeature::ClaimForcedVideoGift(HomeRewardGift gift) {
    analytics_.LogAdsAnalytic("Impression", UserAdManager::ANALYTIC_ADS_INTER_REWARD, "NA", 0, false);
    const auto refused = [this] {
        std::printf("ads: the video's gift was refused\n");
        std::fflush(stdout);
        if (notice_) notice_("ADS_REWARD_REFUSED");
    };
    const auto paid = [this, refused](const std::optional<Protocol::DTRewardsVideoModel>& reward) {
        // No answer and an answer whose amounts are all zero or less both give an empty list, and
        // both count as a refusal.
        std::vector<CollectedItem> items = reward ? VideoRewardItems(*reward) : std::vector<CollectedItem>{};
        // A refusal leaves the offer as it was: another video may claim it.
        if (items.empty()) return refused();
        forceAdsRndGiftPool_.clear();
        // `first` refers into `items`, so both reports must be made before the list is moved to
        // showReward_. Only this first item is reported, while the whole list is shown.
        const CollectedItem& first = items.front();
        analytics_.LogAdsAnalytic("Claim", UserAdManager::ANALYTIC_ADS_INTER_REWARD, ItemTypeName(first.type),
                                  first.quantity, false);
        playerValue_.SendPlayerResourcesChange(true, ItemTypeName(first.type), first.quantity, "Ads_Reward", 1,
                                               "Home_Screen");
        std::printf("ads: the video in place of the forced interstitial paid item %d x%d\n",
                    static_cast<int32_t>(first.type), first.quantity);
        std::fflush(stdout);
        if (showReward_) showReward_(std::move(items));
    };
    // The short circuit means a missing claimer and a claim that was not sent take the same path:
    // the player is told at once and the gifts stay on offer.
    if (!claimVideoGift_ ||
        !claimVideoGift_(static_cast<int32_t>(gift.type), Protocol::HomeAdGiftType::INTER_FORCED, paid))
        refused();
}

std::vector<CollectedItem> VideoRewardItems(const Protocol::DTRewardsVideoModel& reward) {
    std::vector<CollectedItem> items;
    // Amounts of zero or less are left out. Kinds without an id keep 0: 50 coins and 2 cards of
    // hero 3 become {COIN, 0, 50} and {HERO_CARD, 3, 2}. The order of the calls below is the order
    // of display, and it decides which item is reported as the first.
    const auto add = [&items](TypeItemInGame type, int32_t amount, int32_t id = 0) {
        if (amount > 0) items.push_back({type, id, amount});
    };
    add(TypeItemInGame::Battle_Key_Boost, reward.btleKeyBoost);
    add(TypeItemInGame::Season_Point_Boost, reward.ssKeyBoost);
    add(TypeItemInGame::Battle_EXP_Boost, reward.btlExpBoost);
    add(TypeItemInGame::Quest_Boost, reward.questBoost);
    add(TypeItemInGame::Glory_Boost, reward.gloryBoost);
    add(TypeItemInGame::GEM, reward.gem);
    add(TypeItemInGame::COIN, reward.coin);
    add(TypeItemInGame::TICKET, reward.ticket);
    add(TypeItemInGame::Battle_Key, reward.battleKey);
    add(TypeItemInGame::Pig_Key, reward.pigKey);
    for (const auto& card : reward.heroCards) add(TypeItemInGame::HERO_CARD, card.amount, card.id);
    for (const auto& card : reward.skillCards) add(TypeItemInGame::SKILL_CARD, card.amount, card.id);
    return items;
}

void AdsFeature::MenuShown() {
    // CheckDayReturn decides whether this visit is reported; without a status manager nothing is.
    // A missing source of the battle count stands for 0.
    if (!status_ || !status_->CheckDayReturn(remoteLocalBattleCount_ ? remoteLocalBattleCount_() : 0)) return;
    const DTUserStatusModel& days = status_->DataModel();
    analytics_.LogOpenGame(days.dayReturn, days.countBattleDataLocal, days.typeDynamicLink, days.valueDynamicLink);
}

// The names given here are those that layouts must use for these components; renaming one means
// changing the layouts too.
void AddAdsScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<PURewardedVideo>(types, "PURewardedVideo", services.ui);
    AddScreenType<PAdGiftHomeReward>(types, "PAdGiftHomeReward", services.ui);
}

}  // namespace Game
