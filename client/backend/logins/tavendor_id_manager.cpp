/*
 * Calls the maker-account functions on the backend and carries their result into a login or a
 * link. The public calls pack their arguments and go through CallFunction, which sends them and
 * hands back the reply as a FunctionDataReturn. VerifyFunction keeps the address in email_, which
 * the link reads later, so verification has to come before LinkTavendorID. A link takes two steps,
 * the game's server first and the maker account second, and LinkStored changes the local accounts
 * only after both.
 */
#include "client/backend/logins/tavendor_id_manager.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "client/backend/backend_manager.h"
#include "client/backend/gs_data_helpers.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "client/data/player/account/application_user.h"
#include "platform/base/log.h"

namespace Game {

Backend::ServiceClient* TavendorIdManager::Service() const { return backend ? backend->Service() : nullptr; }

void TavendorIdManager::CallFunction(const std::string& name, Backend::EventRequest arguments, Callback callback) {
    Backend::ServiceClient* service = Service();
    if (!service) {
        // With no service the callback runs at once, before this method returns, and gets the same
        // -99 that a failed call gives, so callers need one check for both.
        if (callback) callback(FunctionDataReturn{kFunctionCallFailed, {}, std::nullopt, std::nullopt});
        return;
    }
    // The service is reached through the backend's connection, which a function needs up before any login.
    if (backend) backend->Connect();
    // The handler owns copies of the name and the callback and does not use the manager itself.
    replies_.Send(*service, FunctionRequest(name, std::move(arguments)),
                  [name, callback = std::move(callback)](const Backend::Reply& reply) {
                      FunctionDataReturn read = ReadFunctionReply(reply);
                      Base::Log::Info("maker account {}: code {} {}", name, read.errorCode, read.msg);
                      if (callback) callback(read);
                  });
}

void TavendorIdManager::RegisterFunction(const std::string& email, Callback callback) {
    Backend::EventRequest arguments;
    arguments.SetString("email", email);
    CallFunction(FunctionType::REGISTER, std::move(arguments), std::move(callback));
}

void TavendorIdManager::LoginFunction(const std::string& email, Callback callback) {
    Backend::EventRequest arguments;
    arguments.SetString("email", email);
    CallFunction(FunctionType::LOGIN, std::move(arguments), std::move(callback));
}

void TavendorIdManager::VerifyFunction(const std::string& email, int32_t code, Callback callback) {
    // Kept for the link, which starts from a later callback that does not carry the address.
    email_ = email;
    Backend::EventRequest arguments;
    arguments.SetString("email", email);
    arguments.SetNumber("code", code);
    arguments.SetNumber("gameId", 0);
    CallFunction(FunctionType::VERIFY, std::move(arguments), std::move(callback));
}

// Stores the game's name and password under the address at the maker account. LinkTavendorID uses
// it as the second step of a link and takes its answer as the final word.
void TavendorIdManager::UpdateAccountFunction(const std::string& email, const std::string& userName,
                                              const std::string& password, Callback callback) {
    Backend::EventRequest arguments;
    arguments.SetString("email", email);
    arguments.SetNumber("gameId", 0);
    arguments.SetString("userName", userName);
    arguments.SetString("password", password);
    CallFunction(FunctionType::UPDATE_ACCOUNT, std::move(arguments), std::move(callback));
}

void TavendorIdManager::GetCommunityLinks(const std::string& lang, Callback callback) {
    Backend::EventRequest arguments;
    // The same kind of argument travels as "countryCode" here but as "lang" in GetRecommendVideos.
    arguments.SetString("countryCode", lang);
    CallFunction(FunctionType::GET_COMMUNITY_LINKS, std::move(arguments), std::move(callback));
}

std::optional<std::string> TavendorIdManager::ExtractVID(const std::string& link) {
    // The short host's separator is its last part and "/".
    constexpr std::string_view kSiteHost = "youtube.com", kShortHost = "youtu.be", kShortSeparator = "be/";
    std::string_view separator;
    // The long host is tested first, so a link that names both is searched for "v=". A link with
    // neither host is refused, even if it holds a "v=".
    if (link.find(kSiteHost) != std::string::npos)
        separator = "v=";
    else if (link.find(kShortHost) != std::string::npos)
        separator = kShortSeparator;
    else
        return std::nullopt;
    const std::size_t at = link.find(separator);
    if (at == std::string::npos) return std::nullopt;
    // For a link that ends in "watch?v=abc&t=5" this takes "abc&t=5", and the cut at "&" leaves
    // "abc". With no "&", find returns npos and substr keeps the whole text.
    std::string vid = link.substr(at + separator.size());
    vid = vid.substr(0, vid.find('&'));
    // Catches a link that stops at the separator or has "&" right after it, as in "v=&t=5".
    if (vid.empty()) return std::nullopt;
    return vid;
}

void TavendorIdManager::SubmitYoutubeLinks(const std::string& link, Callback callback) {
    std::optional<std::string> vid = ExtractVID(link);
    if (!vid) {
        // The text comes from the caller and can be of any length, so the log takes at most 128
        // characters of it.
        Base::Log::Info("maker account: '{}' is no video link, so it is not sent", link.substr(0, 128));
        return;
    }
    Backend::EventRequest arguments;
    arguments.SetString("vid", *vid);
    CallFunction(FunctionType::UPLOAD_VIDEO_LINK, std::move(arguments), std::move(callback));
}

void TavendorIdManager::GetRecommendVideos(const std::string& lang, const std::string& battlePhase, Callback callback) {
    Backend::EventRequest arguments;
    arguments.SetString("lang", lang);
    arguments.SetString("battlePhase", battlePhase);
    CallFunction(FunctionType::GET_RECOMMEND_VIDEOS, std::move(arguments), std::move(callback));
}

// Chooses what follows a verified address. A reply with a usable login logs in with it. Otherwise
// the address is linked to the account in use, but only if the backend has authenticated and that
// login is not itself a maker account; if not, the tutorial choice starts.
void TavendorIdManager::VerifyCallback(const FunctionDataReturn& reply) {
    if (reply.dataGame && IsCanLogin(*reply.dataGame)) {
        Login(*reply.dataGame);
        return;
    }
    if (!backend || !backend->isAuthenSuccess || backend->IsLoginByTavendor()) {
        if (accounts) accounts->StartTutorialChoice();
        return;
    }
    LinkTavendorID();
}

void TavendorIdManager::Login(const UserInfoAuthen& userInfo) {
    if (!backend) return;
    backend->Connect();
    // Without a handler for this question the player counts as outside the login scene.
    if (isInLoginScene && isInLoginScene()) {
        if (accounts) {
            // In the login scene no login is started here. The new account is put in place and
            // local play is ended before the disconnect, so that whatever reacts to it finds the
            // new account.
            accounts->SetCurrentAccount(std::make_shared<AccountUser>(userInfo, AccountType::ACCOUNT_TAVENDOR));
            accounts->IsPlayingDataLocal = false;
        }
        backend->ForceDisconnect();
        return;
    }
    // Outside the scene the screen is locked first, because the login started next runs on after
    // this method returns.
    if (lockScreen) lockScreen();
    backend->Start(backend->LoginByAccount(userInfo.userName, userInfo.password, AuthenType::ACCOUNT_TAVENDOR));
}

void TavendorIdManager::LinkTavendorID() {
    Backend::ServiceClient* service = Service();
    if (!service || !backend) return;
    auto request = backend->gsEventConfig.GetGSRequest(GsEventKey::AccountTavendor, {int32_t{0}, email_});
    // The request comes from the event configuration and may be absent; the link then ends before
    // anything is sent.
    if (!request) {
        Base::Log::Error("Link account {} error: no AccountTavendor request", email_);
        return;
    }
    replies_.Send(*service, std::move(*request), [this](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            callBackLinkTavendorId = nullptr;  // the linked answer is given once, on success only
            const Base::JsonValue* code = reply.Errors().Find("errorCode");
            // Logs the error code when the reply has one, and the whole error data otherwise.
            Base::Log::Warn("Link account {} error {}", email_, code ? code->ToText() : reply.Errors().ToText());
            if (showLinkFailed) showLinkFailed();
            return;
        }
        const Base::JsonValue* account = reply.ScriptData().Find("account");
        std::optional<UserInfoAuthen> login =
            account && account->IsObject() ? GSDataHelpers::GSDataToObject<UserInfoAuthen>(*account) : std::nullopt;
        // A reply without errors is not enough: without a usable name and password there would be
        // nothing to store in the second step.
        if (!login || !IsCanLogin(*login)) {
            Base::Log::Error("Link account {}: the reply holds no login", email_);
            if (showLinkFailed) showLinkFailed();
            return;
        }
        // The link is done once the service holds the game's login for the address: a refused "updateAccount"
        // is a failed link, told as one, and the saved accounts stay as they were.
        UpdateAccountFunction(email_, login->userName, login->password,
                              [this, login = *login](const FunctionDataReturn& stored) {
                                  // Failed means a code below 0, so -99 from a call that did not
                                  // get through ends the link here, while a reply without a code
                                  // reads as 1 and goes on to LinkStored.
                                  if (stored.Failed()) {
                                      callBackLinkTavendorId = nullptr;
                                      Base::Log::Warn("Link account {} error {}", email_, stored.errorCode);
                                      if (showLinkFailed) showLinkFailed();
                                      return;
                                  }
                                  LinkStored(login);
                              });
    });
}

