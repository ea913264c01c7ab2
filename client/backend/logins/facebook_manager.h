// The social-network login: the provider signs the player in and hands back an access token, which the backend's
// social login takes (it never makes a player: it links the account to the one in use, or names the player who
// holds it). When another player holds it, the player is asked whether to move the link here; the server checks
// the token and unlinks its true holder. Refused on offline data, where server play has not begun. No token is
// ever written to a log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/localization/dialog_data.h"
#include "platform/backend/service_client.h"
#include "platform/base/fields.h"
#include "platform/services/outside_accounts.h"

namespace Game {

class AccountManager;
class ApplicationUser;
class BackendManager;
class UserStatusDataManager;

// The provider's raw login result, read by field name.
struct FacebookData {
    std::string permissions;
    int32_t expiration_timestamp = 0;
    std::string access_token;
};
BOOST_DESCRIBE_STRUCT(FacebookData, (), (permissions, expiration_timestamp, access_token))

class FacebookManager {
public:
    // What the manager works with; all of them outlive it.
    Services::SocialLoginProvider* provider = nullptr;
    BackendManager* backend = nullptr;
    AccountManager* accounts = nullptr;
    ApplicationUser* applicationUser = nullptr;
    UserStatusDataManager* status = nullptr;
    // The local battles before server play begins, for the toast of a refused login.
    std::function<int32_t()> countBattleDataLocal;
    std::function<void(const std::string&)> toast;
    // A localised text by key.
    std::function<std::string(const std::string& key)> text;
    // A dialog with its Yes and No handlers, its close button hidden.
    std::function<void(EDialogType, std::function<void()> yes, std::function<void()> no)> showDialog;
    // Runs `then` after that many seconds, unless the manager is gone by then.
    std::function<void(double seconds, std::function<void()> then)> after;
    // The list of social friends who play.
    std::function<void()> refreshSocialFriends;

    void Init();
    // Signs in with the provider and logs in to the backend with its token; `callback` hears once whether it
    // worked. On offline data only the toast shows, and the callback is not called.
    void Login(std::function<void(bool)> callback);
    void HandleResult(const Services::SocialLoginResult& result);
    void AuthenticationToServer(const FacebookData& data);
    void Logout();
    // The backend answered that `otherPlayerId` holds this social account: half a second later, the question.
    void HandleOtherPlayerLinkFB(const std::string& otherPlayerId);
    void ShowDialogOtherLinkFB();
    // Yes of the question: "ForceLinkFacebook", then the client starts over so that the account loads anew.
    void EventOtherLinkedFacebook(const std::string& otherPlayerId);

    const std::string& OtherPlayerId() const { return otherPlayerId_; }
    bool HasPendingCallback() const { return static_cast<bool>(onLogin_); }

private:
    void Tell(bool ok);

    std::function<void(bool)> onLogin_;
    std::string accessToken_;
    std::string otherPlayerId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Backend::ReplyScope replies_;
};

}  // namespace Game
