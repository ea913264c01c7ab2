// Chooses, at every start, how the run plays: the tutorial, the offline player's data (as fake data right
// after the tutorial battle, or as local data after the whole tutorial), or a login. Its three play-mode flags
// tell the rest of the game whether the backend is used at all. Until accounts exist no account is saved, so
// the start-up check always ends in the tutorial choice by the offline player's tutorial step.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/backend/account_types.h"
#include "client/ui/framework/mono_singleton.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"

namespace Game {

class AnalyticManager;
class ApplicationUser;
class BackendManager;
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
    // Where the passed tutorial is reported when an old account is offered.
    AnalyticManager* analytics = nullptr;
    // Leaves the game-over world and the realtime service's offline mode before an account is made.
    std::function<void()> leaveOfflineWorld;
    std::function<std::string()> deviceId;

    const AccountUser* CurrentAccount() const { return accountUser_.get(); }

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
    // Connects the backend client for a login. The logins themselves come with the accounts.
    void Authen(AuthenType authenType, bool isCreateNewAccount);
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