// Brings the local state in line with a finished link. The saved account comes first, then the
// current one, then the backend's notice, and the waiting callback last, so that it sees all of
// them updated.
void TavendorIdManager::LinkStored(const UserInfoAuthen& login) {
    // The entry is found by the player's id, which the link does not change; only the way to log
    // in to that player does.
    if (saves && applicationUser)
        saves->UpdateAccount(applicationUser->MainPlayerId(), login.userName, login.password,
                             AccountType::ACCOUNT_TAVENDOR);
    if (accounts) {
        auto linked = std::make_shared<AccountUser>(login, AccountType::ACCOUNT_TAVENDOR);
        // The id and the address are filled in separately, from the player in use and from the
        // verified e-mail.
        linked->userId = applicationUser ? applicationUser->MainPlayerId() : std::string();
        linked->email = email_;
        accounts->SetCurrentAccount(std::move(linked));
    }
    if (backend) backend->LinkTavendorIdSuccess();
    std::printf("account: linked to the maker account %s\n", email_.c_str());
    // Output to a file or pipe is buffered, so the flush makes the line appear at once.
    std::fflush(stdout);
    // Emptied before the call, so it runs once and may set a new callback for a later link.
    if (auto linkedDone = std::exchange(callBackLinkTavendorId, nullptr)) linkedDone();
}

void TavendorIdManager::Logout() {
    // Does nothing for a player who logged in another way, whose session and saved account are
    // left alone.
    if (!backend || !backend->IsLoginByTavendor()) return;
    if (loadingLogin) loadingLogin();
    // The saved account is logged out first, while the player's id is still that of the session
    // about to end.
    if (saves && applicationUser) saves->Logout(applicationUser->MainPlayerId());
    backend->Logout();
}

}  // namespace Game
