// The records of the log-ins, the authentication reply, the offline upload, account linking and the maker-account
// functions: what the client sends and what the server answers, field names as the game reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"
#include "protocol/ad_records.h"
#include "protocol/player_records.h"

namespace Protocol {

// Log-in methods of the `login` kind, beside kDeviceLogin.
inline constexpr std::string_view kAccountLogin = "account";          // userName and password
inline constexpr std::string_view kSocialLogin = "social";            // accessToken: never makes a player
inline constexpr std::string_view kGameServiceLogin = "gameService";  // code and displayName: links or switches

// The attributes of every log-in method; each method reads its own.
struct AuthenticationAttributes {
    std::string method;
    std::string deviceId;
    std::string userName;
    std::string password;
    std::string accessToken;
    std::string code;
    std::string displayName;
};
BOOST_DESCRIBE_STRUCT(AuthenticationAttributes, (),
                      (method, deviceId, userName, password, accessToken, code, displayName))

// The kind of account a log-in belongs to, as replies carry it.
enum class AccountType : int32_t { NONE = -1, DEVICE = 0, ACCOUNT_TEMP = 1, ACCOUNT_TAVENDOR = 2 };

// Log-in credentials: the "account" member of the authentication reply and of "AccountTavendor"'s reply.
// `authenType` holds an AccountType.
struct UserInfoAuthen {
    std::string userName;
    std::string password;
    std::string email;
    int32_t authenType = 0;
};
BOOST_DESCRIBE_STRUCT(UserInfoAuthen, (), (userName, password, email, authenType))

// The client version of the game this tree builds. The game sends it; a server whose operator has listed no
// versions yet (a fresh one, as the game starts for a player) accepts it.
inline constexpr int32_t kBuiltClientVersion = 1000;

struct GameVersion {
    std::vector<int32_t> listVersion;
    bool isMaintenance = false;
    int64_t timeExpire = 0;  // end of maintenance, Unix seconds
};
BOOST_DESCRIBE_STRUCT(GameVersion, (), (listVersion, isMaintenance, timeExpire))

// The player's data in the authentication reply ("userData"), the members the server holds so far.
struct AuthenticationUserData {
    std::string id;
    std::string playerName;
    int32_t level = 1;
    int32_t exp = 0;
    int32_t expNeed = 0;
    int32_t avatar = 0;
    int32_t arena = 1;
    int32_t maxArena = 1;
    int32_t star = 0;
    int32_t totalTrophie = 0;
    int32_t trophieInCurrentArena = 0;
    int32_t coin = 0;
    int32_t gem = 0;
    // The tickets owned: changed by the server's own grants and charges alone, never by a client's upload.
    int32_t ticket = 0;
    int32_t battleKey = 0;
    int32_t pigGKey = 0;
    int32_t maxBattleKey = 240;
    int32_t heroUsing = 0;
    int32_t skinUsing = 0;
    int32_t skillOne = 1;
    int32_t skillTwo = 2;
    std::vector<std::string> linkedAccounts;  // "FB", "GY"; never null
    PlayerMatchInfo playerMatch;
    // The player's segment, which the adverts go by.
    std::string segments{kNonSpenderSegment};
};
BOOST_DESCRIBE_STRUCT(AuthenticationUserData, (),
                      (id, playerName, level, exp, expNeed, avatar, arena, maxArena, star, totalTrophie,
                       trophieInCurrentArena, coin, gem, ticket, battleKey, pigGKey, maxBattleKey, heroUsing, skinUsing,
                       skillOne, skillTwo, linkedAccounts, playerMatch, segments))

// The script data of every successful log-in: the session's own members (userId, newPlayer, token) and the
// authentication reply the game reads. "serverTime" is in seconds. The server writes the player's data it holds
// (AuthenticationUserData); the client reads it into its own, fuller record of the player.
template <class UserData>
struct AuthenticationReplyOf {
    std::string userId;
    bool newPlayer = false;
    std::string token;
    int64_t serverTime = 0;
    int32_t dayRDR = 0;
    bool isReDailyRd = false;
    std::vector<int32_t> gameVersions;
    GameVersion gameVersion;
    UserData userData;
    UserInfoAuthen account;
    DTSeasonInfoModel seasonInfo;
    std::vector<DTSpecialEventModel> specialEvents;
    int32_t joinSpecialEventRequireLevel = 0;
    std::string survivalModeConfigVer;
    std::string kingModeConfigVer;

