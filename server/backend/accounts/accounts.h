// The accounts around a player: a login by user name and server-issued secrets (a temporary account, or the
// maker account once an e-mail is linked), the outside accounts linked to it (the social network "FB", the games
// service "GY"), bans, and the player's profile as the log-in reply gives it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/account_records.h"
#include "rules/league.h"
#include "rules/profile_levels.h"
#include "server/backend/accounts/secrets.h"
#include "server/backend/store/store.h"

namespace Server {

inline constexpr const char* kSocialProvider = "FB";
inline constexpr const char* kGameServiceProvider = "GY";

struct AccountLogin {
    std::string UserName;
    std::string PlayerId;
    Protocol::AccountType Type = Protocol::AccountType::ACCOUNT_TEMP;
    std::string Email;
};

std::optional<AccountLogin> FindLoginByName(Transaction& tx, const std::string& userName);
std::optional<AccountLogin> FindLoginOfPlayer(Transaction& tx, const std::string& playerId);
// The player's login, made (a temporary account) when it has none.
AccountLogin EnsureLogin(Transaction& tx, const std::string& playerId);
// The player's login becomes the maker account of `email`.
AccountLogin MakeMakerLogin(Transaction& tx, const std::string& playerId, const std::string& email);
// The e-mail an account log-in's reply carries: the maker account's, else the linked games service's, which the
// game compares with the service's own to know it is connected rather than log in by it again. (The reply of
// the games-service log-in itself carries the maker account's: the game then completes the service's welcome
// and links it, and keeps the address.)
std::string AccountEmail(Transaction& tx, const AccountLogin& login);
// The account record a log-in reply carries, with a new secret of the player's login for `deviceId` (empty:
// the device is not named): what a device that is given it saves and logs in with next time.
Protocol::UserInfoAuthen IssueAccount(Transaction& tx, SecretHasher& hasher, const std::string& playerId,
                                      const std::string& deviceId, int64_t nowSeconds);

// The player an outside account is linked to.
std::optional<std::string> LinkedPlayer(Transaction& tx, const std::string& provider, const std::string& subject);
// Links the outside account to the player, replacing the player's earlier link of that provider. Throws
// StoreError (Constraint) when it is linked to another player: unlink that one first.
void Link(Transaction& tx, const std::string& provider, const std::string& subject, const std::string& email,
          const std::string& playerId, int64_t nowSeconds);
// Removes the player's link of that provider; false when there was none.
bool Unlink(Transaction& tx, const std::string& provider, const std::string& playerId);
std::vector<std::string> LinkedProviders(Transaction& tx, const std::string& playerId);

// A games-service code is good once: false when its nonce was spent already.
bool SpendCode(Transaction& tx, const std::string& nonce, int64_t expiresAt, int64_t nowSeconds);

struct Ban {
    int64_t Until = 0;
    std::string Reason;
};
std::optional<Ban> ActiveBan(Transaction& tx, const std::string& playerId, int64_t nowSeconds);
// Bans until `until` (Unix seconds) and ends the player's sessions' tokens; throws std::invalid_argument for a
// player that does not exist.
void BanPlayer(Transaction& tx, const std::string& playerId, int64_t until, const std::string& reason,
               int64_t nowSeconds);
bool UnbanPlayer(Transaction& tx, const std::string& playerId);

// The stored profile, made with a new player's values on first use: the player's own data and the worn items and
// play status others see besides. A stored number past 32 bits is a StoreError.
struct StoredProfile {
    Protocol::AuthenticationUserData data;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    int32_t statusPlaying = 0;
};
StoredProfile ReadStoredProfile(Transaction& tx, const std::string& playerId);
// The profile the log-in reply's "userData" is, with the linked accounts.
Protocol::AuthenticationUserData ReadProfile(Transaction& tx, const std::string& playerId);
// What the tables add to a stored profile: the experience its level needs ("expNeed"), and the arena, trophies
// inside it and stars that its total trophies make. The game derives its total from the arena and the trophies
// inside it, so these must give the total back.
void CompleteReplyProfile(Protocol::AuthenticationUserData& data, const Rules::ArenaConfig& league,
                          const Rules::ProfileLevels& levels);
void WriteProfile(Transaction& tx, const std::string& playerId, const Protocol::AuthenticationUserData& data);
// The profile's row exists and has taken no upload and played no battle on the server.
bool IsFreshProfile(Transaction& tx, const std::string& playerId);
void MarkSynced(Transaction& tx, const std::string& playerId, const std::string& referrerId, int64_t nowSeconds);

}  // namespace Server
