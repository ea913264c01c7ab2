/*
 * Chooses what the player enters: a saved account, an account the cloud remembers for this device,
 * the tutorial, or play on fake or local data. The choice is made in routines that wait for saved
 * data, then set the mode flags and accountUser_ and call one of the loading callbacks. Routines
 * begun through CheckAndAuthen, StartTutorialChoice and StartLoginWithout share checking_, and
 * each stops the previous one first, so two choices do not run side by side. Most callbacks and
 * collaborators are optional and are tested before use.
 */
#include "client/backend/logins/account_manager.h"

#include <fmt/format.h>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/database_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "platform/base/log.h"

namespace Game {

void AccountManager::OnCreated() {
    Register(*this);
    IsDoneCheckOldAccount = false;
}

void AccountManager::OnStart() { CheckAndAuthen(); }

// Local and fake play count as authenticated without a server; otherwise the backend's own flag
// decides.
bool AccountManager::IsAuthenSuccess() const {
    return IsPlayingDataLocal || IsPlayWithFakeData || (backend && backend->isAuthenSuccess);
}

void AccountManager::CheckAndAuthen() {
    // The flags are cleared before the routine starts, so a mode left from an earlier run cannot
    // make IsAuthenSuccess true while the new check waits.
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    IsPlayingDataLocal = false;
    checking_.Stop();
    checking_ = Start(DoCheckAndAuthen());
}

Engine::Routine AccountManager::DoCheckAndAuthen() {
    const double deadline = GetTime().RealTime() + 3.0;
    // Waits for the saved accounts, but no longer than 3.0 on the real-time clock; past that, the
    // player is treated as having no account and goes to the tutorial choice.
    co_await Engine::Until([this, deadline] {
        return !accountSaveManager || accountSaveManager->isHaveData || GetTime().RealTime() > deadline;
    });
    accountUser_.reset();
    // A copy of the saved entry, so later changes to accountUser_ do not reach the save manager's
    // own record.
    if (accountSaveManager && accountSaveManager->isHaveData && accountSaveManager->CurrentAcc())
        accountUser_ = std::make_shared<AccountUserSave>(*accountSaveManager->CurrentAcc());
    if (!accountSaveManager || !accountSaveManager->IsHaveAccount() || !accountUser_) {
        co_await ShowTutorial();
        co_return;
    }
    if (backend) backend->Connect();
    Base::Log::Info("account: the saved account of player {} ({})", accountUser_->userId,
                    accountUser_->status == LoginStatus::LOGOUT ? "logged out" : "logged in");
    if (accountUser_->status == LoginStatus::LOGOUT) {
        if (loadingLogin) loadingLogin();
    } else if (checkToLogin) {
        checkToLogin();
    }
}

void AccountManager::StartTutorialChoice() {
    checking_.Stop();
    checking_ = Start(ShowTutorial());
}

Engine::Routine AccountManager::ShowTutorial() {
    if (!offlinePlayer) {
        PlayDataLocal();
        co_return;
    }
    // Unlike the wait for accounts, this one has no deadline: the stored step has to be known
    // before a mode can be chosen.
    co_await Engine::Until([this] { return offlinePlayer->isHaveData; });
    const int32_t step = offlinePlayer->TutorialCurrentStep();
    // Fake data is the play between the tutorial battle and the menus' tutorial: a build without the tutorial
    // plays every step on local data, and leaves the stored step as it is.
    if (!loadingTutorial) {
        Base::Log::Info("account: tutorial step {}, but this build has no tutorial; playing on local data", step);
        PlayDataLocal();
        co_return;
    }
    // Steps up to and including STEP_FINISH_TUTORIAL_GAME fall through to the tutorial, those
    // strictly between it and STEP_FINAL play on fake data, and STEP_FINAL or later plays on local
    // data.
    if (step > UserDataFakeManager::STEP_FINISH_TUTORIAL_GAME) {
        if (step < UserDataFakeManager::STEP_FINAL) {
            IsPlayWithFakeData = true;
            if (loadingStart) loadingStart();
        } else {
            PlayDataLocal();
        }
        co_return;
    }
    // The tutorial starts loading before the cloud is asked, so the player does not wait for that
    // answer. DoCheckOldAccount reads IsPlayingTutorial only after its own wait and so goes by the
    // state at that moment.
    loadingTutorial();
    if (!IsDoneCheckOldAccount) co_await DoCheckOldAccount();
}

Engine::Routine AccountManager::DoCheckOldAccount() {
    if (!cloud) {
        IsHaveOldAccount = false;
        IsDoneCheckOldAccount = true;
        co_return;
    }
    co_await cloud->LoadData();
    const AccountCloud* last = cloud->GetLastAccount();
    IsHaveOldAccount = false;
    if (last && last->type != AccountType::NONE) {
        IsHaveOldAccount = true;
        accountUser_ = std::make_shared<AccountCloud>(*last);
        Base::Log::Info("account: this device played as player {} before", last->userId);
        // Outside the tutorial the old account is entered at once. During it, only
        // IsHaveOldAccount and accountUser_ are set, and LoadOldAccount can offer the account
        // later.
        if (!IsPlayingTutorial) {
            // A device account goes straight to loading whatever its status; the other types stop
            // the current loading first and go to the login when they were logged out.
            if (last->type == AccountType::DEVICE) {
                if (unloadAllAssetBundle) unloadAllAssetBundle();
                if (loadingStart) loadingStart();
            } else {
                if (forceStopLoading) forceStopLoading();
                if (unloadAllAssetBundle) unloadAllAssetBundle();
                if (last->status == LoginStatus::LOGOUT) {
                    if (loadingLogin) loadingLogin();
                } else if (loadingStart) {
                    loadingStart();
                }
            }
            // Leaves IsDoneCheckOldAccount false, so a later ShowTutorial that reaches the
            // tutorial asks the cloud again.
            co_return;
        }
    }
    IsDoneCheckOldAccount = true;
}

Engine::Routine AccountManager::LoginWithout() {
    if (backend) backend->DisConnect(true);
    if (!IsDoneCheckOldAccount) {
        // The cloud's accounts have to be loaded before GetAccountByType looks among them; a check
        // finished earlier has already done so.
        if (cloud) co_await cloud->LoadData();
        IsDoneCheckOldAccount = true;
    }
    co_await Engine::Until([this] { return IsDoneCheckOldAccount; });
    if (const AccountCloud* device = cloud ? cloud->GetAccountByType(AccountType::DEVICE) : nullptr) {
        accountUser_ = std::make_shared<AccountCloud>(*device);
        if (checkToLogin) checkToLogin();
        co_return;
    }
    accountUser_.reset();
    // The reset comes before ShowTutorial, which picks the mode from the offline player's stored
    // step. As IsDoneCheckOldAccount is true by now, that call does not search for an old account
    // again.
    if (offlinePlayer) offlinePlayer->ResetData();
    IsHaveOldAccount = false;
    co_await ShowTutorial();
}

void AccountManager::StartLoginWithout() {
    checking_.Stop();
    checking_ = Start(LoginWithout());
}

void AccountManager::SaveAccount(const std::string& userId, const UserInfoAuthen& userInfo, AccountType accountType) {
    // Without an application user there is no server time, and the account is saved with time 0.
    const double now = applicationUser ? applicationUser->ServerTime() : 0.0;
    auto saved = std::make_shared<AccountUserSave>(userId, userInfo, accountType, LoginStatus::LOGIN, now);
    if (accountSaveManager) accountSaveManager->SaveAccount(*saved);
    accountUser_ = std::move(saved);
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
}

void AccountManager::LoadOldAccount() {
    if (!IsHaveOldAccount) return;
    if (!showOldAccountDialog) {
        Base::Log::Error("account: the old account of this device cannot be offered without its dialog");
        return;
    }
    if (backend) backend->Connect();
    if (logPassTutorial) logPassTutorial();
    // Nothing is unloaded or switched until the dialog calls back. The callback holds this, so the
    // manager has to outlive the dialog, and it reads the status of accountUser_ as it is at that
    // moment.
    showOldAccountDialog([this] {
        if (unloadAllAssetBundle) unloadAllAssetBundle();
        IsPlayWithFakeData = false;
        IsPlayingTutorial = false;
        if (shutDownRunners) shutDownRunners();
        if (accountUser_ && accountUser_->status == LoginStatus::LOGOUT) {
            if (loadingLogin) loadingLogin();
        } else if (loadingStart) {
            loadingStart();
        }
    });
}

void AccountManager::Authen(AuthenType authenType, bool isCreateNewAccount) {
    if (!backend) return;
    backend->Connect();
    switch (authenType) {
        case AuthenType::ACCOUNT:
        case AuthenType::ACCOUNT_TAVENDOR:
            // Both account types log in as ACCOUNT; without a current user the name and password
            // are empty.
            backend->Start(backend->LoginByAccount(accountUser_ ? accountUser_->userName : std::string(),
                                                   accountUser_ ? accountUser_->pwd : std::string(),
                                                   AuthenType::ACCOUNT));
            break;
        case AuthenType::DEVICE:
            // A device login needs either an explicit wish for a new account or a passed tutorial;
            // otherwise only the connection is opened.
            if (isCreateNewAccount || (offlinePlayer && offlinePlayer->IsPassTutorial()))
                backend->Start(backend->LoginByDevice());
            break;
        default:
            break;
    }
}

void AccountManager::AuthenWhenReconnect() {
    isReconnectingToGame = true;
    // Play on fake or local data has no server session to resume, so its data is parsed again from
    // the offline player instead.
    if (CheckPlayingFakeOrDataLocal()) {
        ParseDataTutorial();
    } else {
        Authen(AuthenType::ACCOUNT, false);
    }
}

void AccountManager::ParseDataTutorial() {
    if (!applicationUser || !offlinePlayer) return;
    // Anything other than fake play is parsed as local data. The bots are set up afterwards, once
    // the application data is in place.
    applicationUser->ParseDataApplication(*offlinePlayer,
                                          IsPlayWithFakeData ? PlayMode::FAKE_DATA : PlayMode::DATA_LOCAL, localShop);
    if (initListBot) initListBot();
}

void AccountManager::SaveEmailService(const std::string& email) {
    // Changes only the record in memory; nothing is written to the save here.
    if (accountUser_) accountUser_->email = email;
}

void AccountManager::CreateAccount() {
    // With all three modes off, IsAuthenSuccess depends on the backend alone.
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    IsPlayingDataLocal = false;
    if (loadingStart) loadingStart();
}

void AccountManager::PlayDataLocal() {
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    // Set before loadingStart, so that whatever it starts already finds IsAuthenSuccess true
    // without a server.
    IsPlayingDataLocal = true;
    if (loadingStart) loadingStart();
}

void AccountManager::SyncAccountToServer() {
    // Comes before the dialog test, so the screen is unlocked even when the sync cannot be
    // offered.
    if (unlockScreen) unlockScreen();
    if (!showSyncDialog) {
        Base::Log::Error("account: the offline progress cannot be moved to an account without its dialog");
        return;
    }
    showSyncDialog([this] {
        if (leaveOfflineWorld) leaveOfflineWorld();
        // The main player takes the device's id before CreateAccount starts loading again, with
        // the offline world left and the old connection dropped by then.
        if (applicationUser && deviceId) applicationUser->GetMainPlayer().id = deviceId();
        if (backend) backend->DisConnect(true);
        CreateAccount();
    });
}

}  // namespace Game
