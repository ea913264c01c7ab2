// The accounts feature as the app runs it: the saved-accounts file and the device's cloud list under the
// account manager, the social-network and games-service sign-ins, what the logins ask of the rest of the game (dialogs,
// the realtime link, the loaded-scene data, the version panel), the road of a local-data player to a server account
// once enough local battles are played, and deep links handed to the game when it opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/accounts/maker_account_screens.h"
#include "client/backend/logins/database_manager.h"
#include "client/backend/logins/facebook_manager.h"
#include "client/backend/logins/google_play_game_manager.h"
#include "client/backend/logins/tavendor_id_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "client/common/feature.h"
#include "client/data/localization/dialog_data.h"
#include "platform/base/json_value.h"
#include "platform/services/local_identity.h"
#include "platform/services/outside_accounts.h"

namespace Engine {
class Object;
class Scene;
}  // namespace Engine

namespace Game {

class AccountManager;
class ApplicationUser;
class BackendManager;
class DialogSystem;
class LoadingScene;
class SaveFileBase;
class UIScreenManager;
class UserDataFakeManager;
class UserStatusDataManager;

struct AccountsNeeds {
    Engine::Scene* scene = nullptr;
    std::filesystem::path dataFolder;
    // The stand-in of the cloud database; the "cloud" folder of the data folder when empty.
    std::filesystem::path cloudFolder;
    std::string deviceId;
    BackendManager* backend = nullptr;
    AccountManager* accounts = nullptr;
    ApplicationUser* user = nullptr;
    LoadingScene* loading = nullptr;
    UserDataFakeManager* offline = nullptr;
    UserStatusDataManager* status = nullptr;
    // How many local battles a new player plays before an account is made for the progress.
    std::function<int32_t()> countBattleDataLocal;
    // The full reset, between frames; the app's quit.
    std::function<void()> forceDisconnect;
    std::function<void()> quit;
    std::function<void(const std::string& playerId)> connectRealtime;
    // False when the reply does not read.
    std::function<bool(const Base::JsonValue& reply)> applyLoadedScene;
    std::function<void(const Base::JsonValue& boostData)> applyBoosts;
    std::function<void()> sendPlayerProfile;
    std::function<void()> resetBots;
    std::function<void()> logNewUser;
    // Links the game was opened with ("fracas --open URL").
    std::vector<std::string> openLinks;
    // The outside accounts this desktop signs in with at the backend's local identity provider ("fracas
    // --identity FILE"); without them, or without one of the two, that service is unavailable.
    std::optional<Services::LocalIdentities> identities;
    // The menus' popups, a layout by its name under a parent, and one as a screen of its own over everything.
    UIScreenManager* screens = nullptr;
    // The scene's one dialog box, made when first asked for; without it no dialog shows.
    std::function<DialogSystem&()> dialog;
    std::function<Engine::Object&(const std::string& name, Engine::Object& parent)> loadLayout;
    std::function<Engine::Object&(const std::string& name)> makeScreen;
    // A localised text by key, and one unit of a quest of the maker-account login.
    std::function<std::string(const std::string& key)> text;
    std::function<void()> reportLoginQuest;
    // The menu goes on after all: the progress could not move to an account this time.
    std::function<void()> resumeMenu;
    // The run's save files, checked at the start; a damaged one is named to the player on the first menu.
    std::vector<const SaveFileBase*> saveFiles;
};

class AccountsFeature final : public Feature {
public:
    explicit AccountsFeature(AccountsNeeds needs);

    // Reads the saved accounts, starts the cloud list and hands the managers their hooks.
    void Open() override;
    // A local-data player who has played enough local battles logs in, a second after the menu shows, so that
    // the progress moves to a server account. On the first menu of the run, a save file damaged at the start is
    // named, with how the game went on.
    void MenuShown() override;
    // The menu waits while the progress of local-data play is on its way to an account: the questions of that
    // road are asked there.
    bool HoldsTheMenu() const;

    UserAccountSaveManager& Saves() { return *saves_; }
    DatabaseManager& Cloud() { return *cloud_; }
    TavendorIdManager& Tavendor() { return tavendor_; }
    // The social-network and games-service sign-ins, for the settings and the home screen to start. A desktop
    // has neither service: with an identity file they sign in at the backend's local identity provider, else
    // their providers answer every sign-in with a failure.
    FacebookManager& Facebook() { return facebook_; }
    GooglePlayGameManager& GameService() { return gameService_; }
    // What the account screens are made with; the layouts' registry hands it to each.
    const AccountScreenLinks& ScreenLinks() const { return links_; }

private:
    void WireLogins();
    void WireOutsideAccounts();
    void OpenScreens();
    void ShowDialog(EDialogType type, std::vector<std::string> params, std::function<void()> yes,
                    std::function<void()> no);

    AccountsNeeds needs_;
    std::optional<UserAccountSaveManager> saves_;
    std::optional<DatabaseManager> cloud_;
    TavendorIdManager tavendor_;
    // Sends a function of the local identity provider over the backend's link, made first when it is down.
    void CallIdentity(const std::string& function, Base::JsonValue attributes, Services::IdentityDone done);
    // The home screen's check of the games-service sign-in, each time the menu shows.
    void CheckGameServiceSignIn();
    void MoveProgressWhenDue();
    void TellSaveRecovery();

    Services::UnavailableSocialLogin noSocialLogin_;
    Services::UnavailableGameService noGameService_;
    std::optional<Services::LocalSocialLogin> localSocialLogin_;
    std::optional<Services::LocalGameService> localGameService_;
    FacebookManager facebook_;
    GooglePlayGameManager gameService_;
    AccountScreenLinks links_;
    bool movingProgress_ = false;
    bool recoveryTold_ = false;
    Backend::ReplyScope identityReplies_;
};

}  // namespace Game
