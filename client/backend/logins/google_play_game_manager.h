// The platform's games service: it signs the device's user in, reads the account's e-mail, and either logs in to
// the backend by the service's code (a device account, or an account whose e-mail is not the service's) or links
// the service to the account in use. The server takes the account and its e-mail from the code it checks,
// never from the e-mail the client names. The welcome achievement marks a service account that has played
// online: met on offline data it logs that account in, and without it the player is signed out and offered the
// device's old account.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/service_client.h"
#include "platform/services/outside_accounts.h"

namespace Game {

class AccountManager;
class BackendManager;
class UserStatusDataManager;

class GooglePlayGameManager {
public:
    // What the manager works with; all of them outlive it.
    Services::GameServiceProvider* provider = nullptr;
    BackendManager* backend = nullptr;
    AccountManager* accounts = nullptr;
    UserStatusDataManager* status = nullptr;
    std::function<int32_t()> countBattleDataLocal;
    std::function<void(const std::string&)> toast;
    // A localised text by key.
    std::function<std::string(const std::string& key)> text;
    // The analytics event of a passed tutorial.
    std::function<void()> logPassTutorial;
    // The welcome achievement's id at the service, a setting of the game's registration there.
    std::string welcomeAchievementId = "welcome";

    // The service's set-up when the manager starts: every sign-in asks for the e-mail and a server code.
    void Start();
    void Login(std::function<void(bool)> callback);
    // Signed in with the service account whose e-mail the current account holds, and not turned off.
    bool IsConnected() const;
    void Logout();
    void CheckGoogleStatus();
    void GetAchivement();
    void LoadAchivement(const std::optional<std::vector<Services::ServiceAchievement>>& listAchives);
    void AuthenByService();
    void AchivementWelcome();
    void UnlockhAchivement(const std::string& achiveId);

    bool IsCallLogin = false;
    bool isFinishWelcome = false;
    bool IsHaveAccountService = false;
    std::string Email;

private:
    // Tells the waiting caller once.
    void Tell(bool ok);
    // The backend's games-service login with this code, the service's name for the user and the kept callback.
    void LogInByService(const std::string& code);
    // AuthenByService once the provider gave its code; the welcome's link with a fresh one.
    void AuthenByServiceWith(const std::string& code);
    void LinkService(const std::string& code);
    void ShowLocked();

    std::function<void(bool)> callBackLoginService_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Backend::ReplyScope replies_;
};

}  // namespace Game
