// What the app hands the ads feature, from the run's services and the other features.
#include "client/ads/wiring/ads_wiring.h"

#include <memory>
#include <optional>
#include <utility>

#include "client/ads/ads.h"
#include "client/backend/backend_manager.h"
#include "client/backend/requests/rewards/home_video_request.h"
#include "client/economy/economy.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/utils.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/data_folder.h"
#include "platform/engine/device/device_info.h"

namespace Game {

// The ad counters, and what players do kept in the data folder, an event a line; nothing is sent anywhere.
template <>
AdsNeeds GameApp::NeedsOf<AdsNeeds>() {
    // These callbacks hold the app itself and read its state at each call, so an event carries the
    // values of the moment it is sent. The app must therefore outlive the feature that keeps them.
    AnalyticsContext context;
    context.playerStatus = [this] { return status_->GetPlayerStatus(); };
    // The player's data is made after the analytics, and read only when an event is sent.
    context.paramTracking = [this] {
        const glm::ivec2 screen = display_.GetDevice().Size();
        const TrackingContext tracking{
            .region = std::string(Realtime::RegionName(LinkRegion())),
            .memoryMB = Engine::MemoryMegabytes(),
            .screenHeight = screen.y,
            .screenWidth = screen.x,
            .deviceId = Engine::DeviceId(),
            .gameVersion = backend_ ? backend_->VersionGame() : std::string(),
            // No battle pass is played yet: no tier is reached.
            .battlePassTier = 0,
            .tutorialStep = offline_->TutorialCurrentStep(),
            .formatDuration = [this](int64_t seconds) { return Utils::ToStringTime(textsInUse_, seconds); }};
        AnalyticParams params;
        // Copied over pair by pair, because the player's parameters come in another container than
        // the list the analytics take.
        for (auto& [key, value] : user_->GetParamTracking(tracking)) params.emplace_back(key, std::move(value));
        return params;
    };
    context.stage = [this] { return user_->GetMainPlayer().GetStageAnalytic(offline_->TutorialCurrentStep()); };
    context.battleCount = [this] { return user_->GetMainPlayer().playerMatch.battle; };
    context.userId = [this] { return user_->GetMainPlayer().id; };
    context.gameTime = [this] { return static_cast<float>(scene_.GetTime().GameTime()); };
    context.partyMode = [this] { return static_cast<int32_t>(NextMode()); };
    context.heroCardLevel = [this](int32_t hero) -> std::optional<std::pair<int32_t, bool>> {
        const auto& models = user_->DicHeroDataModel();
        // Looked up with find, so asking about a hero the player has no model for gives an empty
        // answer and adds no entry. The pair is the card's level and whether it is unlocked.
        const auto found = models.find(hero);
        if (found == models.end()) return std::nullopt;
        return std::pair{found->second->DtPlayerHero().level, found->second->IsUnlock()};
    };
    context.skillCardLevel = [this](int32_t skill) -> std::optional<int32_t> {
        const std::shared_ptr<SkillDataModel> model = user_->GetSkillCardModel(skill);
        // A skill without a model has no level to report, which the empty answer keeps apart from
        // a real level.
        if (!model) return std::nullopt;
        return model->DtPlayerSkill().level;
    };
    // The pointers here are borrowed from the app, and status_ and screens_ must exist by now
    // since they are dereferenced at once. user_ and backend_ are instead checked inside the
    // callbacks, at each call: serverNow, for one, falls back to this device's UTC clock while
    // there is no user.
    return AdsNeeds{
        .dataFolder = Engine::DataFolder(),
        .serverNow = [this] { return user_ ? static_cast<int32_t>(user_->ServerTime()) : NowUtcSeconds(); },
        .context = std::move(context),
        .status = &*status_,
        .remoteLocalBattleCount = [this] { return remoteConfig_.CountBattleDataLocal(); },
        .screens = &*screens_,
        .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
            return layouts_->LoadPopup(parent, path);
        },
        .loop = &loop_,
        .tiers = Engine::ReadBundleRecord<AdsTierConfig>(bundles_, "tables/ad_tiers.json"),
        .deviceCountry = Engine::SystemCountry(),
        .shopSpr = &gameData_->shopSpr,
        .claimVideoGift =
            [this](int32_t giftType, Protocol::HomeAdGiftType kind, auto done) {
                // Fetched anew for each claim, so a back end that appears or goes away between two
                // claims is noticed.
                Backend::ServiceClient* service = backend_ ? backend_->Service() : nullptr;
                // False means that no request was made and that done will not be called, so the
                // caller has to handle the refusal itself.
                if (!service || !user_) return false;
                ClaimHomeRewardVideo(
                    *service, userReplies_, *user_, giftType, kind,
                    [this, done = std::move(done)](const std::optional<Protocol::DTRewardsVideoModel>& paid) {
                        // Boosts are added only for a paid claim and only when the economy feature
                        // is present. An empty reply skips this block but still reaches done
                        // below.
                        if (auto* economy = features_.Find<EconomyFeature>(); paid && economy) {
                            BoostManager& boosts = economy->Boosts();
                            boosts.AddBoost(BoostType::BOOST_BATTLE_KEY, paid->btleKeyBoost);
                            boosts.AddBoost(BoostType::BOOST_EXP, paid->btlExpBoost);
                            boosts.AddBoost(BoostType::BOOST_SEASON_POINT, paid->ssKeyBoost);
                            boosts.AddBoost(BoostType::BOOST_CLAN_QUEST, paid->questBoost);
                            boosts.AddBoost(BoostType::BOOST_GLORY, paid->gloryBoost);
                        }
                        // Called after the boosts are added, so whatever it refreshes sees them.
                        // It runs for an unpaid claim too, with an empty value, which is how the
                        // caller learns of the failure.
                        done(paid);
                    });
                // True says only that the claim was handed on; whether it paid comes through done.
                return true;
            },
        .showReward =
            [this](std::vector<CollectedItem> items) {
                // Without the economy feature the items are simply not revealed; this callback
                // only shows them and pays nothing itself.
                if (auto* economy = features_.Find<EconomyFeature>()) economy->ShowReveal(std::move(items));
            },
        .notice = [this](const std::string& key) { Notice(key); }};
}

}  // namespace Game
