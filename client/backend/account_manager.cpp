/*
 * Settles how the run plays and hands over to the loading screen through callbacks that may be
 * unset. The start-up check and the tutorial choice share one routine handle, so starting either
 * stops the one under way. The choice sets a play-mode flag or starts the tutorial, and the
 * reconnect and data-filling paths read those flags later to tell offline play from play on the
 * backend.
 */
#include "client/backend/account_manager.h"

#include <fmt/format.h>

#include "client/ads/analytic_manager.h"
#include "client/backend/backend_manager.h"
#include "client/data/player/application_user.h"
#include "client/data/save/offline_player.h"
#include "platform/base/log.h"

namespace Game {

void AccountManager::OnCreated() {
    Register(*this);
    IsDoneCheckOldAccount = false;
}

void AccountManager::OnStart() { CheckAndAuthen(); }

// Offline play counts as authenticated, so a caller that checks this can go on without a backend;
// a null backend alone reads as not logged in.
bool AccountManager::IsAuthenSuccess() const {
    return IsPlayingDataLocal || IsPlayWithFakeData || (backend && backend->isAuthenSuccess);
}

void AccountManager::CheckAndAuthen() {
    // Cleared before the routine starts, since the routine sets the flag of the mode it chooses.
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    IsPlayingDataLocal = false;
    checking_.Stop();
    checking_ = Start(DoCheckAndAuthen());
}

Engine::Routine AccountManager::DoCheckAndAuthen() {
    // No account can be saved yet, so the run goes to the tutorial choice.
    accountUser_.reset();
    co_await ShowTutorial();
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
    // The step is read only once the offline player reports its data.
    co_await Engine::Until([this] { return offlinePlayer->isHaveData; });
    const int32_t step = offlinePlayer->TutorialCurrentStep();
    // Fake data is the play between the tutorial battle and the menus' tutorial: a build without the tutorial
    // plays every step on local data, and leaves the stored step as it is.
    if (!loadingTutorial) {
        Base::Log::Info("account: tutorial step {}, but this build has no tutorial; playing on local data", step);
        PlayDataLocal();
        co_return;
    }
    // A step equal to STEP_FINISH_TUTORIAL_GAME is not past it and still goes to the tutorial
    // below; STEP_FINAL itself already counts as local data.
    if (step > UserDataFakeManager::STEP_FINISH_TUTORIAL_GAME) {
        if (step < UserDataFakeManager::STEP_FINAL) {
            IsPlayWithFakeData = true;
            if (loadingStart) loadingStart();
        } else {
            PlayDataLocal();
        }
        co_return;
    }
    loadingTutorial();
    // The flag is cleared in OnCreated alone, so a tutorial choice started again later skips this
    // check.
    if (!IsDoneCheckOldAccount) co_await DoCheckOldAccount();
}

Engine::Routine AccountManager::DoCheckOldAccount() {
    // The cloud list of the device's accounts comes with the accounts; until then it holds no entry.
    IsHaveOldAccount = false;
    IsDoneCheckOldAccount = true;
    co_return;
}

void AccountManager::LoadOldAccount() {
    if (!IsHaveOldAccount) return;
    if (!showOldAccountDialog) {
        Base::Log::Error("account: the old account of this device cannot be offered without its dialog");
        return;
    }
    if (backend) backend->Connect();
    if (analytics) analytics->LogPassTutorial();
    showOldAccountDialog([this] {
        if (unloadAllAssetBundle) unloadAllAssetBundle();
        IsPlayWithFakeData = false;
        IsPlayingTutorial = false;
        if (shutDownRunners) shutDownRunners();
        // Read when OK is pressed, not when the offer is made. With no account at all the start
        // sequence runs, as for one not logged out.
        if (accountUser_ && accountUser_->status == LoginStatus::LOGOUT) {
            if (loadingLogin) loadingLogin();
        } else if (loadingStart) {
            loadingStart();
        }
    });
}

void AccountManager::Authen(AuthenType authenType, bool isCreateNewAccount) {
    if (backend) backend->Connect();
    Base::Log::Info("account: no login of type {} in this build (new account: {})", authenType, isCreateNewAccount);
}

void AccountManager::AuthenWhenReconnect() {
    isReconnectingToGame = true;
    if (CheckPlayingFakeOrDataLocal()) {
        ParseDataTutorial();
    } else {
        Authen(AuthenType::ACCOUNT, false);
    }
}

void AccountManager::ParseDataTutorial() {
    if (!applicationUser || !offlinePlayer) return;
    // Fake data wins if both flags are set; with neither set the record is still read as local
    // data.
    applicationUser->ParseDataApplication(*offlinePlayer,
                                          IsPlayWithFakeData ? PlayMode::FAKE_DATA : PlayMode::DATA_LOCAL, localShop);
    if (initListBot) initListBot();
}

void AccountManager::SaveEmailService(const std::string& email) {
    if (accountUser_) accountUser_->email = email;
}

void AccountManager::CreateAccount() {
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    IsPlayingDataLocal = false;
    if (loadingStart) loadingStart();
}

void AccountManager::PlayDataLocal() {
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    IsPlayingDataLocal = true;
    if (loadingStart) loadingStart();
}

void AccountManager::SyncAccountToServer() {
    if (unlockScreen) unlockScreen();
    if (!showSyncDialog) {
        Base::Log::Error("account: the offline progress cannot be moved to an account without its dialog");
        return;
    }
    showSyncDialog([this] {
        // CreateAccount comes last, because it starts the loading sequence: the offline world, the
        // player's id and the old connection are dealt with before that.
        if (leaveOfflineWorld) leaveOfflineWorld();
        if (applicationUser && deviceId) applicationUser->GetMainPlayer().id = deviceId();
        if (backend) backend->DisConnect(true);
        CreateAccount();
    });
}

}  // namespace Game
