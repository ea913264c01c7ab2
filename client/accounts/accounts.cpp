/*
 * Joins the account, backend, cloud, save and login-screen objects of the client by filling their
 * callback fields and pointers. Open does the wiring in a fixed order: cloud and saves are built
 * first because later steps hand out their addresses, then come the login hooks, the waiting short
 * links, the outside accounts and the screens. Calls made before the backend is connected go
 * through a timed wait and are sent afterwards. Later, each showing of the menu checks the
 * game-service sign-in and whether local progress is due to move to an account. Most outside
 * objects are optional, so the lambdas test the pointers in needs_ when they run.
 */
#include "client/accounts/accounts.h"

#include <cstdio>
#include <utility>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/common/helper.h"
#include "client/data/config/constant.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "client/data/save/save_recovery.h"
#include "client/data/save/user_status.h"
#include "client/loading/loading_feature.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_load.h"

namespace Game {

namespace {

// The home screen's login of a local-data player: a second after the menu shows, behind the lock, once the
// backend answers (within a few seconds); without it the progress waits for a later menu and the menu goes on.
Engine::Routine AuthenSoon(AccountManager& accounts, BackendManager& backend, LoadingScene* loading,
                           std::function<void()> giveUp) {
    co_await Engine::Seconds(1.0);
    // Looked at again because the flag may have changed during the second's wait. This exit does
    // not call giveUp, so the caller's moving flag stays set; HoldsTheMenu copes by testing
    // IsPlayingDataLocal as well.
    if (!accounts.IsPlayingDataLocal) co_return;
    // Counted from here, after the first second: a menu shown at 0 s gives up at about 4 s.
    const double deadline = accounts.GetTime().RealTime() + 3.0;
    co_await Engine::Until([&] { return backend.IsBackendConnected() || accounts.GetTime().RealTime() > deadline; });
    // The wait ends on a link or on the deadline, so only this second look tells which of them
    // happened.
    if (!backend.IsBackendConnected()) {
        Base::Log::Info("account: the backend does not answer; the local progress moves at a later menu");
        giveUp();
        co_return;
    }
    // Locked only once a login is certain to be tried; on the give-up path the screen was never
    // locked and needs no release.
    if (loading) loading->LockScreen();
    accounts.Authen(AuthenType::ACCOUNT, false);
}

// A function asked for before the backend's link is up (a short link the game was opened with): the link is made
// first, for at most this long; a call without it fails as any call does.
constexpr double kFunctionLinkSeconds = 15.0;

// Runs then in both cases, link or timeout, so then must cope with a missing link itself. The two
// managers are held by reference across the suspension and must outlive the routine; then is taken
// by value so that it lives in the coroutine's own frame.
Engine::Routine WhenConnected(BackendManager& backend, AccountManager& accounts, std::function<void()> then) {
    const double deadline = accounts.GetTime().RealTime() + kFunctionLinkSeconds;
    co_await Engine::Until([&] { return backend.IsBackendConnected() || accounts.GetTime().RealTime() > deadline; });
    then();
}

// The function is a by-value parameter, so it stays alive in the coroutine while the delay runs.
Engine::Routine After(double seconds, std::function<void()> then) {
    co_await Engine::Seconds(seconds);
    then();
}

// Ties the login screen, drawn on the interface that outlives scenes, to the login scene: it goes with it.
class LoginSceneTie : public Engine::Component {
public:
    Engine::Ref<Engine::Object> screen;

private:
    // The screen may already be gone when the scene ends, so the reference is resolved at this
    // moment and an empty one is skipped.
    void OnDestroyed() override {
        if (Engine::Object* made = screen.Get()) GetScene().Destroy(*made);
    }
};

}  // namespace

AccountsFeature::AccountsFeature(AccountsNeeds needs) : needs_(std::move(needs)) {}

// The managers keep lambdas that capture this object and pointers into cloud_ and saves_, so it
// must stay at its address and alive for as long as they may use them.
void AccountsFeature::Open() {
    const std::filesystem::path cloudFolder =
        needs_.cloudFolder.empty() ? needs_.dataFolder / "cloud" : needs_.cloudFolder;
    cloud_.emplace(cloudFolder, needs_.deviceId);
    cloud_->playerName = [this] { return needs_.user ? needs_.user->GetMainPlayer().playerName : std::string(); };
    cloud_->saveDynamicLink = [this](const std::string& type, const std::string& value) {
        if (needs_.status) needs_.status->SaveDynamicLink(type, value);
    };
    cloud_->applyReferenceCode = [this](const std::string& code) {
        if (needs_.offline) needs_.offline->ApplyReferenceCode(code);
    };
    cloud_->callFunction = [this](const std::string& name, Backend::EventRequest arguments,
                                  DatabaseManager::FunctionCallback callback) {
        BackendManager* backend = needs_.backend;
        // WhenConnected needs both managers, so without either of them there is nothing to wait on
        // and the call goes straight through, as it does when the link is already up.
        if (!backend || !needs_.accounts || backend->IsBackendConnected()) {
            tavendor_.CallFunction(name, std::move(arguments), std::move(callback));
            return;
        }
        backend->Connect();
        backend->Start(WhenConnected(*backend, *needs_.accounts,
                                     [this, name, arguments = std::move(arguments), callback = std::move(callback)] {
                                         tavendor_.CallFunction(name, arguments, callback);
                                     }));
    };
    // Run after the callbacks above are set, so that they are in place for whatever it does.
    cloud_->InitDatabase();

    saves_.emplace(needs_.dataFolder);
    saves_->cloud = &*cloud_;
    saves_->Start([this] {
        // An offline player that already has its data is left alone; only an empty one is started
        // here.
        if (needs_.offline && !needs_.offline->isHaveData) needs_.offline->Start();
    });

    if (AccountManager* accounts = needs_.accounts) {
        accounts->accountSaveManager = &*saves_;
        accounts->cloud = &*cloud_;
        accounts->checkToLogin = [this] {
            if (needs_.loading) needs_.loading->CheckToLogin();
        };
        accounts->forceStopLoading = [this] {
            if (needs_.loading) needs_.loading->ForceStopLoading();
        };
        // The account dialogs, their close buttons hidden.
        accounts->showSyncDialog = [this](std::function<void()> ok) {
            ShowDialog(EDialogType::DIALOG_822, {}, std::move(ok), {});
        };
        accounts->showOldAccountDialog = [this](std::function<void()> ok) {
            ShowDialog(EDialogType::DIALOG_817, {}, std::move(ok), {});
        };
    }
    if (BackendManager* backend = needs_.backend) {
        backend->showSyncFailedDialog = [this](std::function<void()> ok) {
            ShowDialog(EDialogType::DIALOG_819, {}, std::move(ok), {});
        };
        // A session the service ended because the player logged in elsewhere: log in again (the full reset,
        // between frames), or quit.
        backend->showSessionTerminated = [this] {
            // The one account dialog wired here with two answers: the first function is the yes,
            // the second the no.
            ShowDialog(
                EDialogType::DIALOG_823, {},
                [this] {
                    if (needs_.forceDisconnect) needs_.forceDisconnect();
                },
                [this] {
                    Base::Log::Info("Quit game");
                    if (needs_.quit) needs_.quit();
                });
        };
    }
    WireLogins();
    // After the logins are wired: a short link is opened at the backend.
    for (const std::string& link : needs_.openLinks) cloud_->ProcessDynamicLink(link);
    WireOutsideAccounts();
    OpenScreens();
}

// Chooses a provider for each outside account, fills in the login objects and only then starts
// them. Their requests to the server go out through CallIdentity.
void AccountsFeature::WireOutsideAccounts() {
    const auto toast = [this](const std::string& text) {
        if (needs_.screens) needs_.screens->ShowToastSetSuccess(text);
    };
    const auto call = [this](const std::string& function, Base::JsonValue attributes, Services::IdentityDone done) {
        CallIdentity(function, std::move(attributes), std::move(done));
    };
    if (needs_.identities && needs_.identities->social) localSocialLogin_.emplace(*needs_.identities->social, call);
    if (needs_.identities && needs_.identities->gameService)
        localGameService_.emplace(*needs_.identities->gameService, call);
    // Falls back to the stand-by member, so provider is never null. The cast gives both branches
    // of the conditional one common pointer type.
    facebook_.provider =
        localSocialLogin_ ? static_cast<Services::SocialLoginProvider*>(&*localSocialLogin_) : &noSocialLogin_;
    facebook_.backend = needs_.backend;
    facebook_.accounts = needs_.accounts;
    facebook_.applicationUser = needs_.user;
    facebook_.status = needs_.status;
    facebook_.countBattleDataLocal = needs_.countBattleDataLocal;
    facebook_.toast = toast;
    facebook_.text = needs_.text;
    facebook_.showDialog = [this](EDialogType type, std::function<void()> yes, std::function<void()> no) {
        ShowDialog(type, {}, std::move(yes), std::move(no));
    };
    facebook_.after = [this](double seconds, std::function<void()> then) {
        // The delay runs as a routine of the backend manager; with no backend the function is
        // dropped and never runs.
        if (needs_.backend) needs_.backend->Start(After(seconds, std::move(then)));
    };
    facebook_.Init();

    gameService_.provider =
        localGameService_ ? static_cast<Services::GameServiceProvider*>(&*localGameService_) : &noGameService_;
    gameService_.backend = needs_.backend;
    gameService_.accounts = needs_.accounts;
    gameService_.status = needs_.status;
    gameService_.countBattleDataLocal = needs_.countBattleDataLocal;
    gameService_.toast = toast;
    gameService_.text = needs_.text;
    gameService_.logPassTutorial = [this] {
        if (needs_.accounts && needs_.accounts->logPassTutorial) needs_.accounts->logPassTutorial();
    };
    gameService_.Start();

    // Adds to the same hooks structure that WireLogins filled earlier, leaving the fields set
    // there untouched.
    if (BackendManager* backend = needs_.backend) {
        BackendManager::LoginHooks& hooks = backend->loginHooks;
        hooks.gameServiceLogout = [this] { gameService_.Logout(); };
        hooks.gameServiceWelcome = [this] { gameService_.AchivementWelcome(); };
        hooks.socialLinkedElsewhere = [this](const std::string& holder) { facebook_.HandleOtherPlayerLinkFB(holder); };
    }
}

// The result reaches done in one of two shapes: a pointer to the script data with an empty text,
// or null with a text saying why. A call without a link waits for one first, up to
// kFunctionLinkSeconds.
void AccountsFeature::CallIdentity(const std::string& function, Base::JsonValue attributes,
                                   Services::IdentityDone done) {
    BackendManager* backend = needs_.backend;
    if (!backend || !needs_.accounts) {
        done(nullptr, "the game has no backend");
        return;
    }
    auto send = [this, function, attributes = std::move(attributes), done = std::move(done)] {
        // Checked at sending time because WhenConnected also runs this after a timeout, when there
        // may still be no link.
        Backend::ServiceClient* service = needs_.backend->Service();
        if (!service || !needs_.backend->IsBackendConnected()) {
            done(nullptr, "the server does not answer");
            return;
        }
        Backend::EventRequest request = Backend::EventRequest::Function(function);
        // Each attribute is read as a string and sent as one, so callers must pass an object whose
        // values are strings.
        for (const auto& [name, value] : attributes.AsObject()) request.SetString(name, value.AsString());
        identityReplies_.Send(*service, std::move(request), [done](const Backend::Reply& reply) {
            if (reply.HasErrors()) {
                done(nullptr, reply.Errors().ToText());
                return;
            }
            // The data belongs to a reply lent to this callback, so a receiver that needs it later
            // should keep its own copy.
            done(&reply.ScriptData(), {});
        });
    };
    if (backend->IsBackendConnected()) {
        send();
        return;
    }
    backend->Connect();
    backend->Start(WhenConnected(*backend, *needs_.accounts, std::move(send)));
}

// Starts a game-service login only when the player is on a real account, has not disconnected the
// service, is not connected now and no Email is held.
void AccountsFeature::CheckGameServiceSignIn() {
    AccountManager* accounts = needs_.accounts;
    if (!accounts || !needs_.status) return;
    if (accounts->CheckPlayingFakeOrDataLocal() || needs_.status->IsDisconnectedService()) {
        Base::Log::Info("Dont need login service");
        return;
    }
    if (gameService_.IsConnected()) return;
    const AccountUser* account = accounts->CurrentAccount();
    Base::Log::Error("Check login service - {} - {}", gameService_.Email, account ? account->email : std::string());
    if (!gameService_.Email.empty()) return;
    gameService_.Logout();
    gameService_.Login(nullptr);
}

// Runs last in Open, since it takes the addresses of saves_ and cloud_, which must have been built
// by then.
void AccountsFeature::OpenScreens() {
    tavendor_.backend = needs_.backend;
    tavendor_.accounts = needs_.accounts;
    tavendor_.applicationUser = needs_.user;
    tavendor_.saves = &*saves_;
    tavendor_.isInLoginScene = [this] { return needs_.loading && needs_.loading->CheckIsInLoginScene(); };
    tavendor_.lockScreen = [this] {
        if (needs_.loading) needs_.loading->LockScreen();
    };
    tavendor_.loadingLogin = [this] {
        if (needs_.loading) needs_.loading->LoadingLogin();
    };
    tavendor_.showLinkFailed = [this] { ShowDialog(EDialogType::DIALOG_819, {}, [] {}, {}); };

    links_.tavendor = &tavendor_;
    links_.accounts = needs_.accounts;
    links_.backend = needs_.backend;
    links_.user = needs_.user;
    links_.cloud = &*cloud_;
    // Copies the function set on tavendor_ above, so that assignment has to come first.
    links_.isInLoginScene = tavendor_.isInLoginScene;
    links_.showDialog = [this](EDialogType type, std::vector<std::string> params) {
        ShowDialog(type, std::move(params), [] {}, {});
    };
    links_.askDialog = [this](EDialogType type, std::vector<std::string> params, std::function<void()> yes) {
        ShowDialog(type, std::move(params), std::move(yes), {});
    };
    links_.toast = [this](const std::string& text) {
        if (needs_.screens) needs_.screens->ShowToastSetSuccess(text);
    };
    links_.doneLoading = [this] {
        if (needs_.loading) needs_.loading->DoneLoading(0.15);
    };
    links_.reportLoginQuest = needs_.reportLoginQuest;
    links_.text = needs_.text;
    links_.load = needs_.loadLayout;
    links_.openPopup = [this](const char* name) {
        if (needs_.screens) needs_.screens->ShowPopup(name);
    };

    if (needs_.screens && needs_.loadLayout) RegisterAccountPopups(*needs_.screens, needs_.loadLayout);
    if (needs_.backend && needs_.screens)
        needs_.backend->loginHooks.showMakerAccountPopup = [this] { needs_.screens->ShowPopup(kPopupTvidHome); };
    if (!needs_.scene || !needs_.makeScreen) return;
    Engine::SceneDefinition login;
    login.build = [this](Engine::Scene& scene) {
        Engine::Object& screen = needs_.makeScreen("login_screen");
        // The tie object lives in the login scene while the screen does not; when the scene is
        // destroyed, the tie destroys the screen made for it.
        scene.Create("LoginScene", nullptr, [&](Engine::Object& o) { o.Add<LoginSceneTie>().screen = screen; });
        std::printf("account: the login screen\n");
        std::fflush(stdout);
    };
    needs_.scene->Define(Constant::SCENE_NAME_LOGGING, std::move(login));
}

// Opens the dialog, then attaches its answers and hides the close button. An empty no selects the
// one-answer form of SetEvent. Where there is no dialog system, neither function is called, so a
// caller must not count on an answer.
void AccountsFeature::ShowDialog(EDialogType type, std::vector<std::string> params, std::function<void()> yes,
                                 std::function<void()> no) {
    if (!needs_.dialog) return;
    DialogSystem& dialog = needs_.dialog();
    dialog.ShowDialog(type, params);
    if (no) {
        dialog.SetEvent(std::move(yes), std::move(no));
    } else {
        dialog.SetEvent(std::move(yes));
    }
    dialog.SetActiveButtonClose(false);
    std::printf("account: dialog %s\n", Base::EnumToString(type).c_str());
    std::fflush(stdout);
}

void AccountsFeature::WireLogins() {
    BackendManager* backend = needs_.backend;
    if (!backend) return;
    BackendManager::LoginHooks& hooks = backend->loginHooks;
    // The id is captured by value, so this hook does not reach back into needs_.
    hooks.deviceId = [id = needs_.deviceId] { return id; };
    hooks.showDialog = [this](EDialogType type, std::vector<std::string> params, std::function<void()> yes,
                              std::function<void()> no) {
        ShowDialog(type, std::move(params), std::move(yes), std::move(no));
    };
    // Functions assigned directly like this are copied as they stand now; a later change to needs_
    // would not reach them, unlike the lambdas that read needs_ when called.
    hooks.quit = needs_.quit;
    hooks.logNewUser = needs_.logNewUser;
    hooks.connectRealtime = needs_.connectRealtime;
    hooks.forceStopLoading = [this] {
        if (needs_.loading) needs_.loading->ForceStopLoading();
    };
    hooks.showNewVersion = [this] {
        if (needs_.loading) needs_.loading->ShowPopupNewVersion();
    };
    hooks.formatDate = [](int64_t seconds) { return Helper::GetDayByTimestamp(seconds); };
    hooks.applyLoadedScene = needs_.applyLoadedScene;
    hooks.applyBoosts = needs_.applyBoosts;
    hooks.sendPlayerProfile = needs_.sendPlayerProfile;
    hooks.resetBots = needs_.resetBots;
    hooks.loginOrMenuScene = [this] { return needs_.loading && needs_.loading->CheckCanShowLoginTavendor(); };
    hooks.loadingLogin = [this] {
        if (needs_.loading) needs_.loading->LoadingLogin();
    };
}

bool AccountsFeature::HoldsTheMenu() const {
    return movingProgress_ && needs_.accounts && needs_.accounts->IsPlayingDataLocal;
}

void AccountsFeature::MenuShown() {
    MoveProgressWhenDue();
    TellSaveRecovery();
}

// Clears the hold left from an earlier menu, then sets it again only if a move really begins, so
// each early return lets the menu go on.
void AccountsFeature::MoveProgressWhenDue() {
    AccountManager* accounts = needs_.accounts;
    movingProgress_ = false;
    CheckGameServiceSignIn();
    if (!accounts || !accounts->IsPlayingDataLocal || !needs_.offline) return;
    const auto& main = needs_.offline->DataModel().mainDataFake;
    // Missing main data or match record counts as no battles played.
    const int32_t battles = main && main->playerMatch ? main->playerMatch->battle : 0;
    // Without the hook the threshold is 3: with 2 battles the method returns below, with 3 it goes
    // on.
    const int32_t needed = needs_.countBattleDataLocal ? needs_.countBattleDataLocal() : 3;
    if (battles < needed) return;
    Base::Log::Info("account: {} local battles played, the progress goes to an account", battles);
    if (!needs_.backend) return;
    needs_.backend->Connect();
    // Set before the routine starts, so that giveUp, which clears it and resumes the menu, cannot
    // be overwritten by this line.
    movingProgress_ = true;
    accounts->Start(AuthenSoon(*accounts, *needs_.backend, needs_.loading, [this] {
        movingProgress_ = false;
        if (needs_.resumeMenu) needs_.resumeMenu();
    }));
}

void AccountsFeature::TellSaveRecovery() {
    // The flag is raised before looking for a notice, so the check happens once in this object's
    // life, even when nothing was found or no dialog could be shown.
    if (std::exchange(recoveryTold_, true)) return;
    const std::optional<SaveRecoveryNotice> notice = NoticeOf(needs_.saveFiles);
    if (!notice) return;
    Base::Log::Warn("telling the player of damaged save files ({}): {}", Base::EnumToString(notice->dialog),
                    notice->files);
    // Goes to the dialog system directly instead of through the ShowDialog method above, so no
    // answers are attached and the close button is not hidden.
    if (needs_.dialog) needs_.dialog().ShowDialog(notice->dialog, {notice->files});
}

}  // namespace Game