    BOOST_DESCRIBE_CLASS(AuthenticationReplyOf, (),
                         (userId, newPlayer, token, serverTime, dayRDR, isReDailyRd, gameVersions, gameVersion,
                          userData, account, seasonInfo, specialEvents, joinSpecialEventRequireLevel,
                          survivalModeConfigVer, kingModeConfigVer),
                         (), ())
};
using AuthenticationReply = AuthenticationReplyOf<AuthenticationUserData>;

// The error a banned player's log-in is answered with; its message names the ban's end.
inline constexpr std::string_view kErrorBanned = "errorBanned";

// "SyncData": the offline record, as the offline file holds it.
struct SyncDataAttributes {
    UserDataFakeModel data;
};
BOOST_DESCRIBE_STRUCT(SyncDataAttributes, (), (data))

// What was kept of the upload, after the bounds.
struct SyncDataReply {
    AuthenticationUserData userData;
};
BOOST_DESCRIBE_STRUCT(SyncDataReply, (), (userData))

inline constexpr std::string_view kErrorSyncDone = "errorSyncDone";

// "AccountTavendor": links the e-mail this session verified; the game sends (0, email) by position.
struct AccountTavendorAttributes {
    int32_t type = 0;
    std::string email;
};
BOOST_DESCRIBE_STRUCT(AccountTavendorAttributes, (), (type, email))

struct AccountTavendorReply {
    UserInfoAuthen account;
};
BOOST_DESCRIBE_STRUCT(AccountTavendorReply, (), (account))

// "CheckServiceByEmail" and "LinkService": the games-service account named by a code from its provider. The
// e-mail the client names is only compared; the one that counts is the code's.
struct ServiceEmailAttributes {
    std::string email;
    std::string code;
};
BOOST_DESCRIBE_STRUCT(ServiceEmailAttributes, (), (email, code))

struct CheckServiceByEmailReply {
    std::string playerId;
    int32_t level = 0;
};
BOOST_DESCRIBE_STRUCT(CheckServiceByEmailReply, (), (playerId, level))

struct LinkServiceReply {
    std::string email;
};
BOOST_DESCRIBE_STRUCT(LinkServiceReply, (), (email))

// "ForceLinkFacebook": moves the social account of the token to this player; "otherId" is only compared.
struct ForceLinkFacebookAttributes {
    std::string otherId;
    std::string accessToken;
};
BOOST_DESCRIBE_STRUCT(ForceLinkFacebookAttributes, (), (otherId, accessToken))

// Pushed to the player who lost the social link.
inline constexpr std::string_view kForceUnlinkFB = "ForceUnlinkFB";

struct ForceUnlinkFBPush {
    std::string byPlayer;
};
BOOST_DESCRIBE_STRUCT(ForceUnlinkFBPush, (), (byPlayer))

// The maker-account functions, requests of the `function` kind.
inline constexpr std::string_view kFunctionRegister = "register";
inline constexpr std::string_view kFunctionLogin = "login";
inline constexpr std::string_view kFunctionVerify = "verify";
inline constexpr std::string_view kFunctionUpdateAccount = "updateAccount";

// The functions of the game's shared links and videos, of the same kind: the community links of a language, a
// player's video put forward for the recommended list, the recommended videos of a language and battle phase,
// and the short links the invite and streamer screens hand out, made and opened again.
inline constexpr std::string_view kFunctionGetCommunityLinks = "getCommunityLink";
inline constexpr std::string_view kFunctionUploadVideoLink = "uploadVideoLink";
inline constexpr std::string_view kFunctionGetRecommendVideos = "getReccomendVideos";
inline constexpr std::string_view kFunctionCreateShortLink = "createShortLink";
inline constexpr std::string_view kFunctionOpenShortLink = "openShortLink";

// The local identity provider's own sign-in, of the same kind, for a device without a social network or games
// service (the desktop): an outside account is its provider ("social" or "gameService"), subject and password,
// made at its first sign-in with the e-mail and name given then. "identitySignIn" answers a social-network access
// token, or a fresh games-service code, with the account's e-mail, name and completed achievements;
// "identityUnlockAchievement" marks one of a games-service account's achievements completed.
inline constexpr std::string_view kFunctionIdentitySignIn = "identitySignIn";
inline constexpr std::string_view kFunctionIdentityUnlock = "identityUnlockAchievement";
inline constexpr std::string_view kIdentitySocial = "social";
inline constexpr std::string_view kIdentityGameService = "gameService";

struct IdentitySignInAttributes {
    std::string provider;
    std::string subject;
    std::string password;
    std::string email;
    std::string name;
    std::string achievement;  // identityUnlockAchievement: the achievement's id
};
BOOST_DESCRIBE_STRUCT(IdentitySignInAttributes, (), (provider, subject, password, email, name, achievement))

struct IdentitySignInReply {
    std::string token;  // the access token or the games-service code
    int64_t expiresAt = 0;
    std::string email;
    std::string name;
    std::vector<std::string> achievements;
};
BOOST_DESCRIBE_STRUCT(IdentitySignInReply, (), (token, expiresAt, email, name, achievements))

struct FunctionAttributes {
    std::string email;
    int32_t code = 0;  // six digits, leading zeros lost
    int32_t gameId = 0;
    std::string userName;
    std::string password;
    int32_t isDev = 0;  // the game sends false as 0
};
BOOST_DESCRIBE_STRUCT(FunctionAttributes, (), (email, code, gameId, userName, password, isDev))

struct SharedLinkAttributes {
    std::string countryCode;  // getCommunityLink: the device language's name
    std::string vid;          // uploadVideoLink: the video's id
    std::string lang;         // getReccomendVideos, with "BEGIN" or "ADVANCE"
    std::string battlePhase;
    std::string param;  // createShortLink: the link's "?key=value" parameters
    std::string link;   // openShortLink: the short link's code
};
BOOST_DESCRIBE_STRUCT(SharedLinkAttributes, (), (countryCode, vid, lang, battlePhase, param, link))

struct FunctionGameData {
    std::string userName;
    std::string password;
};
BOOST_DESCRIBE_STRUCT(FunctionGameData, (), (userName, password))

// errorCode below 0 is a failure.
struct FunctionReply {
    int32_t errorCode = 0;
    std::string msg;
    FunctionGameData dataGame;
    std::vector<std::string> listResult;
};
BOOST_DESCRIBE_STRUCT(FunctionReply, (), (errorCode, msg, dataGame, listResult))

// Error codes of the functions.
namespace FunctionErrors {
inline constexpr int32_t kBadEmail = -1;
inline constexpr int32_t kAlreadyRegistered = -2;
inline constexpr int32_t kNotRegistered = -3;
inline constexpr int32_t kWrongCode = -4;
inline constexpr int32_t kCodeExpired = -5;
inline constexpr int32_t kTooManyTries = -6;
inline constexpr int32_t kNotVerified = -7;
inline constexpr int32_t kBadArguments = -8;
inline constexpr int32_t kTooSoon = -9;
inline constexpr int32_t kNotFound = -10;
inline constexpr int32_t kTooMany = -11;
}  // namespace FunctionErrors

}  // namespace Protocol
