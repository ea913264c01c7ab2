// Chooses, at every start, how the run plays: the tutorial, the offline player's data (as fake data right
// after the tutorial battle, or as local data after the whole tutorial), the login scene for a player who
// logged out, or a login with the saved account. Its three play-mode flags tell the rest of the game whether
// the backend is used at all. It holds the account the next login uses, records every successful login in the
// saved-accounts file, and looks for accounts used on this device before in the cloud list.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/backend/logins/account_types.h"
#include "client/common/mono_singleton.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"

namespace Game {

class ApplicationUser;
class BackendManager;
class DatabaseManager;
class UserAccountSaveManager;
class DataLocalManager;
class UserDataFakeManager;

class AccountManager : public Engine::Component, public MonoSingleton<AccountManager> {
public:
    static constexpr const char* kSingletonName = "AccountManager";

    // What the manager works with; all of them outlive it.
    BackendManager* backend = nullptr;
    UserDataFakeManager* offlinePlayer = nullptr;
    DataLocalManager* localShop = nullptr;
    ApplicationUser* applicationUser = nullptr;
    // The saved-accounts file and the cloud list of this device; without them no account is kept.
    UserAccountSaveManager* accountSaveManager = nullptr;
    DatabaseManager* cloud = nullptr;
    // The loading screen's login check: the rejoin check, then the start sequence.
    std::function<void()> checkToLogin;
    // Stops the running loading sequence.
    std::function<void()> forceStopLoading;
    // Starts the run's table of bot profiles afresh when the offline player's data is put in place.
    std::function<void()> initListBot;
    // The loading screen's start sequence, and its input unlock.
    std::function<void()> loadingStart;
    // The loading screen's tutorial sequence; none in a build without the scripted tutorial battle, where a
    // player whose tutorial battle is still to come plays on local data.
    std::function<void()> loadingTutorial;
    std::function<void()> unlockScreen;
    // Dialog 822 with its OK handler, the close button hidden; without it the progress cannot be moved.
    std::function<void(std::function<void()> ok)> showSyncDialog;
    // Dialog 817 with its OK handler, the close button hidden: the offer to go back to the device's old
    // account. Its OK lets go of the match's loads, shuts a running match down and starts the login sequence
    // (for an account logged out) or the start sequence; without the dialog the offer cannot be made.
    std::function<void(std::function<void()> ok)> showOldAccountDialog;
    std::function<void()> unloadAllAssetBundle;
    std::function<void()> shutDownRunners;
    std::function<void()> loadingLogin;
    // Reports the passed tutorial when an old account is offered.
    std::function<void()> logPassTutorial;
    // Leaves the game-over world and the realtime service's offline mode before an account is made.
    std::function<void()> leaveOfflineWorld;
    std::function<std::string()> deviceId;

    const AccountUser* CurrentAccount() const { return accountUser_.get(); }
    void SetCurrentAccount(std::shared_ptr<AccountUser> account) { accountUser_ = std::move(account); }
    void ClearCurrentAccount() { accountUser_.reset(); }

    bool IsPlayWithFakeData = false;
    bool IsPlayingTutorial = false;
    bool IsPlayingDataLocal = false;
    bool IsDoneCheckOldAccount = false;
    bool IsHaveOldAccount = false;
    bool isReconnectingToGame = false;

    bool CheckPlayingFakeOrDataLocal() const { return IsPlayWithFakeData || IsPlayingDataLocal; }
    bool CheckPlayingTutorial() const { return IsPlayingTutorial || IsPlayWithFakeData; }
    bool CheckPlayingTutorialOpening() const { return IsPlayingTutorial; }
    bool IsAuthenSuccess() const;

    // Clears the play-mode flags and runs the start-up check again.
    void CheckAndAuthen();
    Engine::Routine DoCheckAndAuthen();
    // By the offline player's tutorial step: up to the tutorial battle's step the tutorial, before the last step
    // the fake data, from it on the local data.
    Engine::Routine ShowTutorial();
    // Runs the tutorial choice on the manager, in place of a check under way.
    void StartTutorialChoice();
    // Whether the device has an old account to go back to.
    Engine::Routine DoCheckOldAccount();
    // Offers the device's old account, when the old-account check found one: the tutorial's first step asks.
    void LoadOldAccount();
    // Connects the backend client and starts a login: ACCOUNT (and ACCOUNT_TAVENDOR) with the current account's
    // credentials, which is a device login when it has none; DEVICE only for a new account or a player past
    // the tutorial.
    void Authen(AuthenType authenType, bool isCreateNewAccount);
    // Plays as a guest: the device's logged-in device account when the cloud list has one, else a new player.
    Engine::Routine LoginWithout();
    void StartLoginWithout();
    // Records a successful login in the saved-accounts file and makes it the current account.
    void SaveAccount(const std::string& userId, const UserInfoAuthen& userInfo, AccountType accountType);
    void AuthenService() { Authen(AuthenType::DEVICE, true); }
    void AuthenWhenReconnect();
    // Fills the player's in-memory data from the offline player's record, in the play mode the flags tell.
    void ParseDataTutorial();
    void SaveEmailService(const std::string& email);
    void CreateAccount();
    void PlayDataLocal();
    void SyncAccountToServer();

private:
    void OnCreated() override;
    void OnStart() override;

    std::shared_ptr<AccountUser> accountUser_;
    Engine::RoutineHandle checking_;
};

}  // namespace Game
