// How a player logs in and what kind of account a login gives, shared by the backend client, the account
// manager and its saved accounts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "protocol/account_records.h"

namespace Game {

enum class AuthenType : int32_t { NONE, ACCOUNT, DEVICE, GOOGLE, GAME_CENTER, ACCOUNT_TAVENDOR, FACEBOOK };
BOOST_DESCRIBE_ENUM(AuthenType, NONE, ACCOUNT, DEVICE, GOOGLE, GAME_CENTER, ACCOUNT_TAVENDOR, FACEBOOK)

enum class AccountType : int32_t { NONE = -1, DEVICE, ACCOUNT_TEMP, ACCOUNT_TAVENDOR };
BOOST_DESCRIBE_ENUM(AccountType, NONE, DEVICE, ACCOUNT_TEMP, ACCOUNT_TAVENDOR)

enum class LoginStatus : int32_t { LOGIN, LOGOUT };
BOOST_DESCRIBE_ENUM(LoginStatus, LOGIN, LOGOUT)

// Login credentials, as the backend's replies carry them ("account"); `authenType` holds an AccountType.
using UserInfoAuthen = Protocol::UserInfoAuthen;
// Both the user name and the password are there.
inline bool IsCanLogin(const UserInfoAuthen& info) { return !info.userName.empty() && !info.password.empty(); }

// The account a login uses. A new record is a DEVICE account in status LOGIN.
struct AccountUser {
    std::string userId;
    std::string userName;
    std::string pwd;
    std::string email;
    AccountType type = AccountType::DEVICE;
    LoginStatus status = LoginStatus::LOGIN;
    double lastTime = 0.0;

    AccountUser() = default;
    AccountUser(const UserInfoAuthen& info, AccountType accountType)
        : userName(info.userName), pwd(info.password), type(accountType) {}
    virtual ~AccountUser() = default;
    AccountUser(const AccountUser&) = default;
    AccountUser& operator=(const AccountUser&) = default;

    virtual void Update(const std::string& name, const std::string& pass, AccountType accountType) {
        userName = name;
        pwd = pass;
        type = accountType;
    }
    virtual void Logout() { status = LoginStatus::LOGOUT; }
};
BOOST_DESCRIBE_STRUCT(AccountUser, (), (userId, userName, pwd, email, type, status, lastTime))

// An entry of the saved-accounts file, stamped with the server time it was saved at.
struct AccountUserSave : AccountUser {
    AccountUserSave() = default;
    AccountUserSave(std::string id, const UserInfoAuthen& info, AccountType accountType, LoginStatus loginStatus,
                    double serverTime) {
        userId = std::move(id);
        userName = info.userName;
        pwd = info.password;
        email = info.email;
        type = accountType;
        status = loginStatus;
        lastTime = serverTime;
    }
};
BOOST_DESCRIBE_STRUCT(AccountUserSave, (AccountUser), ())

}  // namespace Game
