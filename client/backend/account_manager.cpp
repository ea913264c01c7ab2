#include "client/backend/account_manager.h"

#include <fmt/format.h>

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

bool AccountManager::IsAuthenSuccess() const {
    return IsPlayingDataLocal || IsPlayWithFakeData || (backend && backend->isAuthenSuccess);
}

void AccountManager::CheckAndAuthen() {
    IsPlayWithFakeData = false;
    IsPlayingTutorial = false;
    IsPlayingDataLocal = false;
    checking_.Stop();
    checking_ = Start(DoCheckAndAuthen());
}

Engine::Routine AccountManager::DoCheckAndAuthen() {
    // No account can be saved yet, so the run plays on the offline player's data once its file is read.
    accountUser_.reset();
    if (offlinePlayer) co_await Engine::Until([this] { return offlinePlayer->isHaveData; });
    PlayDataLocal();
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
    if (applicationUser && offlinePlayer) applicationUser->LoadOfflinePlayer(*offlinePlayer);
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
    if (!showSyncDialog) return;
    showSyncDialog([this] {
        if (leaveOfflineWorld) leaveOfflineWorld();
        if (applicationUser && deviceId) applicationUser->GetMainPlayer().id = deviceId();
        if (backend) backend->DisConnect(true);
        CreateAccount();
    });
}

}  // namespace Game
