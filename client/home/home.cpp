/*
 * Wires the home into the rest of the client in three steps: its component types are made known to
 * the layouts, the constructor assembles the links its screens work through, and Open registers
 * the home screen and popups, makes the mailbox and sets up the reminders. Most of the work sits
 * in callbacks that hold the feature's address and look up the player, the backend and the mailbox
 * when they run, so they can be handed out before any of these exist. A screen's request travels
 * through the links' actions to the backend, and pushed mail comes back through BackendMessage and
 * a change signal.
 */
#include "client/home/home.h"

#include "client/backend/requests/rewards/season_reward_request.h"
#include "client/backend/requests/rewards/watch_ad_keys_request.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/data/player/account/application_user.h"
#include "client/home/home_screen.h"
#include "client/home/lock_feature.h"
#include "client/home/popups/game_mode_popup.h"
#include "client/home/popups/gift_code_popup.h"
#include "client/home/popups/home_popups.h"
#include "client/home/popups/season_end_popup.h"
#include "client/home/popups/streamer_gift_popup.h"
#include "client/home/settings/change_language.h"
#include "client/home/tab_home.h"
#include "client/home/top_bar/currency_fly_in.h"
#include "client/home/top_bar/share_toast_view.h"
#include "client/home/top_bar/toast_info_variants.h"
#include "client/home/top_bar/toast_info_view.h"
#include "client/home/top_bar/top_bar.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

namespace {

// Turns a bare layout name into its path: "mail_item" becomes "ui/layouts/mail_item.json". Callers
// pass neither folder nor extension.
std::string LayoutPath(const std::string& name) { return "ui/layouts/" + name + ".json"; }

}  // namespace

// Pairs the type name a layout uses with the component to make, so each string has to match what
// the layouts say. Types added through AddScreenType are handed the services as well, while those
// added through types.Component are registered by name alone.
void AddHomeScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<NewHomeScreen>(types, "NewHomeScreen", services.ui, services.home);
    AddScreenType<TabHome>(types, "TabHome", services.ui, services.home);
    AddScreenType<LockFeature>(types, "LockFeature", services.ui, services.home);
    AddScreenType<TabComingSoon>(types, "TabComingSoon", services.ui, services.home);
    AddScreenType<TopBarManager>(types, "TopBarManager", services.ui, services.home);
    AddScreenType<FakeTopBarCurrency>(types, "FakeTopBarCurrency", services.ui, services.home);
    AddScreenType<ToastInfoView>(types, "ToastInfoView", services.ui, services.home);
    AddScreenType<ToastInfoItemShop>(types, "ToastInfoItemShop", services.ui, services.home);
    AddScreenType<ToastInfoItemShopGuild>(types, "ToastInfoItemShopGuild", services.ui, services.home);
    AddScreenType<ToastInfoSkill>(types, "ToastInfoSkill", services.ui, services.home);
    AddScreenType<ToastInfoViewSkill>(types, "ToastInfoViewSkill", services.ui, services.home);
    AddScreenType<ToastInfoViewSeasonLevel>(types, "ToastInfoViewSeasonLevel", services.ui, services.home);
    AddScreenType<ExplainItemGame>(types, "ExplainItemGame", services.ui, services.home);
    AddScreenType<ShareToastView>(types, "ShareToastView", services.ui, services.home);
    types.Component<ShareToastItemView>("ShareToastItemView");
    types.Component<BadgeNotifySysManager>("BadgeNotifySysManager");
    types.Component<BadgeNotifyItem>("BadgeNotifyItem");
    AddScreenType<PUGameMode>(types, "PUGameMode", services.ui, services.home);
    AddScreenType<PUGameModeRules>(types, "PUGameModeRules", services.ui, services.home);
    AddScreenType<SettingManager>(types, "SettingManager", services.ui, services.home);
    AddScreenType<MailBoxPopup>(types, "MailBoxPopup", services.ui, services.home);
    types.Component<MailItemView>("MailItemView");
    AddScreenType<PGiftOfLevelUp>(types, "PGiftOfLevelUp", services.ui, services.home);
    AddScreenType<PUReceiveStreamerGift>(types, "PUReceiveStreamerGift", services.ui, services.home);
    AddScreenType<RewardSeasonEnd>(types, "RewardSeasonEnd", services.ui, services.home);
    AddScreenType<PUGiftCode>(types, "PUGiftCode", services.ui, services.home);
    AddScreenType<PURating>(types, "PURating", services.ui, services.home);
    // The language chooser takes the interface's services without the home's links; the one thing
    // it needs from the feature, the client's reset, is set by its popup factory in Open.
    AddScreenType<PUChangeLanguage>(types, "PUChangeLanguage", services.ui);
}

