// The client of the maker's account service: an account named by an e-mail address, proved by a six-digit code
// the service mails to it. "register" and "login" ask for a code, "verify" checks it and answers with the game
// login stored for the address; the manager then logs in to that game account, or links the current game
// account to the address through the backend ("AccountTavendor", which the server allows only for an address
// this session verified) and keeps the login the server issued for it. The service's functions go through the
// backend service client as function requests, answered on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/backend/logins/account_types.h"
#include "client/backend/logins/login_requests.h"
#include "platform/backend/service_client.h"

namespace Game {

class AccountManager;
class ApplicationUser;
class BackendManager;
class UserAccountSaveManager;

struct FunctionType {
    static constexpr const char* REGISTER = "register";
    static constexpr const char* LOGIN = "login";
    static constexpr const char* VERIFY = "verify";
    static constexpr const char* UPDATE_ACCOUNT = "updateAccount";
    static constexpr const char* UPLOAD_VIDEO_LINK = "uploadVideoLink";
    static constexpr const char* GET_RECOMMEND_VIDEOS = "getReccomendVideos";
    static constexpr const char* GET_COMMUNITY_LINKS = "getCommunityLink";
};

class TavendorIdManager {
public:
    using Callback = std::function<void(const FunctionDataReturn&)>;

    // What the manager works with; all of them outlive it.
    BackendManager* backend = nullptr;
    AccountManager* accounts = nullptr;
    ApplicationUser* applicationUser = nullptr;
    UserAccountSaveManager* saves = nullptr;
    // Whether the login scene is up, and the loading screen's input lock.
    std::function<bool()> isInLoginScene;
    std::function<void()> lockScreen;
    // The login sequence, for a logout.
    std::function<void()> loadingLogin;
    // DIALOG_819: a link the backend refused.
    std::function<void()> showLinkFailed;
    // Run once after a successful link.
    std::function<void()> callBackLinkTavendorId;

    const std::string& Email() const { return email_; }

    void RegisterFunction(const std::string& email, Callback callback);
    void LoginFunction(const std::string& email, Callback callback);
    // Keeps the e-mail and checks its code.
    void VerifyFunction(const std::string& email, int32_t code, Callback callback);
    // Stores the game's login for the address at the service; without a callback its answer is only logged.
    void UpdateAccountFunction(const std::string& email, const std::string& userName, const std::string& password,
                               Callback callback = nullptr);
    void CallFunction(const std::string& name, Backend::EventRequest arguments, Callback callback);

    // The community links of the device language (its name, "English"); the list comes in `listRecommendVideos`.
    void GetCommunityLinks(const std::string& lang, Callback callback);
    // Puts a video forward by its link; a link of another site, or one without a video id, is dropped and the
    // callback is not called.
    void SubmitYoutubeLinks(const std::string& link, Callback callback);
    // The recommended videos of the device language and battle phase ("BEGIN" or "ADVANCE").
    void GetRecommendVideos(const std::string& lang, const std::string& battlePhase, Callback callback);
    // The video id of a video-site link: the text after "v=" on the site's own host, or after "be/" (the short
    // host's last part) on its short host, up to the first "&"; none for any other link.
    static std::optional<std::string> ExtractVID(const std::string& link);

    // After a verification: log in to the address's game account, or link this one, or (no login yet, or a maker
    // login already) go back to the tutorial choice.
    void VerifyCallback(const FunctionDataReturn& reply);
    void Login(const UserInfoAuthen& userInfo);
    void LinkTavendorID();
    void Logout();
    void RegisterCallbackLink(std::function<void()> callback) { callBackLinkTavendorId = std::move(callback); }

private:
    Backend::ServiceClient* Service() const;
    // A link the service confirmed: the saved entry, the current account and the backend's account type.
    void LinkStored(const UserInfoAuthen& login);
    std::string email_;
    Backend::ReplyScope replies_;
};

}  // namespace Game
