// The wire side of the logins and of the maker-account functions: the request each login routine sends, how a
// login reply is read (banned, or the authentication reply), the server's version verdict, and the reply of a
// maker-account function as its callers read it. The routines around them (waits, retries, dialogs) are the
// backend manager's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/backend/logins/account_types.h"
#include "platform/backend/service_client.h"
#include "protocol/account_records.h"

namespace Game {

// The request of a device login, of an account login (a device login when either credential is empty), of a
// social login with its access token, and of a games-service login with its code and display name. The last two
// name the device, whose secret the server's answer then replaces (and no other device's).
Backend::EventRequest DeviceLoginRequest(const std::string& deviceId);
Backend::EventRequest AccountLoginRequest(const std::string& userName, const std::string& password,
                                          const std::string& deviceId);
Backend::EventRequest SocialLoginRequest(const std::string& accessToken, const std::string& deviceId);
Backend::EventRequest GameServiceLoginRequest(const std::string& code, const std::string& displayName,
                                              const std::string& deviceId);

// "CheckServiceByEmail" or "LinkService" (`key`): the games-service account's e-mail with the code that proves it,
// the server taking the account from the code. "ForceLinkFacebook": the player the social account was answered
// as linked to, and the token, by which the server finds its true holder.
Backend::EventRequest ServiceEmailRequest(const std::string& key, const std::string& email, const std::string& code);
Backend::EventRequest ForceLinkFacebookRequest(const std::string& otherId, const std::string& accessToken);

// A login reply: banned (its error holds "errorBanned", with the value the log names), another error, or the
// authentication reply.
struct LoginReply {
    bool banned = false;
    std::string bannedValue;
    std::optional<Protocol::AuthenticationReply> authentication;  // none on an error
};
LoginReply ReadLoginReply(const Backend::Reply& reply);

// What the server's version record says: maintenance (which wins over an unlisted version), a version that must
// be updated, or go on.
enum class VersionVerdict { Go, Maintenance, NewVersion };
VersionVerdict CheckServerVersion(const Protocol::GameVersion& version, int32_t clientVersion);

// The reply of a maker-account function as its callback gets it: errorCode below 0 fails; -99 when the call itself
// failed (then no login data and no list); 1 when a successful reply carries no code. The login data has the
// type ACCOUNT_TAVENDOR.
struct FunctionDataReturn {
    int32_t errorCode = 0;
    std::string msg;
    std::optional<UserInfoAuthen> dataGame;
    std::optional<std::vector<std::string>> listRecommendVideos;
    bool Failed() const { return errorCode < 0; }
};
inline constexpr int32_t kFunctionCallFailed = -99;

// The request of a maker-account function: the caller's arguments and "isDev" false.
Backend::EventRequest FunctionRequest(const std::string& name, Backend::EventRequest arguments);
FunctionDataReturn ReadFunctionReply(const Backend::Reply& reply);

}  // namespace Game