// The needs' data and actions are moved into the links first, so from here on they are read
// through links_ and no longer through needs_. The callbacks set below capture this, which ties
// them to the feature's address and lifetime.
HomeFeature::HomeFeature(HomeNeeds needs) : needs_(std::move(needs)) {
    links_.data = std::move(needs_.data);
    links_.actions = std::move(needs_.actions);
    links_.data.runState = [this] { return &runState_; };
    // Replaces any loader the needs brought, so screens name a layout and get it made below the
    // parent they pass.
    links_.actions.load = [this](const std::string& name, Engine::Object& parent) -> Engine::Object& {
        return needs_.loadPopup(parent, LayoutPath(name));
    };
    links_.actions.openLink = [this](const std::string& address) {
        return (needs_.linkOpener ? *needs_.linkOpener : loggedLinks_).Open(address);
    };
    // Has to come after the actions were moved in, because it fills just the requests that are
    // still empty.
    PlayerRequests();
    // Asked anew at each call, since the mailbox is not made before Open; until then, and without
    // a backend, the answer is null.
    links_.mail.mailBox = [this] { return Mail(); };
    links_.mail.onMailChanged = [this](std::function<void()> changed) {
        return mailChanged_.Connect(std::move(changed));
    };
}

// The player's requests of the home's screens go to the backend once it has its event table, each reply bound to
// the feature; a request the needs hand in (a test's stand-in) is kept instead.
void HomeFeature::PlayerRequests() {
    // Evaluated at each request, not once here, because the event table and the player can turn up
    // later. The order matters: the events function is tested before it is called, and the
    // requests dereference all three results without checking again.
    auto ready = [this] { return needs_.backend && needs_.events && needs_.events() && links_.data.User(); };
    HomeActions own;
    own.claimDailyKeys = [this, ready](DailyKeyKind kind, std::function<void(const DailyKeyOutcome&)> done) {
        // In these requests false means that nothing was sent and done will not be called, so the
        // caller has to carry on by itself.
        if (!ready()) return false;
        return ClaimDailyKeys(*needs_.events(), *needs_.backend, replies_, *links_.data.User(), kind, std::move(done));
    };
    own.claimStreamerGift = [this, ready](std::function<void(const StreamerGiftOutcome&, const std::string&)> done) {
        if (!ready() || !needs_.takeStreamerLink) return false;
        // Taken after the readiness check because the link is handed out once: taking it earlier
        // would use it up on a request that cannot go out.
        const std::string streamerId = needs_.takeStreamerLink();
        if (streamerId.empty()) return false;
        ClaimStreamerGift(
            *needs_.backend, replies_, *links_.data.User(), streamerId,
            [done = std::move(done), streamerId](const StreamerGiftOutcome& outcome) { done(outcome, streamerId); });
        return true;
    };
    own.claimGiftCode = [this, ready](const std::string& code, std::function<void(const GiftCodeOutcome&)> done) {
        if (!ready()) return false;
        ClaimGiftCode(*needs_.backend, replies_, *links_.data.User(), code, std::move(done));
        return true;
    };
    own.claimSeasonReward = [this, ready](auto showBox, std::function<void()> done) {
        if (!ready()) return false;
        SeasonRewardHooks hooks;
        // Adapts the caller's box display to the hook's signature by dropping the leading number;
        // the items and the closing callback go through unchanged.
        hooks.showBoxOpening = [showBox = std::move(showBox)](int32_t, std::vector<CollectedItem> items,
                                                              std::function<void()> onClose) {
            showBox(std::move(items), std::move(onClose));
        };
        hooks.forceDisconnect = needs_.forceDisconnect;
        RequestRewardSeason(*links_.data.User(), *needs_.events(), *needs_.backend, replies_, std::move(hooks),
                            std::move(done));
        return true;
    };
    own.addWatchAdKeys = [this, ready](GameMode gameMode,
                                       std::function<void(const std::optional<Protocol::WatchAdKeysReply>&)> done) {
        if (!ready()) return false;
        AddWatchAdKeys(*needs_.backend, replies_, *links_.data.User(), gameMode, std::move(done));
        return true;
    };
    HomeActions& actions = links_.actions;
    if (!actions.claimDailyKeys) actions.claimDailyKeys = std::move(own.claimDailyKeys);
    if (!actions.claimStreamerGift) actions.claimStreamerGift = std::move(own.claimStreamerGift);
    if (!actions.claimGiftCode) actions.claimGiftCode = std::move(own.claimGiftCode);
    if (!actions.claimSeasonReward) actions.claimSeasonReward = std::move(own.claimSeasonReward);
    if (!actions.addWatchAdKeys) actions.addWatchAdKeys = std::move(own.addWatchAdKeys);
}

