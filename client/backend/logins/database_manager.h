// The cloud list of the accounts used on this device, and deep links. Every account saved on the device is also
// written to the cloud under the device's id, so that the game finds it again after its own files are gone and
// offers to log in with it. On this platform the cloud is a folder of its own ("cloud" in the data folder unless
// the game names another): one owner-only file a device, "NewUsersLive/<device id>.json", one object a player.
//
// The cloud keeps no password. An entry carries the login name and, in place of the password, the server-issued
// secret of this device's login ("deviceSecret"), which recovers the account on this device only and which the
// server can revoke without touching the account's other devices.
//
// Deep links carry "?key=value" parameters, the type first: "streamerGift" (streamerId), "referFriend"
// (refererId) and "ads" (campaign). A received link is kept in the user-status file; a referral also becomes the
// offline player's referral code. A short link is the base link, "/" and a code our backend keeps the parameters
// under; the backend makes it for a logged-in player and opens it for anyone.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/backend/logins/account_types.h"
#include "client/backend/logins/login_requests.h"
#include "platform/base/json_value.h"
#include "platform/engine/routine/routine.h"

namespace Game {

// A cloud entry: the account fields, the writing device and the player's name then. `pwd` is never written.
struct AccountCloud : AccountUser {
    std::string deviceId;
    std::string facebookId;
    std::string displayName;
    std::string deviceSecret;

    AccountCloud() = default;
    AccountCloud(const AccountUser& from, std::string device, std::string name);
    // "{userId}_{deviceId}" in lower case, for log lines.
    std::string GetKey() const;
};
BOOST_DESCRIBE_STRUCT(AccountCloud, (AccountUser), (deviceId, facebookId, displayName, deviceSecret))

class DatabaseManager {
public:
    struct Links {
        std::string baseLink = "https://fracas.game/open";
        std::string domainURL = "fracas.game";
    };

    // The cloud folder and this device's id; an empty id reads nothing and writes nothing.
    DatabaseManager(std::filesystem::path cloudFolder, std::string deviceId);

    // The player's name written with each entry, and where received links go.
    std::function<std::string()> playerName;
    std::function<void(const std::string& type, const std::string& value)> saveDynamicLink;
    std::function<void(const std::string& code)> applyReferenceCode;
    // A function of the backend, as the maker-account client calls one: it makes and opens short links.
    using FunctionCallback = std::function<void(const FunctionDataReturn&)>;
    std::function<void(const std::string& name, Backend::EventRequest arguments, FunctionCallback callback)>
        callFunction;

    const std::string& DeviceId() const { return deviceId_; }
    std::string Reference() const { return "NewUsersLive/" + deviceId_; }
    bool isAppServicesInit = false;
    bool IsGetDataSuccess = false;
    bool IsGetDataDone = false;
    std::vector<AccountCloud> accountClouds;
    std::string ReceiveGiftFromStreamer;

    // Starts the cloud services: here, the folder is at hand at once.
    void InitDatabase();
    // Reads the list unless the last read succeeded.
    Engine::Routine LoadData();
    Engine::Routine GetData();
    // Writes one entry: an update when the list read last holds the player, else the whole entry.
    void SaveAccount(const AccountUser& user);
    void Logout(const AccountUser& user);
    const AccountCloud* GetAccountByType(AccountType type) const;
    const AccountCloud* GetLastAccount();

    void ProcessDynamicLink(std::string url);
    static std::string GetParamVal(std::string_view text, std::string_view key);
    std::string CreateLongLink(std::string_view param) const;
    // Asks the backend for a short link; the callback gets (the link, 0), or ("", -1) when the cloud services are
    // off and nothing was asked, or ("", -2) when the backend refused or could not be reached.
    using ShortLinkCallback = std::function<void(const std::string& link, int32_t result)>;
    void CreateShortLink(const std::string& param, ShortLinkCallback callback);
    static constexpr int32_t kShortLinkCancelled = -1;
    static constexpr int32_t kShortLinkFailed = -2;

    Links links;

private:
    std::filesystem::path File() const;
    // The device's file as objects by player id, or none when it cannot be read (a missing one is empty).
    std::optional<Base::JsonValue> ReadFile() const;
    bool Write(const std::string& userId, const Base::JsonValue& fields, bool whole);

    std::filesystem::path folder_;
    std::string deviceId_;
};

}  // namespace Game
