// The home feature as the app runs it: the home screen with its tabs and top bar, the mode choice, the settings
// with the language chooser (whose new language resets the game into it), the mailbox and its list, the
// level-up gift and the rating question. The feature keeps the run's mailbox: it is fetched when the home tab
// first shows with an account, and the backend's pushed "Mail" lands in it while the menu is up. It also plans
// the reminders of the season's end, the shop's free boxes and the weekly messages when the game goes to the
// background, and takes them back when it returns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/backend/mail_box.h"
#include "client/common/feature.h"
#include "client/home/character_menu.h"  // offers CharacterMenu
#include "client/home/home_screen.h"     // offers NewHomeScreen, HomeContentBase
#include "client/home/popups/home_links.h"
#include "client/home/settings/offline_notify.h"
#include "client/home/top_bar/share_toast_view.h"  // offers ShareToastView
#include "platform/backend/service_client.h"
#include "platform/base/signal.h"
#include "platform/engine/core/signal.h"
#include "platform/services/link_opener.h"
#include "platform/services/local_notifications.h"

namespace Engine {
class LayoutTypes;
class Object;
}  // namespace Engine

namespace Game {

struct ScreenServices;
class GSEventConfig;
class UIScreenManager;

struct HomeNeeds {
    // The screen manager the home and its popups are shown on; it outlives the feature.
    UIScreenManager& screens;
    // Makes the popup of a layout path below its parent, its buttons sounding.
    std::function<Engine::Object&(Engine::Object& parent, const std::string& path)> loadPopup;
    // The full reset of the client, asked for between frames.
    std::function<void()> forceDisconnect;
    // The system's pause notice, at which the reminders are planned and taken back; none: the home hears none.
    Engine::Signal<bool>* pauseNotice = nullptr;
    // The backend the mailbox and the player's requests of the home's screens ask; none plays without mail.
    Backend::ServiceClient* backend = nullptr;
    // The backend's event table, once the run has its backend client; until then no request goes out.
    std::function<const GSEventConfig*()> events;
    // Takes the streamer's gift link the game was opened with, once; empty when none waits.
    std::function<std::string()> takeStreamerLink;
    // The preference text of the mail seen, and its writer.
    std::function<std::optional<std::string>()> readMailPref;
    std::function<void(const std::string&)> writeMailPref;
    // Whether the menu shows the home screen; without it the menu's start goes straight on (a developer's quick
    // play of the match named on the command line).
    bool showHome = true;
    // The scene that is active, which pushed mail is taken in.
    std::function<std::string()> activeScene;
    // Where the reminders go; none keeps them in the desktop's stand-in, which logs them.
    Services::LocalNotifications* notifications = nullptr;
    // What opens the community's pages; none leaves them to the desktop's stand-in, which prints and logs them.
    Services::LinkOpener* linkOpener = nullptr;
    // The local wall clock (see offline_notify.h), the words of the reminders and the weekly messages.
    std::function<int64_t()> localNow;
    std::function<std::string(const std::string& key)> text;
    std::function<Protocol::RepeatLocalNotifcation()> repeatNotifications;
    // What the home's screens read of the run and ask of it (home_links.h); the feature adds its own layouts
    // and mailbox, and the player's requests (the day's keys, gifts, the season's reward, the keys of an
    // advert) that these leave empty.
    HomeData data;
    HomeActions actions;
};

class HomeFeature final : public Feature {
public:
    explicit HomeFeature(HomeNeeds needs);
    HomeFeature(const HomeFeature&) = delete;
    HomeFeature& operator=(const HomeFeature&) = delete;

    // Registers the home screen and the popups.
    void Open() override;
    void BackendMessage(const Backend::ScriptMessage& message) override;

    // What the home's screens work with: the needs' data and actions, and the feature's own.
    const HomeLinks* LinksForScreens() const { return &links_; }
    MailBox* Mail() { return mail_ ? &*mail_ : nullptr; }
    // The menu scene was opened: a new visit of the home begins.
    void NewMenuVisit() { ++links_.menuVisit; }
    UserOfflineNotiManager& OfflineNotices() { return offlineNotices_; }
    // The links the desktop's stand-in was asked to open, in order.
    const std::vector<std::string>& LinksOpenedHere() const { return loggedLinks_.Opened(); }
    // Opens the season-end reward popup over the screen of the moment, with the arena the player ended the season
    // in; its claim asks the server and runs `onClaimed` once the reply is handled. False when it cannot open (no
    // popup, no player data).
    bool ShowSeasonReward(std::function<void()> onClaimed);
    // The game went to the background (true) or came back.
    void OnApplicationPause(bool paused);
    // What the home keeps for the run: a battle's reward screen makes the next reward waves wait longer, and a
    // rejoin into a match holds the shop's promotion back.
    HomeRunState& RunState() { return runState_; }
    void WaitLongerAfterBattle() { runState_.s_delayFly = HomeRunState::DELAY_FLY_BACK_FROM_BATTLE; }
    void HoldShopPromotion() { runState_.shownPromoteDialog = true; }

private:
    void PlayerRequests();

    HomeNeeds needs_;
    HomeLinks links_;
    HomeRunState runState_;
    std::optional<MailBox> mail_;
    Base::Signal<> mailChanged_;
    Services::LoggedNotifications loggedNotifications_;
    Services::LoggedLinks loggedLinks_;
    UserOfflineNotiManager offlineNotices_;
    Engine::ScopedConnection pauseHook_;
    // The replies to the player's requests the home's screens send; they end with the feature.
    Backend::ReplyScope replies_;
};

// The home's screen components, for the layouts: each is handed the interface's services and the home's links.
void AddHomeScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