// Sets up the reminders first, then the mailbox, then the screens and popups. The popups are
// registered as factories, so their layouts are loaded when one is made and not here.
void HomeFeature::Open() {
    // The reminders plan themselves when the game is left, online only: play without an account has none.
    OfflineNotifyNeeds notify{.service = needs_.notifications ? *needs_.notifications : loggedNotifications_,
                              .localNow = needs_.localNow ? needs_.localNow : [] { return int64_t{0}; },
                              .text = needs_.text};
    // Zero seconds stands for no season to remind of: there is no player, or the play is local.
    offlineNotices_.Add(std::make_unique<OfflineSeasonEndNotify>(notify, [this]() -> int32_t {
        const ApplicationUser* user = links_.data.User();
        return user && !links_.data.PlayingFakeOrLocal() ? user->GetDurationSeason() : 0;
    }));
    offlineNotices_.Add(std::make_unique<OfflineRewardNotify>(notify, [] { return false; }));
    const auto serverNow = [this] {
        const ApplicationUser* user = links_.data.User();
        return user ? user->ServerTime() : 0.0;
    };
    // Reduces special events to their type, start and end. It is generic so that both reminders
    // below can use it on the containers they hold.
    const auto times = [](const auto& events) {
        std::vector<SpecialEventTimes> out;
        for (const DTSpecialEventModel& event : events)
            out.push_back({event.eventType, event.startTime, event.expireTime});
        return out;
    };
    offlineNotices_.Add(std::make_unique<OfflineSpecialEventNotify>(
        notify,
        [this] {
            const ApplicationUser* user = links_.data.User();
            return user && !links_.data.PlayingFakeOrLocal() && user->GetMainPlayer().currentlyInSpecialEvent;
        },
        [this, times] {
            const ApplicationUser* user = links_.data.User();
            return user ? times(user->CurrentSpecialEvents()) : std::vector<SpecialEventTimes>{};
        },
        serverNow));
    offlineNotices_.Add(std::make_unique<OfflineNewSpecialNotify>(
        notify,
        [this, times] {
            const ApplicationUser* user = links_.data.User();
            // The active events are keyed by id, so their values are first copied into a plain
            // list; without a player the list stays empty.
            std::vector<DTSpecialEventModel> events;
            if (user)
                for (const auto& [id, event] : user->DicActiveSpecialEvents()) events.push_back(event);
            return times(events);
        },
        serverNow));
    offlineNotices_.Add(std::make_unique<OfflineRepeatNotification>(notify, needs_.repeatNotifications));
    // The connection is kept in a member, because the notice has to keep arriving after Open
    // returns.
    if (needs_.pauseNotice)
        pauseHook_ = needs_.pauseNotice->Connect([this](bool paused) { OnApplicationPause(paused); });

    if (needs_.backend) {
        MailBox::Services services{
            .service = *needs_.backend, .readPref = needs_.readMailPref, .writePref = needs_.writeMailPref};
        // Set only when the needs supply it, so that otherwise the mailbox services keep their own
        // default.
        if (needs_.activeScene) services.activeScene = needs_.activeScene;
        mail_.emplace(std::move(services));
        // Passes the mailbox's news on to the feature's signal. Listeners connect to that signal
        // and not to the mailbox, so they can subscribe before the mailbox is made.
        mail_->onReceiveMail = [this] { mailChanged_.Emit(); };
    }
    UIScreenManager& screens = needs_.screens;
    // Registers a popup that needs nothing beyond its layout. The factory keeps the pointer and
    // not a copy of the text, so the name must stay valid as long as the registration; the class
    // constants passed below do.
    auto popup = [this, &screens](const char* name) {
        screens.RegisterPopup(name, [this, name](Engine::Object& parent) -> Engine::Object& {
            return needs_.loadPopup(parent, LayoutPath(name));
        });
    };
    // Without the home screen the popups below are still registered.
    if (needs_.showHome)
        screens.RegisterScreen(UIScreenType::HOME_SCREEN, [this](Engine::Object& parent) -> Engine::Object& {
            return needs_.loadPopup(parent, LayoutPath(NewHomeScreen::kLayout));
        });
    screens.RegisterPopup(PUChangeLanguage::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, LayoutPath(PUChangeLanguage::kPopupName));
        // Set on the finished object before it is returned, so the chooser has its reset by the
        // time the screen manager receives it.
        made.Require<PUChangeLanguage>().forceDisconnect = needs_.forceDisconnect;
        return made;
    });
    // The choice goes to the home tab of the screen it is opened over.
    screens.RegisterPopup(PUGameMode::kPopupName, [this, &screens](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, LayoutPath(PUGameMode::kPopupName));
        // Looked up each time the popup is made, since the current screen changes. Over a screen
        // that is not the home, or with no screen, the cast gives null and the popup gets no home
        // tab.
        auto* home = dynamic_cast<NewHomeScreen*>(screens.CurrentScreen());
        made.Require<PUGameMode>().home = home ? home->Home() : nullptr;
        return made;
    });
    screens.RegisterPopup(MailBoxPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, LayoutPath(MailBoxPopup::kPopupName));
        // The card is loaded below the popup and so belongs to its object tree. It is switched off
        // because it serves as the pattern for the list's entries and should not show as one
        // itself.
        Engine::Object& card = needs_.loadPopup(made, LayoutPath("mail_item"));
        card.SetActive(false);
        made.Require<MailBoxPopup>().itemTemplate = Engine::Ref<Engine::Object>(&card);
        return made;
    });
    popup(PUGameModeRules::kPopupName);
    popup(SettingManager::kPopupName);
    popup(PGiftOfLevelUp::kPopupName);
    popup(PUReceiveStreamerGift::kPopupName);
    popup(RewardSeasonEnd::kPopupName);
    popup(PUGiftCode::kPopupName);
    popup(PURating::kPopupName);
}

