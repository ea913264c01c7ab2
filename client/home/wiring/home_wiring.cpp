// What the app hands the home feature, from the run's services and the other features.
#include "client/home/wiring/home_wiring.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "client/accounts/accounts.h"
#include "client/ads/ads.h"
#include "client/ads/mobile_ads.h"
#include "client/app/run_managers.h"
#include "client/app/wiring_helpers.h"
#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/requests/rewards/force_reward_request.h"
#include "client/collection/collection.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/data/config/constant.h"
#include "client/data/config/remote/remote_config.h"
#include "client/economy/economy.h"
#include "client/home/home.h"
#include "client/home/menu_update_timer.h"
#include "client/loading/loading_scene.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/match_feature.h"
#include "client/party/party_feature.h"
#include "client/progression/progression.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/device/preferences.h"
#include "platform/engine/ui/effects/ui_model.h"

namespace Game {

// The home screen, its tabs and popups, the settings with the language chooser (a new language resets the game
// into it) and the mailbox, whose seen mail is kept in the preferences; what the home's screens work with: the
// run's player data, status file, graphics, tables and menu models, and the battle button, which plays the chosen
// mode against bots.
template <>
HomeNeeds GameApp::NeedsOf<HomeNeeds>() {
    // The lambdas here and below capture the app itself, so the finished struct must not be called
    // after the app is gone. The data and actions groups start empty and are filled one by one
    // before the struct is returned.
    HomeNeeds needs{
        .screens = *screens_,
        .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
            return layouts_->LoadPopup(parent, path);
        },
        .forceDisconnect = [this] { wantsForceDisconnect_ = true; },
        .pauseNotice = &Engine::App().paused,
        .backend = &backendService_,
        .events = [this]() -> const GSEventConfig* { return backend_ ? &backend_->gsEventConfig : nullptr; },
        .takeStreamerLink =
            [this] {
                // The feature is looked up at each call instead of being captured, so a call made
                // without an accounts feature gets an empty link and not a dangling pointer.
                auto* accounts = features_.Find<AccountsFeature>();
                // The exchange hands the link over and empties the stored one in the same step, so
                // one gift link is taken once: a second call gets an empty string until a new link
                // arrives.
                return accounts ? std::exchange(accounts->Cloud().ReceiveGiftFromStreamer, std::string())
                                : std::string();
            },
        .readMailPref = []() -> std::optional<std::string> {
            // A key that was never written gives nullopt, which keeps "no mail saved yet" apart
            // from a saved text that happens to be empty.
            if (!Engine::Prefs().Has(MailBox::KEY_MAIL_PREF)) return std::nullopt;
            return Engine::Prefs().GetString(MailBox::KEY_MAIL_PREF);
        },
        .writeMailPref = [](const std::string& text) { Engine::Prefs().SetString(MailBox::KEY_MAIL_PREF, text); },
        .showHome = !options_.straightToMatch,
        // The mailbox knows the menu scene by its short name.
        .activeScene =
            [this] {
                const std::string& active = scene_.ActiveSceneName();
                // Only the menu scene's name is translated; the name of every other scene passes
                // through as it is.
                return active == Constant::SCENE_NAME_MENU ? std::string(MailBox::kMenuScene) : active;
            },
        // The desktop keeps the reminders in its stand-in, which logs them.
        .notifications = nullptr,
        .localNow =
            [] {
                const std::time_t now = std::time(nullptr);
                std::tm local{};
                // localtime_r fills the caller's own struct, where plain localtime would share one
                // static buffer between callers. It is needed here only for the zone's offset.
                localtime_r(&now, &local);
                // The result is wall-clock time counted in seconds, not a UTC timestamp. At seven
                // hours ahead of UTC the offset is 25200, so a UTC time of 1000000 is returned as
                // 1025200. It must not be compared with plain UTC times.
                return static_cast<int64_t>(now) + local.tm_gmtoff;
            },
        .text =
            [this](const std::string& key) {
                LocalizationMgr* texts = uiServices_.Texts();
                // A key without a translation is returned as its own text, as is every key while
                // no texts are loaded, so the caller gets something to show in either case.
                return texts ? texts->Text(key).value_or(key) : key;
            },
        .repeatNotifications = [this] { return remoteConfig_.DefaultRepeatLocalNotifcation(); },
        .data = {},
        .actions = {}};
    // These getters test the member at each call, so the home may be wired before the player's
    // data exists: it reads null until then and the current object afterwards. Callers have to
    // check for null.
    needs.data.user = [this]() -> ApplicationUser* { return user_ ? &*user_ : nullptr; };
    needs.data.status = [this]() -> UserStatusDataManager* { return status_ ? &*status_ : nullptr; };
    needs.data.graphics = [this]() -> GraphicsManager* { return graphics_ ? &*graphics_ : nullptr; };
    needs.data.gameData = [this]() -> const GameDataConfig* { return gameData_ ? &*gameData_ : nullptr; };
    // The icon lookup is built once, while the needs are assembled, and lives inside the lambda,
    // unlike the getters above, which read the app's members at each call.
    needs.data.heroPortrait = [icons = HeroIcons(gameData_, bundleManager_)](int32_t heroType) {
        return icons(heroType).portrait;
    };
    // Without accounts this answers false, the same as for a player who is logged in. Code that
    // needs a real login must also check that the accounts exist, as startBattle does below.
    needs.data.playingFakeOrLocal = [this] { return accounts_ && accounts_->CheckPlayingFakeOrDataLocal(); };
    needs.data.countBattleDataLocal = [this] { return remoteConfig_.CountBattleDataLocal(); };
    needs.data.version = [] { return std::string(FRACAS_APP_VERSION); };
    needs.actions.shown = [this] { OnMenuShown(); };
    needs.actions.loadSocialData = [this] {
        if (backend_ && accounts_) backend_->LoadDataSocial(accounts_->CheckPlayingFakeOrDataLocal());
    };
    needs.data.avatarSprite = [this]() -> std::optional<std::string> {
        auto* collection = features_.Find<CollectionFeature>();
        // Both the collection and the player are needed to find the sprite; if either is missing
        // the caller gets nullopt and has to choose its own picture.
        if (!collection || !user_) return std::nullopt;
        return collection->Cosmetics().GetPlayerAvatarSprite(CosmeticsOf(*user_));
    };
    needs.data.avatarFrameSprite = [this]() -> std::optional<std::string> {
        auto* collection = features_.Find<CollectionFeature>();
        if (!collection || !user_) return std::nullopt;
        return collection->Cosmetics().GetPlayerAvatarFrameSprite(CosmeticsOf(*user_));
    };
    needs.actions.communityLinks = [this](std::function<void(std::vector<std::string>)> done) {
        auto* accounts = features_.Find<AccountsFeature>();
        // False means nothing was asked and done will not be called. True means the request was
        // handed on and done runs from its reply.
        if (!accounts || !backend_ || !backend_->Service()) return false;
        const std::string language = textsInUse_ ? Base::EnumToString(textsInUse_->CurrentSystemLang()) : "English";
        accounts->Tavendor().GetCommunityLinks(language, [done = std::move(done)](const FunctionDataReturn& reply) {
            // A failed reply and a reply without a list both reach done as an empty list, so the
            // caller cannot tell them apart from there being no links.
            done(reply.Failed() ? std::vector<std::string>{}
                                : reply.listRecommendVideos.value_or(std::vector<std::string>{}));
        });
        return true;
    };
    needs.actions.showReveal = [this](std::vector<CollectedItem> items) {
        auto* economy = features_.Find<EconomyFeature>();
        // False covers both a missing economy feature and a reveal that the feature did not show.
        return economy && economy->ShowReveal(std::move(items));
    };
    needs.actions.openShopPromote = [this](ShopPackType pack) {
        auto* economy = features_.Find<EconomyFeature>();
        return economy && economy->ShowPromotion(pack);
    };
    needs.actions.nameNewPlayer = [this] {
        // Only a player whose data is kept locally is named here; with any of these parts missing
        // the call does nothing.
        if (!offline_ || !user_ || !accounts_ || !accounts_->IsPlayingDataLocal) return;
        // The line below is logged only when a name was really given; a false answer ends the call
        // silently.
        if (!offline_->NameNewPlayer(*user_)) return;
        std::printf("home: the new player is named %s\n", user_->GetMainPlayer().playerName.c_str());
        std::fflush(stdout);
    };
    needs.actions.rewardedVideoLoaded = [this] {
        auto* ads = features_.Find<AdsFeature>();
        return ads && ads->Counters().IsRewardVideoLoaded();
    };
    // The forced interstitial's coins are the server's: asked for once it has closed, and paid as it answers, the
    // coins revealed; a refusal is told.
    needs.actions.showForcedAd = [this] {
        auto* ads = features_.Find<AdsFeature>();
        if (!ads || !user_) return false;
        // The return value tells whether the forced advert was shown, not whether coins were paid.
        // The payment is settled later, in the callback.
        return ads->ShowForcedAdWhenDue(remoteConfig_.RewardVideoSetting(), user_->GetMainPlayer(), [this] {
            // Time has passed while the advert ran, so the service and the player are checked
            // again instead of relying on the test made before it was shown.
            Backend::ServiceClient* service = backend_ ? backend_->Service() : nullptr;
            if (!service || !user_) return;
            ClaimForceReward(*service, userReplies_, *user_,
                             [this](const std::optional<Protocol::ClaimForceRewardReply>& paid) {
                                 // The feature is found again for the reply, which comes later
                                 // still, rather than reusing the pointer from before the advert.
                                 // It may be null here, so the analytics are guarded separately
                                 // from the payout.
                                 auto* feature = features_.Find<AdsFeature>();
                                 // No reply and a reply of zero or fewer coins are treated alike
                                 // as a refusal, so neither the analytics nor the reveal ever sees
                                 // an amount below 1.
                                 if (!paid || paid->coin <= 0) {
                                     std::printf("ads: the forced advert's coins were refused\n");
                                     std::fflush(stdout);
                                     Notice("ADS_REWARD_REFUSED");
                                     return;
                                 }
                                 if (feature)
                                     feature->Analytics().LogAdsAnalytic(
                                         "Claim", UserAdManager::ANALYTIC_ADS_INTER_FORCE, "COIN", paid->coin, false);
                                 std::printf("ads: the forced advert paid %d coins\n", paid->coin);
                                 std::fflush(stdout);
                                 if (auto* economy = features_.Find<EconomyFeature>())
                                     economy->ShowReveal({{TypeItemInGame::COIN, 0, paid->coin}});
                             });
        });
    };
    needs.actions.showRewardedVideo = [this](std::function<void()> watched) {
        auto* feature = features_.Find<AdsFeature>();
        // When no video is loaded the answer is false and the watched callback is dropped without
        // being called.
        if (!feature || !feature->Counters().IsRewardVideoLoaded()) return false;
        UserAdManager& ads = feature->Counters();
        // The callback is stored before the video starts, so it is in place whenever the video
        // reports success. There is one slot, so it replaces the callback of an earlier request.
        ads.OnSuccessWatchVideo = std::move(watched);
        ads.CurMobileAds()->UserOptToWatchAd();
        return true;
    };
    needs.data.preferences = [] { return &Engine::Prefs(); };
    // The settings' sign-ins are the accounts feature's; an unlink is the server's to refuse.
    needs.actions.socialLogin = [this](std::function<void(bool)> done) {
        auto* accounts = features_.Find<AccountsFeature>();
        // A missing feature is reported through done at once, before this call returns, so the
        // caller must be ready for an answer that comes immediately.
        if (!accounts) return done(false);
        accounts->Facebook().Login(std::move(done));
    };
    needs.actions.socialUnlink = [this](std::function<void(bool)> done) {
        if (!backend_ || !backend_->Service() || !features_.Find<AccountsFeature>()) return done(false);
        backend_->SocialDisconnectFacebook([this, done = std::move(done)](bool ok) {
            // The local sign-in is dropped only after the server has agreed to the unlink. On a
            // refusal the player stays signed in and done receives false.
            if (auto* accounts = features_.Find<AccountsFeature>(); ok && accounts) accounts->Facebook().Logout();
            done(ok);
        });
    };
    needs.actions.gameServiceConnected = [this] {
        auto* accounts = features_.Find<AccountsFeature>();
        return accounts && accounts->GameService().IsConnected();
    };
    needs.actions.gameServiceLogin = [this](std::function<void(bool)> done) {
        auto* accounts = features_.Find<AccountsFeature>();
        if (!accounts) return done(false);
        accounts->GameService().Login(std::move(done));
    };
    needs.actions.gameServiceLogout = [this] {
        if (auto* accounts = features_.Find<AccountsFeature>()) accounts->GameService().Logout();
    };
    // Without a backend there is no scene data to wait for, so this answers true and the home is
    // not held up.
    needs.data.loadedSceneData = [this] { return !backend_ || backend_->DoneLoadedDataScene; };
    needs.data.shopPromotion = [this] { return remoteConfig_.IsShowingDailyDealPopUp(); };
    needs.data.dailyQuestLevel = [] { return DailyQuestManager::DailyQuestLvlUnlock; };
    needs.data.skillIcon = [](int32_t skill) {
        return JoySkillManager::IconSprite(static_cast<Lockstep::SkillType>(skill));
    };
    // The menus' tick belongs to the menu scene of the moment.
    needs.actions.menuTimer = [this]() -> Base::Signal<>* {
        MenuUpdateTimer* timer = RunManagerOrNone<MenuUpdateTimer>(scene_);
        // The pause signal is connected each time the timer is asked for, before its event is
        // handed out. Outside a scene that has the timer the result is null.
        if (timer) timer->HearPauses(Engine::App().paused);
        // The pointer leads into the timer itself and is good only as long as that timer, so it
        // should be asked for again after a scene change.
        return timer ? &timer->OnceTimeEvent : nullptr;
    };
    needs.actions.dressHero = MenuHeroDresser(bundles_);
    // The card's medal is one of the run's medals, which the result screens show too.
    needs.actions.dressMedal = [this](Engine::UiModel& model, int32_t arena) {
        return RunManager<WorldGameOver>(scene_).DressMedal(model, arena);
    };
    // A call ends in one of four ways: ignored while a match is busy, handed to the party when
    // logged in, refused for a custom battle without an account, or started as a local match.
    needs.actions.startBattle = [this](GameMode gameMode, InGameMode inGameMode) {
        if (Matches().Busy()) return;
        // Logged in, a battle goes through the party's lobby on the backend.
        if (auto* party = features_.Find<PartyFeature>();
            party && accounts_ && !accounts_->CheckPlayingFakeOrDataLocal())
            return gameMode == GameMode::CUSTOM_MODE ? party->ShowCustomBattle()
                                                     : party->ShowLobby(static_cast<Lockstep::InGameMode>(inGameMode));
        // A custom battle is a party on the backend: without one it is no battle at all, never an ordinary match.
        if (gameMode == GameMode::CUSTOM_MODE) {
            Base::Log::Warn("a custom battle needs an account: none started");
            return;
        }
        // The mode is stored before loading begins, so that the match being loaded can read it.
        // Only the in-game mode is passed on; the game mode serves just to tell custom battles
        // apart.
        Matches().Choice().mode = static_cast<Lockstep::InGameMode>(inGameMode);
        // The screen on show gets its hide call while it is still the current one, before the
        // loading screen takes over.
        if (UIScreenBase* shown = screens_->CurrentScreen()) shown->OnScreenHide();
        LoadingScreen().LoadingMenuToGame();
    };
    return needs;
}

}  // namespace Game