bool HomeFeature::ShowSeasonReward(std::function<void()> onClaimed) {
    UIScreenManager& screens = needs_.screens;
    const ApplicationUser* user = links_.data.User();
    const GameDataConfig* tables = links_.data.GameData();
    // Everything needed is checked before the popup is shown, so a refusal here leaves the screen
    // untouched.
    if (!user || !tables || !screens.HasPopup(RewardSeasonEnd::kPopupName)) return false;
    auto* popup = dynamic_cast<RewardSeasonEnd*>(&screens.ShowPopup(RewardSeasonEnd::kPopupName));
    if (!popup) return false;
    // The offer of a log-in is the server's: the arena the season ended in and what it pays, the player's own
    // league having started over already. A season whose countdown ran out here is not settled yet: the player's
    // arena is still the one it ends in, and the table tells what it pays.
    const DTSeasonInfoModel& season = user->seasonInfo;
    // An arena of 1 or more marks an offer from the server. With rewardArena 5, rewardCoin 200 and
    // rewardGem 10, row 5 gives the rank name and the offer is 200 and 10; with rewardArena 0 and
    // the player in arena 7, row 7 gives both name and amounts.
    const bool told = season.rewardArena >= 1;
    const Rules::ArenaItemConfig& arena =
        tables->leagueSystemConfig.Arena(told ? season.rewardArena : user->GetMainPlayer().arena);
    // A copy, so the server's amounts do not overwrite the table. Just coin and gem are replaced
    // below; whatever else the reward holds stays as the table has it.
    Rules::ArenaReward offered = arena.arenaReward;
    if (told) {
        offered.coin = season.rewardCoin;
        offered.gem = season.rewardGem;
    }
    popup->ShowOffer(arena.localizedRankName, offered);
    // Runs when the player claims, long after this call has returned, so the rank name and the
    // callback are held by value.
    popup->SetEventClaim([this, rank = arena.localizedRankName, onClaimed = std::move(onClaimed)] {
        // Shows the same popup a second time, now with the items that were paid, and hands onClose
        // to the screen manager along with it.
        auto showBox = [this, rank](std::vector<CollectedItem> items, std::function<void()> onClose) {
            UIScreenManager& shown = needs_.screens;
            if (auto* paid =
                    dynamic_cast<RewardSeasonEnd*>(&shown.ShowPopup(RewardSeasonEnd::kPopupName, std::move(onClose))))
                paid->ShowPaid(rank, items);
        };
        // The action receives a copy of onClaimed, so the original can still be called here when
        // the request is refused. That keeps whoever waits for the claim from being stuck.
        if (!links_.actions.claimSeasonReward || !links_.actions.claimSeasonReward(showBox, onClaimed)) {
            Base::Log::Error("home: the season's reward cannot be claimed without a backend");
            if (onClaimed) onClaimed();
        }
    });
    return true;
}

void HomeFeature::OnApplicationPause(bool paused) {
    if (paused) {
        // Planning needs a player with an account, whereas the clearing on return has no such
        // condition, so reminders planned earlier are taken back even if the player has changed
        // since.
        if (links_.data.User() && !links_.data.PlayingFakeOrLocal()) offlineNotices_.SetNewAllNotifycations();
    } else {
        offlineNotices_.ClearNewOfflineRewardNotify();
    }
}

void HomeFeature::BackendMessage(const Backend::ScriptMessage& message) {
    // Messages that arrive before Open, or in a run without a backend, find no mailbox and are
    // dropped.
    if (mail_) mail_->OnReceiveMail(message);
}

}  // namespace Game
